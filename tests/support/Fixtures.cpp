/*
 * Helpers shared by the tests: they find the asset and picture folders, make plain pictures, bring
 * a director to a known state, run a bare scene on it, and turn recorded log lines, sounds and
 * host calls into strings to compare. A test that needs a certain screen calls resetDirector
 * before runRootScene, which uses the director as it finds it.
 */
#include "support/Fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "ui/ViewPoint.h"

std::string builtAssets() {
    const char* assets = std::getenv("TEPO_ASSETS");
    return assets ? assets : TEPO_TEST_ASSETS;
}

// Makes the folder if needed. The closing slash lets a caller append a file name directly.
std::string picturesFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TEPO_TEST_PICTURES) / name;
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

namespace fixtures {

const std::vector<std::string>& gameFolders() {
    static const std::vector<std::string> folders{
        "tex",        "tex/tex_tepo", "stage",      "data",           "bgm",
        "se",         "fonts",        "image",      "image/dropItem", "image/tutorial",
        "image/back", "image/button", "image/tree", "image/message",  "data"};
    return folders;
}

eng::Ptr<eng::Texture> solid(int width, int height, eng::Color4B colour) {
    // Four bytes a pixel, so 2 by 3 takes 24. The casts come before the multiplication to keep it
    // out of int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r;
        rgba[i + 1] = colour.g;
        rgba[i + 2] = colour.b;
        rgba[i + 3] = colour.a;
    }
    return eng::Texture::createFromPixels(rgba.data(), width, height, false);
}

eng::Ptr<eng::SpriteFrame> solidFrame(int width, int height, eng::Color4B colour) {
    return eng::SpriteFrame::create(solid(width, height, colour),
                                    {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

// The design size stays 640 by 1136, so cases differ only by frame and policy. ViewPoint is
// remeasured last, once both sizes are set.
void resetDirector(eng::Director& director, eng::Size frame, eng::ResolutionPolicy policy) {
    director.reset();
    director.startAnimation();
    director.setFrameSize(frame);
    director.setDesignResolutionSize(640, 1136, policy);
    ViewPoint::remeasure();
}

RootScene runRootScene(eng::Director& director, const std::string& layerName) {
    RootScene made{eng::Scene::create(), eng::Layer::create()};
    if (!layerName.empty()) made.root->setName(layerName);
    made.scene->addChild(made.root);
    director.runWithScene(made.scene);
    // One frame has been stepped by the time the caller gets the scene.
    director.stepFrame(nullptr);
    return made;
}

// The sink keeps a reference to lines, so the vector must live until another sink replaces this
// one.
void collectLog(std::vector<std::string>& lines) {
    eng::setLogSink([&lines](eng::LogLevel, const std::string& tag, const std::string& message) {
        lines.push_back(tag + ": " + message);
    });
}

// A sound started twice is listed twice.
std::vector<std::string> takeEffects() {
    std::vector<std::string> files;
    for (const auto& effect : eng::AudioEngine::instance().takeStartedEffects()) files.push_back(effect.file);
    return files;
}

std::vector<std::string> takeHostMethods(RecordingHost& host) {
    std::vector<std::string> names;
    for (const HostCall& call : host.takeCalls()) names.push_back(call.method);
    return names;
}

// Samples every eighth pixel each way, 80 by 142 points on a 640 by 1136 image, so finer details
// may be missed and the count is a lower bound. An empty image gives 0.
size_t distinctColours(const eng::PixelImage& image) {
    std::set<uint32_t> seen;
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            const eng::Color4B c = image.at(x, y);
            // Each channel has its own 8 bits, so different colours never share a key; alpha is
            // left out.
            seen.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    return seen.size();
}

}  // namespace fixtures
