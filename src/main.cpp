// Runeglade's entry point: start-up and the main loop live in the shell. The
// only options answer and exit at once: --help and --version.
#include <cstdio>
#include <cstring>

#include "shell/application.h"

namespace {

const char USAGE[] =
    "usage: runeglade [--help] [--version]\n"
    "Starts the game. Progress and settings are kept in the save folder:\n"
    "  $APPDATA, else $XDG_DATA_HOME, else ~/.local/share, then \"Quiet Fern Studios/Runeglade/\"\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("runeglade %s\n", RUNEGLADE_VERSION);
            return 0;
        }
        std::fprintf(stderr, "runeglade: unknown option %s\n%s", argv[1], USAGE);
        return 2;
    }
    return runApplication();
}
