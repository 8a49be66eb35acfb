// tepo-bake-sound --src <asset sources> --out <built assets> [--soundfont <bank>] [-j <threads>] [--force]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Baker.h"

// Reads the options from left to right, so the last of a repeated option wins, and hands them to
// bake. The exit status is 2 for a bad command line, 1 when the report carries an error and 0
// otherwise.
int main(int argc, char** argv) {
    soundbake::BakeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--src" && hasValue) {
            options.src = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--soundfont" && hasValue) {
            options.soundfont = argv[++i];
        } else if (arg == "-j" && hasValue) {
            options.threads = unsigned(std::atoi(argv[++i]));
        } else if (arg == "--force") {
            options.force = true;
        } else {
            std::fprintf(stderr,
                         "usage: tepo-bake-sound --src <assets> --out <built assets> [--soundfont <bank>] "
                         "[-j <threads>] [--force]\n");
            return 2;
        }
    }
    if (options.src.empty() || options.out.empty()) {
        std::fprintf(stderr, "tepo-bake-sound: --src and --out are needed\n");
        return 2;
    }
    // The search is made only when no bank was named, so --soundfont always takes precedence.
    if (options.soundfont.empty()) options.soundfont = soundbake::findSoundfont();
    const soundbake::BakeReport report = soundbake::bake(options);
    if (!report.error.empty()) {
        std::fprintf(stderr, "tepo-bake-sound: %s\n", report.error.c_str());
        return 1;
    }
    return 0;
}
