// The development driver: the real game off screen on simulated time, with a
// recording host, drawing only when asked. Each command line gets one JSON
// line back. The same seed, clock and script give the same result.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DriveCommand.h"

class Host;

namespace eng {
class Application;
class GLRenderer;
}  // namespace eng

namespace drive {

struct Options {
    std::string saveDir;
    std::string assetsDir;  // "" for the folder beside the executable
    uint64_t seed = 1;
    std::time_t clock = 0;  // 0 for 2026-05-01T12:00 local time
    int width = 640, height = 1136;
};

// Makes the application at the first command other than set. The game's
// application object lives as long as the process, so a maker may hand out
// one it does not own (with a deleter that does nothing). The game's requests
// go to the given host, which records them.
using AppMaker = std::function<std::shared_ptr<eng::Application>(Host* host)>;

class Session {
public:
    Session(Options options, AppMaker makeApp);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sets up the window, the renderer and the saved values; false with a reason.
    bool open(std::string& error);
    // One command line in, one JSON line out.
    std::string handle(const std::string& line);

    bool launched() const { return app_ != nullptr; }
    // Launches the game now (the first command does it otherwise); false with a reason.
    bool launch(std::string& error) { return ensureLaunched(error); }
    // Steps frames of game time without drawing.
    void runFrames(int count);
    // Draws the current frame into the off-screen window without stepping time.
    void drawFrame();
    eng::GLRenderer& renderer();
    // The class name of the running scene's root layer ("HomeScene"), or "".
    std::string sceneName() const;

private:
    struct Impl;
    std::string run(const Command& command);
    bool ensureLaunched(std::string& error);
    std::string stateJson();
    bool shot(const std::string& file, std::string& error);

    Options options_;
    AppMaker makeApp_;
    std::shared_ptr<eng::Application> app_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drive
