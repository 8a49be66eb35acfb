// Runs an external program directly (no shell), its arguments as given, and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundbake {

struct SpawnResult {
    bool started = false;
    int exitCode = -1;   // the program's exit status, or -1 when it was killed by a signal
    std::string output;  // standard output and standard error together
};

// Searches PATH for argv[0]. Standard input is empty; the output goes through logPath, which is kept.
SpawnResult spawnAndWait(const std::vector<std::string>& argv, const std::filesystem::path& logPath);

// The first line of the output that holds one of the words, or the output's last line.
std::string pickMessage(const std::string& output, const std::vector<std::string>& words);

}  // namespace soundbake
