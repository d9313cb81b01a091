// Linked into every test program: the program and the programs it starts write into a temporary
// folder of their own. The system's temporary folder (TMPDIR) points there from before main, so
// tests running side by side never meet in the files that go there (the monitor's log, PORT.INI,
// label files, Qt's runtime folder), and the folder goes at exit with whatever a test left in it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class PastaTemporariaProcesso {
public:
    PastaTemporariaProcesso()
    {
        std::string modelo =
            (std::filesystem::temp_directory_path() / (std::string(program_invocation_short_name) + "-XXXXXX")).string();
        if (!mkdtemp(modelo.data()) || setenv("TMPDIR", modelo.c_str(), 1) != 0) {
            std::perror("temporary folder of the test program");
            std::exit(EXIT_FAILURE);
        }
        pasta_ = modelo;
    }

    ~PastaTemporariaProcesso()
    {
        // A forked child that ends through exit() leaves the folder to its parent.
        if (getpid() != dono_)
            return;
        std::error_code erro;
        std::filesystem::remove_all(pasta_, erro);
    }

    PastaTemporariaProcesso(const PastaTemporariaProcesso&) = delete;
    PastaTemporariaProcesso& operator=(const PastaTemporariaProcesso&) = delete;

private:
    const pid_t dono_ = getpid();
    std::filesystem::path pasta_;
};

const PastaTemporariaProcesso pasta;

} // namespace
