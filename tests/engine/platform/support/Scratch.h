// Support for the platform tests: a scratch folder that is removed again, small
// file functions, and running a piece of a test in a child process (for kills,
// lowered limits and dropped privileges that must not touch the test runner).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& data);  // makes missing folders
std::string readFile(const std::string& path);                     // "" when missing
bool exists(const std::string& path);
std::vector<std::string> listFolder(const std::string& path);  // names, sorted

// Runs body in a forked child and returns its exit code (-signal when it was
// killed). The child never returns into the test runner.
int runInChild(const std::function<int()>& body);
// The same, but the child is killed with SIGKILL once `killAfterMicroseconds`
// have passed (then -SIGKILL is returned, unless it ended before).
int runInChildKilledAfter(const std::function<int()>& body, long killAfterMicroseconds);

}  // namespace test

namespace test {

// Runs a program (looked up on PATH, no shell) and returns its exit code, or
// -1 when it could not be started.
int runProgram(const std::vector<std::string>& argv);

// Makes a short stereo tone as an MP3 with whichever encoder is installed;
// false when none is.
bool makeToneMp3(const std::string& path, double seconds);

}  // namespace test
