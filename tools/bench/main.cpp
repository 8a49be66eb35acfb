// tepo-bench [--assets DIR] [--frames N]
// Measures the real game off screen at 640x1136 and prints one JSON object:
//   frame_in_layers        the heaviest challenge view (stage 7 in the morning
//                          with 50 items falling), drawn to completion, over
//                          the cost of one more full-screen textured, blended
//                          layer measured in the same run
//   update_p99_ms          that scene's frame without the GL work
//   draw_calls             in that frame
//   launch_over_window_ms  launch to the title's first frame, less an empty
//                          window with a GL context
//   challenge_load_ms      building the slowest stage
//   menu_load_ms           the slowest tab switch
//   peak_mib               peak resident memory
//   growth_mib             growth over 200 scene changes after a warm-up round
// It is a benchmark: it prints what it measured and judges nothing.
#include <GLES2/gl2.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DriveSession.h"
#include "app/launch/AppDelegate.h"
#include "challenge/field/DropItem.h"
#include "challenge/field/Stage.h"
#include "challenge/field/Stages.h"
#include "challenge/field/Tree.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Routes.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The first node of the given type in the scene graph, depth first.
template <class T>
T* findNode(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (const auto& child : node->getChildren())
        if (T* found = findNode<T>(child.get())) return found;
    return nullptr;
}

class Bench {
public:
    explicit Bench(drive::Session& session) : session_(session) {}

    // Draws one frame and waits for the GL work to finish; returns its cost.
    double drawMs() {
        auto start = Clock::now();
        session_.drawFrame();
        glFinish();
        return msSince(start);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_.runFrames(1);
            session_.drawFrame();
        }
        glFinish();
    }

    // Opens a scene without a transition and draws its first frame.
    bool open(const std::string& name, std::optional<int> argument) {
        auto scene = eng::SceneRegistry::make(name, argument);
        if (!scene) return false;
        eng::Director::getInstance()->replaceScene(scene);
        session_.runFrames(1);
        session_.drawFrame();
        glFinish();
        return true;
    }

private:
    drive::Session& session_;
};

struct HeavyView {
    double frameMs = 0, layerMs = 0, updateP99 = 0;
    int drawCalls = 0;
};

// Stage 7 in the morning, 50 items falling over the field: the challenge
// scene when there is one, else the stage alone.
HeavyView measureHeavyView(drive::Session& session, Bench& bench, int samples) {
    HeavyView view;
    auto* director = eng::Director::getInstance();
    const int stage7 = 6;
    if (!bench.open("ChallengeScene", stage7)) {
        auto scene = eng::Scene::create();
        auto stage = createStage(stage7, "m");
        scene->addChild(stage);
        director->replaceScene(scene);
    }
    bench.frames(6 * 60);  // the walk-in
    Stage* stage = findNode<Stage>(director->getRunningScene());
    if (!stage) return view;

    // Full-screen layers of the field's own picture, half transparent. The
    // cost of one is measured as that of several, divided, for a steadier figure.
    constexpr int kExtraLayers = 4;
    eng::Ptr<eng::Node> layers = eng::Node::create();
    if (eng::Sprite* back = stage->getBack0()) {
        for (int i = 0; i < kExtraLayers; ++i) {
            auto layer = eng::Sprite::createWithTexture(back->getTexture());
            eng::Size size = layer->getContentSize();
            eng::Size screen = director->getVisibleSize();
            layer->setScale(std::max(screen.width / size.width, screen.height / size.height) * 1.01f);
            layer->setPosition({screen.width / 2, screen.height / 2});
            layer->setOpacity(128);
            layers->addChild(layer);
        }
        layers->setVisible(false);
        director->getRunningScene()->addChild(layers, 1000);
    }

    std::vector<double> plain, extra, updates;
    auto drop = [&] {
        std::vector<eng::Ptr<DropItem>> items;
        items.reserve(50);
        for (int i = 0; i < 50; ++i)
            items.push_back(DropItem::create(1 + static_cast<int>(eng::Random::uniform32() % 140)));
        stage->getTree()->anmItemFall(items);
    };
    drop();
    for (int i = 0; i < samples; ++i) {
        if (i % 60 == 59) {
            stage->getTree()->deleteAllItem();
            drop();
        }
        auto start = Clock::now();
        session.runFrames(1);
        updates.push_back(msSince(start));
        layers->setVisible(false);
        const double frame = bench.drawMs();
        plain.push_back(frame);
        view.drawCalls = std::max(view.drawCalls, session.renderer().drawCallsLastFrame());
        if (!layers->getChildren().empty()) {
            layers->setVisible(true);
            extra.push_back((bench.drawMs() - frame) / kExtraLayers);
            layers->setVisible(false);
        }
    }
    view.frameMs = percentile(plain, 0.5);
    view.layerMs = percentile(extra, 0.5);
    view.updateP99 = percentile(updates, 0.99);
    return view;
}

int usage() {
    std::fprintf(stderr, "usage: tepo-bench [--assets DIR] [--frames N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    drive::Options options;
    int samples = 240;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        std::string value = argv[++i];
        if (arg == "--assets")
            options.assetsDir = value;
        else if (arg == "--frames")
            samples = std::max(10, std::atoi(value.c_str()));
        else
            return usage();
    }
    std::error_code ec;
    auto saveDir = std::filesystem::temp_directory_path() / ("tepo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(saveDir, ec);
    options.saveDir = saveDir.string();
    options.clock = *drive::parseLocalTime("2026-05-01T08:00");  // morning

    double launchMs = 0, challengeMs = 0, menuMs = 0, growth = 0;
    HeavyView heavy;
    {
        drive::Session session(options, [](Host* host) {
            return std::shared_ptr<eng::Application>(createApplication(host), [](eng::Application*) {});
        });
        std::string error;
        if (!session.open(error)) {
            std::fprintf(stderr, "tepo-bench: %s\n", error.c_str());
            return 1;
        }
        Bench bench(session);
        bench.drawMs();  // the empty window's first frame is not the game's

        // A player who has seen the opening: the title is the first screen.
        session.handle(std::string("set ") + GameData::progressKey(PROGRESS_OPENING) + " true");
        auto start = Clock::now();
        if (!session.launch(error)) {
            std::fprintf(stderr, "tepo-bench: %s\n", error.c_str());
            return 1;
        }
        for (int i = 0; i < 600 && session.sceneName() != "TitleScene"; ++i) session.runFrames(1);
        bench.drawMs();
        launchMs = msSince(start);

        auto* director = eng::Director::getInstance();
        // Each stage is entered as the game enters it, from its detail
        // screen: the challenge purges what that screen alone used and
        // builds the stage, and its first frame is drawn.
        for (int stage = 0; stage < 10; ++stage) {
            bench.open("DetailScene", stage);
            bench.frames(2);
            auto begin = Clock::now();
            if (!bench.open("ChallengeScene", stage)) {
                auto scene = eng::Scene::create();
                scene->addChild(createStage(stage, "m"));
                director->replaceScene(scene);
                bench.frames(1);
            }
            challengeMs = std::max(challengeMs, msSince(begin));
        }

        bench.open("HomeScene", std::nullopt);
        bench.frames(30);
        const std::vector<std::function<void()>> tabs = {[] { openSelect(); }, [] { openCollect(); },
                                                         [] { openConfig(); }, [] { openHome(); }};
        for (int round = 0; round < 2; ++round)
            for (const auto& tab : tabs) {
                auto begin = Clock::now();
                tab();
                bench.frames(1);
                if (round == 1) menuMs = std::max(menuMs, msSince(begin));
                bench.frames(20);
            }

        const std::vector<std::pair<std::string, std::optional<int>>> round = {
            {"HomeScene", {}},      {"SelectScene", {}},  {"DetailScene", 3},  {"ChallengeScene", 3},
            {"ResultScene", 3},     {"CollectScene", {}}, {"ItemScene", {}},   {"DropScene", {}},
            {"RareCharaScene", {}}, {"ChargesScene", {}}, {"ConfigScene", {}}, {"TitleScene", {}}};
        auto change = [&](size_t i) {
            const auto& [name, argument] = round[i % round.size()];
            if (bench.open(name, argument)) bench.frames(3);
            director->purgeCachedData();
            if (getenv("TEPO_BENCH_NODES"))
                std::fprintf(stderr, "%-16s nodes %ld, resident %.1f MiB\n", name.c_str(), eng::Node::liveCount(),
                             residentMiB());
        };
        // Memory differs from screen to screen and the allocator gives it
        // back when it likes, so growth compares the same place in the round
        // (its end), averaged over the first three and the last three whole
        // rounds within the 200 changes that follow the warm-up.
        for (size_t i = 0; i < round.size(); ++i) change(i);
        std::vector<double> atRoundEnd;
        for (size_t i = 0; i < 200; ++i) {
            change(i);
            if (i % round.size() == round.size() - 1) atRoundEnd.push_back(residentMiB());
        }
        if (atRoundEnd.size() >= 6) {
            auto mean3 = [](auto first) { return (first[0] + first[1] + first[2]) / 3; };
            growth = mean3(atRoundEnd.end() - 3) - mean3(atRoundEnd.begin());
        }

        director->purgeCachedData();
        heavy = measureHeavyView(session, bench, samples);
    }
    std::filesystem::remove_all(saveDir, ec);

    std::printf(
        "{\"frame_in_layers\": %.2f, \"update_p99_ms\": %.3f, \"draw_calls\": %d, \"launch_over_window_ms\": %.1f, "
        "\"challenge_load_ms\": %.1f, \"menu_load_ms\": %.1f, \"peak_mib\": %.1f, \"growth_mib\": %.1f}\n",
        heavy.layerMs > 0 ? heavy.frameMs / heavy.layerMs : 0.0, heavy.updateP99, heavy.drawCalls, launchMs,
        challengeMs, menuMs, peakMiB(), growth);
    return 0;
}
