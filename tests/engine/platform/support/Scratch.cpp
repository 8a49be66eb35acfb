/*
 * Gives tests a temporary folder, plain file helpers and child processes whose result comes back
 * as one integer. The two forked variants share one way of starting the child and of turning its
 * wait status into a number; the second also polls until a deadline. External programs are spawned
 * instead, with their output discarded, and the tone maker builds on them, trying one encoder and
 * then another.
 */
#include "engine/platform/support/Scratch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tepo-platform-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) std::perror("mkdtemp");
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // A test may have left the folder read-only.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void writeFile(const std::string& path, const std::string& data) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool exists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    // With an error_code a folder that cannot be opened gives an empty range, and so an empty
    // list, instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
pid_t startChild(const std::function<int()>& body) {
    // Unwritten stdio text would be copied into the child by fork and come out twice, so it is
    // flushed first.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int code = body();
        std::fflush(nullptr);
        // _exit skips the runner's atexit handlers and static destructors, and does not flush
        // stdio either, hence the flush before it. Only the low eight bits of the code arrive, so
        // 256 reads as 0.
        _exit(code);
    }
    return pid;
}

// Exit codes are 0 to 255 and signals come back negated, so SIGKILL gives -9. The results -1000 to
// -1002 lie outside both ranges and stand for a failed fork, an unknown status and a failed wait.
int exitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : -1001;
}
}  // namespace

int runInChild(const std::function<int()>& body) {
    pid_t pid = startChild(body);
    if (pid < 0) return -1000;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1002;
    }
    return exitCode(status);
}

int runInChildKilledAfter(const std::function<int()>& body, long killAfterMicroseconds) {
    pid_t pid = startChild(body);
    if (pid < 0) return -1000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterMicroseconds);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return exitCode(status);
        if (done < 0 && errno != EINTR) return -1002;
        if (std::chrono::steady_clock::now() >= deadline) break;
        usleep(500);
    }
    // The child may end between the last poll and this call. Until it is waited for, its pid
    // cannot be reused, so the signal hits no other process, and the wait below reports its real
    // exit code.
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1002;
    }
    return exitCode(status);
}

int runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool makeToneMp3(const std::string& path, double seconds) {
    std::string length = std::to_string(seconds);
    if (runProgram({"sox", "-n", "-r", "44100", "-c", "2", path, "synth", length, "sine", "440"}) == 0 &&
        exists(path)) {
        return true;
    }
    // sox may lack MP3 output; then it makes a WAV and lame encodes that. The WAV is removed
    // whether or not this works.
    std::string wav = path + ".wav";
    bool ok = runProgram({"sox", "-n", "-r", "44100", "-c", "2", wav, "synth", length, "sine", "440"}) == 0 &&
              runProgram({"lame", "--quiet", wav, path}) == 0 && exists(path);
    std::remove(wav.c_str());
    return ok;
}

}  // namespace test
