/*
 * Builds what the label and touch tests stand on: a tiny bitmap font on disk, an asset root with a
 * real face in it, and a running scene. The font helpers write into scratch folders. The scene
 * helpers share the one director, so startScene has to come before touch.
 */
#include "engine/text/support/TextFixtures.h"

#include <filesystem>
#include <fstream>

#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/support/GLContext.h"
#include "engine/scene/Director.h"

namespace eng::test {

std::string writeBoxFont() {
    std::string dir = scratchFolder("box-font");
    auto page = solidPixels(64, 16, {255, 255, 255, 255});
    writePng(dir + "box.png", 64, 16, page);
    // The stream closes on return, so the file is complete when the caller opens it. With the
    // kerning, "AB" advances 10 - 2 + 8 = 16.
    std::ofstream fnt(dir + "box.fnt");
    fnt << "info face=\"Box\" size=16\n"
           "common lineHeight=16 base=12 scaleW=64 scaleH=16 pages=1\n"
           "page id=0 file=\"box.png\"\n"
           "chars count=4\n"
           "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n"
           "char id=66 x=8 y=0 width=6 height=12 xoffset=0 yoffset=0 xadvance=8 page=0\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
           "char id=12354 x=16 y=0 width=12 height=12 xoffset=0 yoffset=2 xadvance=14 page=0\n"
           "kerning first=65 second=66 amount=-2\n";
    return dir + "box.fnt";
}

void useSystemFontAssets() {
    namespace fs = std::filesystem;
    // The folder is made once per process, but the root and search paths are set on every call,
    // since a test in between may have changed them.
    static const std::string root = [] {
        std::string dir = scratchFolder("font-assets");
        fs::create_directories(dir + "fonts");
        // Without overwrite_existing the copy would fail on a file left by an earlier run.
        fs::copy_file(TEPO_TEST_FONT, dir + "fonts/MTLmr3m.ttf", fs::copy_options::overwrite_existing);
        return dir;
    }();
    FileUtils::instance().setAssetRoot(root);
    FileUtils::instance().setSearchPaths({});
}

Ptr<Scene> startScene() {
    auto* director = Director::getInstance();
    director->reset();
    auto scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

void touch(Scene& scene, int phase, int id, float x, float y) {
    Director::getInstance()->getEventDispatcher().dispatch(&scene, static_cast<TouchPhase>(phase), id, {x, y});
}

}  // namespace eng::test
