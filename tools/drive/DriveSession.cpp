/*
 * Carries out parsed commands against the engine and writes the JSON replies. open must succeed
 * before handle is called, because it creates the window and the store and installs the clock, the
 * URL opener and the host that the game then uses. handle parses a line and passes it to run,
 * which launches the game first unless the command is a set. Frames advance only through
 * runFrames, and the simulated clock is derived from the director's frame count. Impl owns what
 * the engine's globals point to, so the destructor clears those globals.
 */
#include "DriveSession.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <mutex>
#include <vector>

#include "app/bridge/Host.h"
#include "app/bridge/HostReports.h"
#include "app/bridge/RecordingHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Random.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/OpenURL.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/GLRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DebugProbe.h"
#include "engine/runtime/FrameView.h"
#include "engine/runtime/SceneInspector.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace drive {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed explicitly, so a string holding a zero byte is written whole.
void writeString(Writer& w, const std::string& s) { w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size())); }

// Coordinates go out with two decimals at most, so that output is stable. A
// coordinate that is not a finite number goes out as null: JSON has no
// spelling for it.
void writeNumber(Writer& w, float v) {
    if (!std::isfinite(v)) {
        w.Null();
        return;
    }
    // Rounding is done in double: 12.3456 becomes 1234.56, rounds to 1235 and goes out as 12.35.
    double rounded = std::round(static_cast<double>(v) * 100.0) / 100.0;
    // Whole values go out as integers, so 320.0 is written 320 and -0.001 is written 0 rather than
    // -0.0. The 1e9 bound keeps the cast well inside int64_t.
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9)
        w.Int64(static_cast<int64_t>(rounded));
    else
        w.Double(rounded);
}

// The root layer is the scene's first child to arrive.
eng::Node* rootLayer(eng::Scene* scene) {
    // Stays null for a null scene or one without children, and callers must handle that. On a tie
    // the child met first is kept.
    eng::Node* root = nullptr;
    if (scene)
        for (const auto& child : scene->getChildren())
            if (!root || child->getOrderOfArrival() < root->getOrderOfArrival()) root = child.get();
    return root;
}

// The optional is dereferenced unchecked, so the literal must stay in a form parseLocalTime
// accepts.
std::time_t defaultClock() { return *parseLocalTime("2026-05-01T12:00"); }

}  // namespace

// Members are destroyed in reverse order, so the renderer goes while the window still exists. Keep
// it declared after the window.
struct Session::Impl {
    std::unique_ptr<eng::DesktopWindow> window;
    eng::GLRenderer renderer;
    std::unique_ptr<eng::SqliteKeyValueStore> store;
    RecordingHost host;
    // Guards urls, which the URL opener appends to and stateJson reads and empties.
    std::mutex urlMutex;
    std::vector<std::string> urls;
    std::time_t clockBase = 0;
    uint64_t clockFrame = 0;  // the director's frame count when the clock was set
};

Session::Session(Options options, AppMaker makeApp)
    : options_(std::move(options)), makeApp_(std::move(makeApp)), impl_(std::make_unique<Impl>()) {}

Session::~Session() {
    // The director and the application are let go first, while the store and host still exist, and
    // the last commit follows. The store may be null if open failed early. The globals are cleared
    // last because they hold raw pointers into impl_, which is destroyed right after this body.
    eng::Director::getInstance()->reset();
    app_.reset();
    if (impl_->store) impl_->store->commitFrame();
    eng::KeyValueStore::setShared(nullptr);
    eng::setUrlOpener({});
    eng::Clock::setSource({});
    Host::setCurrent(nullptr);
}

bool Session::open(std::string& error) {
    eng::setUpProcessMemory();
    // SDL reads these variables when it starts its drivers, so they are set before the window is
    // created. The video driver is forced, while an audio driver already chosen in the environment
    // is kept.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);

    eng::DesktopWindow::Config config;
    config.width = options_.width;
    config.height = options_.height;
    config.hidden = true;
    config.vsync = false;
    impl_->window = eng::DesktopWindow::create(config, error);
    if (!impl_->window) return false;
    if (!impl_->renderer.init()) {
        error = "OpenGL ES 2 could not be set up off screen";
        return false;
    }

    auto& files = eng::FileUtils::instance();
    if (!options_.assetsDir.empty()) files.setAssetRoot(options_.assetsDir);
    files.setWritablePath(options_.saveDir);
    auto opened = eng::SqliteKeyValueStore::open({options_.saveDir});
    if (!opened.store) {
        error = opened.error;
        return false;
    }
    impl_->store = std::move(opened.store);
    // Only a raw pointer is shared. Impl keeps ownership, and the destructor takes the pointer
    // back.
    eng::KeyValueStore::setShared(impl_->store.get());

    eng::Random::seed(options_.seed);
    impl_->clockBase = options_.clock ? options_.clock : defaultClock();
    // Time advances one second per 60 frames counted from clockFrame, with the remainder dropped.
    // With clockFrame at 100, frame 219 gives 119 / 60 = 1 second past the base and frame 220
    // gives 2.
    eng::Clock::setSource([impl = impl_.get()] {
        uint64_t frames = eng::Director::getInstance()->getFrameCount() - impl->clockFrame;
        return impl->clockBase + static_cast<std::time_t>(frames / 60);
    });
    // The URL is only noted here, to be listed in the next state reply.
    eng::setUrlOpener([impl = impl_.get()](const std::string& url) {
        std::lock_guard lock(impl->urlMutex);
        impl->urls.push_back(url);
        return true;
    });
    Host::setCurrent(&impl_->host);

    auto size = impl_->window->drawableSize();
    eng::Director::getInstance()->setFrameSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    return true;
}

bool Session::ensureLaunched(std::string& error) {
    if (app_) return true;
    // An empty maker and a maker that returns null end in the same error.
    app_ = makeApp_ ? makeApp_(&impl_->host) : nullptr;
    if (!app_) {
        error = "no game to launch";
        return false;
    }
    app_->initGLContextAttrs();
    bool ok = app_->applicationDidFinishLaunching();
    // Commits what the launch wrote to the store, whether or not it succeeded.
    impl_->store->commitFrame();
    if (!ok) error = "the game's launch failed";
    return ok;
}

void Session::runFrames(int count) {
    auto* director = eng::Director::getInstance();
    // Each frame gets its own commit, so values written in one frame do not wait for the end of a
    // long run. A count of zero or less does nothing.
    for (int i = 0; i < count; ++i) {
        director->stepFrame(nullptr);
        impl_->store->commitFrame();
    }
}

std::string Session::handle(const std::string& line) {
    auto parsed = parseCommand(line);
    // A line that does not parse is answered here, before run, so it never launches the game.
    if (!parsed.command) return errorJson(parsed.error);
    return run(*parsed.command);
}

std::string Session::run(const Command& command) {
    // Handled ahead of the launch so that a script can put saved values in place before the game
    // starts. It works the same way once the game is running.
    if (auto* set = std::get_if<SetValue>(&command)) {
        auto& store = *impl_->store;
        if (auto* b = std::get_if<bool>(&set->value))
            store.setBool(set->key, *b);
        else
            store.setInt(set->key, std::get<int>(set->value));
        store.commitFrame();
        return R"({"ok":true})";
    }

    std::string error;
    if (!ensureLaunched(error)) return errorJson(error);
    auto* director = eng::Director::getInstance();

    return std::visit(
        [&](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            // Not reached, since SetValue has returned above. visit still instantiates the lambda
            // for it, and without this branch it would fall through to the state reply.
            if constexpr (std::is_same_v<T, SetValue>) {
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, Frames>) {
                runFrames(c.count);
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, SetClock>) {
                // Base and frame change together, so the clock reads exactly c.time now and one
                // second more after 60 further frames.
                impl_->clockBase = c.time;
                impl_->clockFrame = director->getFrameCount();
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, TouchEvent>) {
                // Indexed by the value of drive::TouchPhase, so the order must match that enum: up
                // is 2 and picks ended.
                static constexpr eng::TouchPhase phases[] = {eng::TouchPhase::began, eng::TouchPhase::moved,
                                                             eng::TouchPhase::ended, eng::TouchPhase::cancelled};
                // Only queued: no frame is run here, unlike for a tap.
                director->queueTouch(phases[static_cast<int>(c.phase)], c.id, {c.x, c.y});
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, Tap>) {
                // Press and release are queued in separate frames, so a tap advances the game by
                // two frames. It uses touch id 0, the same as a touch command with that id.
                director->queueTouch(eng::TouchPhase::began, 0, {c.x, c.y});
                runFrames(1);
                director->queueTouch(eng::TouchPhase::ended, 0, {c.x, c.y});
                runFrames(1);
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, ReplaceScene>) {
                auto scene = eng::SceneRegistry::make(c.className, c.stageIndex);
                if (!scene) return errorJson("no scene \"" + c.className + "\"");
                director->replaceScene(scene);
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, HostReport>) {
                auto report = hostReportFromName(c.method);
                if (!report) return errorJson("no host report \"" + c.method + "\"");
                deliverHostReport(*report);
                return R"({"ok":true})";
            } else if constexpr (std::is_same_v<T, Shot>) {
                std::string why;
                if (!shot(c.file, why)) return errorJson(why);
                return R"({"ok":true})";
            } else {
                // State is the one alternative left. A new command without a branch of its own
                // would also land here.
                return stateJson();
            }
        },
        command);
}

eng::GLRenderer& Session::renderer() { return impl_->renderer; }

std::string Session::sceneName() const {
    eng::Node* root = rootLayer(eng::Director::getInstance()->getRunningScene());
    return root ? eng::className(*root) : std::string();
}

void Session::drawFrame() {
    auto* director = eng::Director::getInstance();
    auto& renderer = impl_->renderer;
    eng::applyFrameView(renderer, *director);
    renderer.beginFrame();
    director->drawFrame(renderer);
    renderer.endFrame();
    // Finished as a presented frame is, so that frames do not pile up in the
    // driver's queue.
    glFinish();
}

bool Session::shot(const std::string& file, std::string& error) {
    // Stepping frames does not draw, so the window may hold an older picture. Drawing first makes
    // the file show the current state.
    drawFrame();
    if (!impl_->renderer.savePNG(file)) {
        error = "could not write " + file;
        return false;
    }
    return true;
}

// Asking for state changes it: the URL list is emptied once written, so each recorded URL appears
// in one reply only.
std::string Session::stateJson() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* root = rootLayer(scene);

    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("scene");
    if (root)
        writeString(w, eng::className(*root));
    else
        w.Null();

    w.Key("phase");
    // No value goes out as null, which keeps it distinct from a phase of 0.
    if (auto phase = eng::probe::read("phase"))
        w.Int(*phase);
    else
        w.Null();

    // Inspected once, so pictures and texts describe the same moment.
    auto seen = eng::inspectScene(scene);
    w.Key("pictures");
    w.StartArray();
    for (const auto& p : seen.pictures) {
        w.StartObject();
        w.Key("name");
        writeString(w, p.name);
        // x and y are the centre, not a corner: a picture with x 320 and w 100 spans 270 to 370.
        w.Key("x");
        writeNumber(w, p.centre.x);
        w.Key("y");
        writeNumber(w, p.centre.y);
        w.Key("w");
        writeNumber(w, p.size.width);
        w.Key("h");
        writeNumber(w, p.size.height);
        w.EndObject();
    }
    w.EndArray();
    w.Key("texts");
    w.StartArray();
    for (const auto& t : seen.texts) writeString(w, t);
    w.EndArray();

    w.Key("store");
    w.StartObject();
    impl_->store->forEachValue([&](const std::string& key, bool isBool, int32_t value) {
        // Inside an object the writer takes strings in turn as key and value, so this string
        // becomes the key.
        writeString(w, key);
        if (isBool)
            w.Bool(value != 0);
        else
            w.Int(value);
    });
    w.EndObject();

    auto& audio = eng::AudioEngine::instance();
    w.Key("music");
    if (std::string music = audio.currentMusic(); !music.empty())
        writeString(w, music);
    else
        w.Null();
    w.Key("volume");
    writeNumber(w, audio.musicVolume());
    w.Key("sounds");
    w.StartArray();
    for (const auto& e : audio.takeStartedEffects()) writeString(w, e.file);
    w.EndArray();

    w.Key("host");
    w.StartArray();
    // Recorded calls come first and URLs after them, so the array does not show the order between
    // the two kinds.
    for (const auto& call : impl_->host.takeCalls()) {
        w.StartObject();
        w.Key("method");
        writeString(w, call.method);
        w.Key("args");
        w.StartArray();
        for (const auto& arg : call.args) {
            // An argument that is not an integer must be a string, or std::get throws.
            if (auto* i = std::get_if<std::int64_t>(&arg))
                w.Int64(*i);
            else
                writeString(w, std::get<std::string>(arg));
        }
        w.EndArray();
        w.EndObject();
    }
    {
        // Held across both the writing and the clearing, so a URL arriving from another thread in
        // between cannot be lost.
        std::lock_guard lock(impl_->urlMutex);
        for (const auto& url : impl_->urls) {
            w.StartObject();
            w.Key("method");
            w.String("openURL");
            w.Key("args");
            w.StartArray();
            writeString(w, url);
            w.EndArray();
            w.EndObject();
        }
        impl_->urls.clear();
    }
    w.EndArray();

    w.Key("missing");
    w.StartArray();
    for (const auto& m : eng::missingSinceStart()) writeString(w, m);
    w.EndArray();
    w.EndObject();
    // The writer adds no line breaks and escapes those inside strings, so the reply stays on one
    // line.
    return buffer.GetString();
}

}  // namespace drive
