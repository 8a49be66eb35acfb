// The desktop loop in a real X window: a virtual X server, a click sent as a
// real pointer event, and a picture of the screen taken by an outside program.
// Runs where Xvfb, xdotool and ImageMagick's import are installed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/LayerColor.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DesktopLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "support/KeepVideoLoaded.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int runToEnd(const std::vector<std::string>& args) {
    pid_t pid = spawn(args);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X screen of its own, numbered from `first` by the process, that
// the game's window goes to; its server's process, or -1.
pid_t startVirtualScreen(int first) {
    const std::string display = ":" + std::to_string(first + getpid() % 50);
    pid_t server = spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (server < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return server;
}

// A blue screen with a yellow square in the middle. After a few frames it has
// the screen photographed and clicked; the click's place is kept and ends the game.
class ClickApp : public eng::Application {
public:
    explicit ClickApp(std::string photo) : photo_(std::move(photo)) {}

    bool applicationDidFinishLaunching() override {
        auto* director = eng::Director::getInstance();
        director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::fixedWidth);
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({60, 110, 220, 255}));
        auto square = eng::LayerColor::create({250, 220, 40, 255}, 200, 200);
        square->setPosition(220, 468);
        scene->addChild(square);
        auto listener = eng::TouchListener::create();
        listener->onTouchBegan = [](const eng::Touch&) { return true; };
        listener->onTouchEnded = [this](const eng::Touch& t) {
            click = t.getLocation();
            eng::Director::getInstance()->end();
        };
        scene->addTouchListener(listener);
        scene->scheduleOnce([this](float) { act(); }, 0.5f, "act");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::optional<eng::Vec2> click;
    int photoStatus = -1, clickStatus = -1;
    int x = 0, y = 0, w = 0, h = 0;  // the window on the screen

private:
    void act() {
        // The window sits at the top-left corner of the virtual screen (see the test).
        photoStatus = runToEnd({"import", "-window", "root", photo_});
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        clickStatus =
            runToEnd({"xdotool", "mousemove", std::to_string(x + w / 2), std::to_string(y + h / 2), "click", "1"});
        if (clickStatus != 0) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    std::string photo_;
};

TEST(DesktopWindowUnderX, DrawsAndAnswersARealClick) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";

    pid_t server = startVirtualScreen(90);
    ASSERT_GT(server, 0);
    tepo_test::keepVideoLoaded();

    fs::path folder = fs::temp_directory_path() / ("tepo-window-" + std::to_string(getpid()));
    fs::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    std::string photo = (folder / "screen.png").string();

    ClickApp app(photo);
    int code = eng::runDesktop(app);

    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    ASSERT_EQ(code, 0);
    EXPECT_EQ(app.photoStatus, 0);
    ASSERT_EQ(app.clickStatus, 0);
    ASSERT_TRUE(app.click) << "the click did not reach the game";
    // The window keeps the design's proportions, so its middle is the design's middle.
    EXPECT_NEAR(app.click->x, 320, 4);
    EXPECT_NEAR(app.click->y, 568, 4);

    // What the screen showed, photographed from outside the game.
    SDL_Surface* loaded = IMG_Load(photo.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* screen = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(screen);
    auto pixel = [&](int px, int py) {
        const auto* p = static_cast<const uint8_t*>(screen->pixels) + py * screen->pitch + px * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    auto near = [](std::vector<int> got, std::vector<int> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 6) return false;
        return true;
    };
    ASSERT_GT(app.w, 0);
    auto middle = pixel(app.x + app.w / 2, app.y + app.h / 2);
    auto corner = pixel(app.x + app.w / 10, app.y + app.h / 10);
    EXPECT_TRUE(near(middle, {250, 220, 40})) << middle[0] << "," << middle[1] << "," << middle[2];
    EXPECT_TRUE(near(corner, {60, 110, 220})) << corner[0] << "," << corner[1] << "," << corner[2];
    SDL_FreeSurface(screen);
    fs::remove_all(folder);
}

// What a program printed, or nothing when it failed.
std::optional<std::string> output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

class NoGame : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A second copy on the same saved game, started from a menu, has no terminal
// to print to: it says why it stops in a small window of its own, and opens
// no game window.
TEST(DesktopWindowUnderX, ASecondCopyIsToldInAWindow) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";

    pid_t server = startVirtualScreen(140);
    ASSERT_GT(server, 0);
    fs::path folder = fs::temp_directory_path() / ("tepo-second-" + std::to_string(getpid()));
    fs::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    auto first = eng::SqliteKeyValueStore::open({});
    ASSERT_TRUE(first.store);

    std::fflush(nullptr);
    pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        NoGame app;
        _exit(eng::runDesktop(app));
    }
    // The windows named TepoTepo, one a line: "0x200002 "TepoTepo": ...".
    std::string windows;
    for (int i = 0; i < 100 && windows.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        windows = output("xwininfo -root -tree | grep '\"TepoTepo\"'").value_or("");
    }
    ASSERT_FALSE(windows.empty()) << "no window came up";
    EXPECT_EQ(windows.find('\n'), windows.size() - 1) << "one window, the message, and no game window:\n" << windows;
    const size_t start = windows.find("0x");
    ASSERT_NE(start, std::string::npos);
    const std::string id = windows.substr(start, windows.find(' ', start) - start);
    const std::string photo = (folder / "message.png").string();
    EXPECT_EQ(runToEnd({"import", "-window", id, photo}), 0);
    EXPECT_GT(fs::exists(photo) ? fs::file_size(photo) : 0, 0u);
    runToEnd({"xdotool", "key", "--window", id, "Return"});
    int status = 0;
    for (int i = 0; i < 50 && waitpid(second, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (kill(second, 0) == 0) {
        kill(second, SIGKILL);
        waitpid(second, &status, 0);
        ADD_FAILURE() << "the window did not close on Return";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);

    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (!std::getenv("TEPO_KEEP_SHOTS")) fs::remove_all(folder);
}

}  // namespace
