// tepo-bake: bakes the game's assets, or draws a contact sheet for review.
//
//   tepo-bake --src <assets> --out <build>/assets [--code <src>]... [--threads N] [--quiet]
//   tepo-bake --contact-sheet <sheet.plist or folder> <out.png>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Baker.h"
#include "ContactSheet.h"

// Fontconfig keeps its caches until the process ends; they are not ours.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak checker's own hooks
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

// Exit status 2 marks a wrong command line, as opposed to 1 for a failed bake.
int usage() {
    std::fprintf(stderr,
                 "usage: tepo-bake --src <assets> --out <baked assets> [--code <source folder>]... [--threads N]\n"
                 "       tepo-bake --contact-sheet <sheet.plist or folder> <out.png>\n");
    return 2;
}

// Splits the build-time list at each bar and leaves out empty items and files that do not exist:
// "a.txt||b.txt" gives at most two paths.
std::vector<bake::fs::path> defaultFontNotes() {
    std::vector<bake::fs::path> out;
    std::string list = TEPO_BAKE_FONT_LICENSES;
    size_t start = 0;
    // Equality is allowed because a trailing bar puts start at the end of the list; substr accepts
    // that position and returns an empty item.
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        std::string item = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!item.empty() && bake::fs::exists(item)) out.emplace_back(item);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Contact-sheet mode is recognised only as the first argument and takes exactly two paths
        // after it.
        if (!args.empty() && args[0] == "--contact-sheet") {
            if (args.size() != 3) return usage();
            int n = bake::makeContactSheet(args[1], args[2]);
            std::printf("%s: %d pictures\n", args[2].c_str(), n);
            return 0;
        }
        bake::BakeOptions opt;
        // Defaults are set before the options are read, so --font replaces the font file. The font
        // notes keep their default either way.
        opt.fontFile = TEPO_BAKE_FONT;
        opt.fontNotes = defaultFontNotes();
        opt.progress = true;
        // Any --code option turns off the default source folder below; repeated ones add up.
        bool codeGiven = false;
        for (size_t i = 0; i < args.size(); ++i) {
            // Takes the following argument and moves i past it, so the loop does not read it as an
            // option. At the end of the line it yields an empty string, which for --src and --out
            // is caught by the check after the loop.
            auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
            if (args[i] == "--src")
                opt.src = value();
            else if (args[i] == "--out")
                opt.out = value();
            else if (args[i] == "--code")
                opt.code.emplace_back(value()), codeGiven = true;
            else if (args[i] == "--font")
                opt.fontFile = value();
            else if (args[i] == "--threads")
                opt.threads = static_cast<unsigned>(std::atoi(value().c_str()));
            else if (args[i] == "--quiet")
                opt.progress = false;
            else
                return usage();
        }
        if (opt.src.empty() || opt.out.empty()) return usage();
        // The game's code sits beside its assets.
        if (!codeGiven && bake::fs::is_directory(opt.src / ".." / "src")) opt.code.push_back(opt.src / ".." / "src");
        // The engine's own literals (line-breaking rules, log lines) are never shown in the font.
        for (const auto& dir : opt.code) opt.codeSkip.push_back(dir / "engine");
        // A steady clock is unaffected by changes to the system time during the bake.
        auto start = std::chrono::steady_clock::now();
        // Throws on failure, so the summary below is printed only for a bake that finished.
        bake::BakeReport r = bake::runBake(opt);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (r.baked.empty())
            std::printf("bake: %d outputs up to date (%.2f s)\n", r.outputs, seconds);
        else
            std::printf("bake: %zu of %d outputs baked (%.2f s)\n", r.baked.size(), r.outputs, seconds);
        return 0;
    } catch (const bake::BakeError& e) {
        std::fprintf(stderr, "\nbake: error: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nbake: error: %s\n", e.what());
    }
    // Reached only from the two handlers, so errors in either mode give exit status 1 and a build
    // script can stop on them.
    return 1;
}
