// The game started many times side by side, as on a busy machine: in every
// start the first effect must sound. Each start is the driver in a process of
// its own, since what a process sets up once can go wrong once in a while and
// then stays wrong: a start that lost its effects lost every later one too.
//
// TEPO_ROBUST_STARTS sets the number of starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RobustGame.h"
#include "engine/platform/support/Scratch.h"

extern char** environ;

namespace {

constexpr int kDefaultStarts = 240;
constexpr int kAtOnce = 8;

// Past the opening, home; the challenge button that the first tutorial
// points at plays "button.mp3".
constexpr const char* kCommands =
    "set ProgressOpning true\n"
    "scene HomeScene\n"
    "frames 2\n"
    "tap 238 45\n"
    "frames 2\n"
    "state\n";

int startsWanted() {
    const char* text = std::getenv("TEPO_ROBUST_STARTS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultStarts;
}

struct Start {
    std::string save, out, err;
    pid_t pid = -1;
};

// This environment for the driver. Under the leak checker the driver, which
// lacks the tests' suppressions, would end in failure over what the GL
// driver keeps at exit; leaks are not what these starts look for.
std::vector<std::string> driverEnvironment() {
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=";
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind(asan, 0) == 0)
            asan = entry + ":";
        else
            env.push_back(entry);
    }
    env.push_back(asan + "detect_leaks=0");
    return env;
}

// The driver on its own save, reading the commands and writing its answers
// and its log to files.
pid_t launch(const Start& start, const std::string& commands) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, commands.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, start.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, start.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = TEPO_DRIVE, assets = robust::builtAssets();
    std::vector<std::string> args{program, "--save", start.save, "--assets", assets};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    static std::vector<std::string> env = driverEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// What went wrong in one start, "" when its effect sounded.
std::string judge(const Start& start, int status) {
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the driver ended with status " + std::to_string(status);
    std::string answers = test::readFile(start.out);
    while (!answers.empty() && answers.back() == '\n') answers.pop_back();
    size_t last = answers.rfind('\n');
    rapidjson::Document state;
    state.Parse(answers.c_str() + (last == std::string::npos ? 0 : last + 1));
    if (state.HasParseError() || !state.IsObject() || !state.HasMember("missing")) return "no state: " + answers;
    bool asked = false;
    for (const auto& s : state["sounds"].GetArray()) asked |= std::string(s.GetString()) == "button.mp3";
    if (!asked) return "button.mp3 was not played (scene " + std::string(state["scene"].GetString()) + ")";
    std::string missing;
    for (const auto& m : state["missing"].GetArray()) missing += std::string(" ") + m.GetString();
    return missing.empty() ? "" : "missing" + missing + "\n" + test::readFile(start.err);
}

}  // namespace

TEST(SideBySideStarts, EveryStartPlaysItsFirstEffect) {
    const std::string folder = robust::scratch("side-by-side");
    const std::string commands = (std::filesystem::path(folder) / "commands.txt").string();
    test::writeFile(commands, kCommands);

    const int starts = startsWanted();
    std::vector<Start> running;
    std::vector<std::string> lost;
    int judged = 0;
    // Waits for a start to end and judges it; false when none is left to wait for.
    auto finishOne = [&] {
        int status = 0;
        pid_t pid = wait(&status);
        if (pid <= 0) return false;
        for (size_t i = 0; i < running.size(); ++i) {
            if (running[i].pid != pid) continue;
            if (std::string why = judge(running[i], status); !why.empty())
                lost.push_back("start " + running[i].save + ": " + why);
            running.erase(running.begin() + static_cast<long>(i));
            ++judged;
            break;
        }
        return true;
    };
    for (int n = 0; n < starts; ++n) {
        if (running.size() == kAtOnce) {
            ASSERT_TRUE(finishOne());
        }
        std::string name = (std::filesystem::path(folder) / std::to_string(n)).string();
        Start start{name, name + ".out", name + ".err"};
        std::filesystem::create_directories(name);
        start.pid = launch(start, commands);
        ASSERT_GT(start.pid, 0) << "cannot start " << TEPO_DRIVE;
        running.push_back(start);
    }
    while (!running.empty()) {
        ASSERT_TRUE(finishOne());
    }

    EXPECT_EQ(judged, starts);
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << starts << " starts went wrong; the first:\n" << lost.front();
}
