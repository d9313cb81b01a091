// oracle-shell on a plant database: the plant's stored code is at hand, a database made with --new
// gets the plant's schema, and --demo loads the demo plant into it.
#include "DbmsOutput.h"
#include "OracleShell.h"
#include "OrbisDatabase.h"
#include "RoutineRegistry.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kPlantUsage =
    "  --demo    with --new: load the demo plant (lines and peripherals assigned to --user)\n"
    "  --workstation NAME\n"
    "            with --demo: the workstation of the demo's peripherals (default ESTACAO01)\n";

} // namespace

int main(int argc, char** argv)
{
    bool demo = false;
    bool workstationGiven = false;
    orbis::DemoOptions demoOptions;
    std::vector<char*> shellArguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--demo") {
            demo = true;
        } else if (argument == "--workstation" && i + 1 < argc) {
            demoOptions.workstation = argv[++i];
            workstationGiven = true;
        } else {
            shellArguments.push_back(argv[i]);
        }
    }
    oracle::ShellOptions options;
    if (!oracle::parseShellArguments(static_cast<int>(shellArguments.size()), shellArguments.data(), options,
                                     std::cerr)) {
        std::cerr << kPlantUsage;
        return 2;
    }
    if ((demo && !options.createNew) || (workstationGiven && !demo)) {
        std::cerr << "oracle-shell: --demo goes with --new, and --workstation with --demo\n" << kPlantUsage;
        return 2;
    }
    demoOptions.databaseUser = options.userName;

    auto routines = std::make_shared<oracle::RoutineRegistry>(*orbis::orbisRoutines());
    oracle::addDbmsOutput(*routines);
    return oracle::runShell(options, routines, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0,
                            [&](oracle::Session& session) {
                                orbis::createOrbisSchema(session);
                                if (demo)
                                    orbis::loadDemoPlant(session, demoOptions);
                            });
}
