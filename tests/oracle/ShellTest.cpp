// The command-line client: statements from the command line and from a script, as a person
// would type them to look inside a database.
#include "DbmsOutput.h"
#include "OracleShell.h"
#include "RoutineRegistry.h"
#include "TemporaryDatabase.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class ShellTest : public ::testing::Test {
protected:
    int run(oracle::ShellOptions options, const std::string& script = "")
    {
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

} // namespace
