/*
 * Starts a program with its output sent to a log file, waits for it to end, then reads the log
 * back as the result. pickMessage can afterwards reduce that text to one line worth showing.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace soundbake {

SpawnResult spawnAndWait(const std::vector<std::string>& argv, const std::filesystem::path& logPath) {
    SpawnResult result;
    if (argv.empty()) return result;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array has to end in a null pointer. The other entries point into argv's
    // strings, which outlive the call.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string log = logPath.string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in order, so descriptor 1 is already the log here. Sharing it gives both streams
    // one file position, so neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    if (rc != 0) {
        result.output = argv[0] + ": cannot start (" + std::string(std::strerror(rc)) + ")";
        return result;
    }
    result.started = true;
    int status = 0;
    // A signal handled by this process can interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(logPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

std::string pickMessage(const std::string& output, const std::vector<std::string>& words) {
    std::istringstream lines(output);
    std::string line, last;
    while (std::getline(lines, line)) {
        for (const std::string& w : words) {
            if (line.find(w) != std::string::npos) return line;
        }
        if (!line.empty()) last = line;
    }
    return last;
}

}  // namespace soundbake
