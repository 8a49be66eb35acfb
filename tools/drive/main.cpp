// tepo-drive --save DIR [--assets DIR] [--seed N] [--clock 2026-05-01T12:00] [--size 640x1136]
// Runs the game off screen and answers one command a line on standard input
// with one JSON line on standard output.
#include <cstdio>
#include <iostream>
#include <string>

#include "DriveSession.h"
#include "app/launch/AppDelegate.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tepo-drive --save DIR [--assets DIR] [--seed N] [--clock 2026-05-01T12:00] "
                 "[--size 640x1136]\n");
    // Exit status 2 means a bad command line, while 1 means the session could not be opened.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    drive::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a last argument without one is refused whatever it is.
        if (i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (arg == "--save") {
            options.saveDir = value;
        } else if (arg == "--assets") {
            options.assetsDir = value;
        } else if (arg == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(value.c_str(), &end, 10);
            // Text left after the digits is refused: 12x stops at the x.
            if (*end) return usage();
        } else if (arg == "--clock") {
            auto t = drive::parseLocalTime(value);
            if (!t) return usage();
            options.clock = *t;
        } else if (arg == "--size") {
            // Both numbers must be read and be above zero, so 640 alone and 640x0 are refused.
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return usage();
        } else {
            return usage();
        }
    }
    if (options.saveDir.empty()) return usage();

    drive::Session session(options, [](Host* host) {
        return std::shared_ptr<eng::Application>(createApplication(host), [](eng::Application*) {});
    });
    std::string error;
    if (!session.open(error)) {
        std::fprintf(stderr, "tepo-drive: %s\n", error.c_str());
        return 1;
    }
    // Runs until input ends, and a blank line goes to the session like the others. std::endl
    // flushes each reply, so a program at the other end of a pipe can wait for it before sending
    // its next command.
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << session.handle(line) << std::endl;
    }
    return 0;
}
