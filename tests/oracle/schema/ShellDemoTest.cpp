// The oracle-shell program on plant databases: --new creates the plant's schema, --demo loads the
// demo plant for the --user and --workstation given, and wrong combinations are refused. What the
// shell wrote is in the database file alone once it has ended.
#include "TemporaryDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ShellRun {
    int exitCode = -1;
    std::string output; // standard output and error
};

std::string quoted(const std::string& argument)
{
    std::string out = "'";
    for (char c : argument)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

ShellRun runShell(const std::vector<std::string>& arguments)
{
    std::string command = quoted(ORACLE_SHELL_PATH);
    for (const auto& a : arguments)
        command += " " + quoted(a);
    command += " </dev/null 2>&1";
    ShellRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ShellDemoTest, newWithDemo_loadsTheDemoForTheUserAndWorkstation)
{
    TemporaryDatabase plant;
    const ShellRun run = runShell({"--new", "--demo", "--workstation", "balanca-2", "--user", "OPERADOR2", "-c",
                                   "select count(*) pre_etiquetas from orbis_pcp.pre_etiqueta", "-c",
                                   "select distinct estacao from orbis_pcp.parametro_balanca", "-c",
                                   "select count(*) empresas from orbis.empresas_permitidas", plant.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("PRE_ETIQUETAS\n-------------\n267\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("BALANCA-2\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("EMPRESAS\n--------\n2\n"), std::string::npos) << "the demo's companies are OPERADOR2's";
}

TEST(ShellDemoTest, newAlone_createsTheSchemaWhoseRoutinesTheShellThenRuns)
{
    TemporaryDatabase plant;
    ShellRun run = runShell({"--new", "-c", "select count(*) linhas from orbis_pcp.linha_producao", plant.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("LINHAS\n------\n0\n"), std::string::npos) << run.output;
    run = runShell(
        {"-c", "select orbis.pkg_erro.mensagem_erro('ORA-02289: sequence does not exist') m from dual", plant.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Sequência não cadastrada no banco de dados."), std::string::npos) << run.output;
}

TEST(ShellDemoTest, onceTheShellEnds_theFileAloneHoldsWhatItWrote)
{
    TemporaryDatabase plant;
    ShellRun run = runShell({"--new", "--demo", "-c", "update orbis_pcp.linha_producao set timeout_pesagem = 1234",
                             plant.path()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* beside : {"-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(plant.path() + beside)) << beside;

    // The file as a plant's backup would copy it, without anything beside it.
    TemporaryDatabase copy;
    std::filesystem::copy_file(plant.path(), copy.path());
    run = runShell({"-c", "select count(*) pre_etiquetas from orbis_pcp.pre_etiqueta", "-c",
                    "select count(*) linhas from orbis_pcp.linha_producao where timeout_pesagem = 1234", copy.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("PRE_ETIQUETAS\n-------------\n267\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("LINHAS\n------\n7\n"), std::string::npos) << run.output;
}

TEST(ShellDemoTest, wrongCombinationsAndFailedPreparations_leaveNoDatabase)
{
    TemporaryDatabase plant;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"demo on an existing file", {"--demo", plant.path()}, 2},
        {"workstation without demo", {"--new", "--workstation", "X", plant.path()}, 2},
        {"demo for a user without name", {"--new", "--demo", "--user", "", plant.path()}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShellRun run = runShell(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_FALSE(std::filesystem::exists(plant.path()));
    }
}

} // namespace
