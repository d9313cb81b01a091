#include "DbmsOutput.h"
#include "OracleShell.h"
#include "RoutineRegistry.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    oracle::ShellOptions options;
    if (!oracle::parseShellArguments(argc, argv, options, std::cerr))
        return 2;
    auto routines = std::make_shared<oracle::RoutineRegistry>();
    oracle::addDbmsOutput(*routines);
    return oracle::runShell(options, routines, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0);
}
