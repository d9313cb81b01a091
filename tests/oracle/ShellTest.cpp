// The command-line client: statements from the command line and from a script, as a person
// would type them to look inside a database, and backups of a database: a copy that holds its
// rows, or a clear refusal that leaves no file behind.
#include "DbmsOutput.h"
#include "OracleShell.h"
#include "RoutineRegistry.h"
#include "TemporaryDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class ShellTest : public ::testing::Test {
protected:
    int run(oracle::ShellOptions options, const std::string& script = "")
    {
        if (options.databasePath.empty())
            options.databasePath = database.path();
        auto routines = std::make_shared<oracle::RoutineRegistry>();
        oracle::addDbmsOutput(*routines);
        std::istringstream in(script);
        out.str("");
        err.str("");
        return oracle::runShell(options, routines, in, out, err, false);
    }

    TemporaryDatabase database;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ShellTest, commands_runOnANewDatabase)
{
    oracle::ShellOptions options;
    options.createNew = true;
    options.commands = {"SELECT SYSDATE \"Data\" FROM DUAL", "select user \"USER\" from dual",
                        "create sequence orbis_pcp.sq_caixa", "select orbis_pcp.sq_caixa.nextval from dual",
                        "BEGIN DBMS_OUTPUT.PUT_LINE('caixa ' || :numero); END;"};
    options.binds = {{"numero", "42"}};
    EXPECT_EQ(run(options), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("Data\n"), std::string::npos) << text;
    EXPECT_NE(text.find("USER\n-----\nORBIS\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("caixa 42\n"), std::string::npos) << text;
}

TEST_F(ShellTest, script_endsStatementsWithSemicolonAndBlocksWithSlash)
{
    oracle::ShellOptions options;
    options.createNew = true;
    const std::string script = "create table orbis_pcp.caixa (id number, peso number(10,3));\n"
                                "insert into orbis_pcp.caixa values (1, 12.5);\n"
                                "begin\n  insert into orbis_pcp.caixa values (2, 3);\n"
                                "  dbms_output.put_line('ok');\nend;\n/\n"
                                "select sum(peso) total\n  from caixa;\n"
                                "select * from nao_existe;\n";
    EXPECT_EQ(run(options, script), 1) << "one statement failed";
    EXPECT_NE(out.str().find("1 row affected."), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ok\n"), std::string::npos);
    EXPECT_NE(out.str().find("TOTAL\n-----\n15.5\n"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "ORA-00942: table or view does not exist\n");
}

TEST_F(ShellTest, databaseFile_isCreatedOnlyWhenAsked)
{
    oracle::ShellOptions options;
    options.commands = {"select 1 from dual"};
    EXPECT_EQ(run(options), 1);
    EXPECT_FALSE(std::filesystem::exists(database.path()));
    options.createNew = true;
    EXPECT_EQ(run(options), 0);
    EXPECT_EQ(run(options), 1) << "--new refuses an existing file";
}

TEST_F(ShellTest, backup_copiesTheRowsOrSaysWhyNotAndLeavesNoFile)
{
    oracle::ShellOptions plant;
    plant.createNew = true;
    plant.commands = {"create table orbis_pcp.caixa (id number)", "insert into orbis_pcp.caixa values (7)"};
    ASSERT_EQ(run(plant), 0) << err.str();
    const std::filesystem::path folder = database.folder();
    const std::string existing = (folder / "existing.db").string();
    const std::string notADatabase = (folder / "notes.txt").string();
    for (const auto& [path, text] : {std::pair{existing, "an older copy"}, std::pair{notADatabase, "not a database"}})
        std::ofstream(path) << text;

    struct Case {
        const char* name;
        std::string database;
        std::string copy;
        std::string message;
    };
    const Case cases[] = {
        {"missing database", (folder / "missing.db").string(), (folder / "copy1.db").string(),
         "oracle-shell: cannot back up " + (folder / "missing.db").string() + ": no such database file\n"},
        {"not a database", notADatabase, (folder / "copy2.db").string(),
         "oracle-shell: cannot back up " + notADatabase + ": file is not a database\n"},
        {"missing folder", database.path(), (folder / "no-folder" / "copy.db").string(),
         "oracle-shell: cannot write " + (folder / "no-folder" / "copy.db").string() + ": No such file or directory\n"},
        {"folder is a file", database.path(), notADatabase + "/copy.db",
         "oracle-shell: cannot write " + notADatabase + "/copy.db: Not a directory\n"},
        {"copy exists", database.path(), existing, "oracle-shell: " + existing + " already exists; a backup goes to a new file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oracle::ShellOptions options;
        options.databasePath = c.database;
        options.backupPath = c.copy;
        EXPECT_EQ(run(options), 1);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(out.str(), "");
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"existing.db", "notes.txt", "test.db"})) << "no partial copy is left";
    std::ifstream older(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older copy");

    oracle::ShellOptions backup;
    backup.backupPath = (folder / "copy.db").string();
    EXPECT_EQ(run(backup), 0) << err.str();
    EXPECT_EQ(out.str(), "Backup of " + database.path() + " written to " + backup.backupPath + ".\n");
    oracle::ShellOptions read;
    read.databasePath = backup.backupPath;
    read.commands = {"select id from orbis_pcp.caixa"};
    EXPECT_EQ(run(read), 0) << err.str();
    EXPECT_NE(out.str().find("ID\n--\n7\n"), std::string::npos) << out.str();
}

TEST_F(ShellTest, backup_goesAloneWithTheDatabase)
{
    const std::vector<std::vector<std::string>> refused = {
        {"--backup", "copy.db", "-c", "select 1 from dual", "plant.db"},
        {"--new", "--backup", "copy.db", "plant.db"},
        {"--backup", "copy.db", "--bind", "a=1", "plant.db"},
        {"--backup"},
        {"--backup", "copy.db"},
    };
    for (const auto& arguments : refused) {
        std::vector<std::string> words = {"oracle-shell"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        oracle::ShellOptions options;
        err.str("");
        EXPECT_FALSE(oracle::parseShellArguments(static_cast<int>(argv.size()), argv.data(), options, err))
            << words[1] << " " << words[2];
        EXPECT_NE(err.str().find("--backup FILE DATABASE_FILE"), std::string::npos);
    }
}

} // namespace
