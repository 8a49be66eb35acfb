/*
 * Adds touch input, a recording host and a capture stub on top of the field world. The field
 * set-up comes first because the listener needs its root layer, and tear-down runs in reverse,
 * detaching what points into this fixture before the base cleans up.
 */
#include "HudTest.h"

#include "app/bridge/AppPlatform.h"
#include "data/GameData.h"
#include "engine/render/SpriteFrameCache.h"

void HudTest::SetUp() {
    FieldTest::SetUp();
    Host::setCurrent(&host);
    AppPlatform::setScreenCapture([this](const std::string& file, AppPlatform::CaptureDone done) {
        captures.push_back(file);
        // Completion is reported at once, inside the capture request itself, so no frame has to
        // pass.
        done(true, file);
    });
    GameData::getInstance()->setSound(true);
    auto behind = eng::TouchListener::create();
    behind->onTouchBegan = [this](const eng::Touch&) {
        ++touchesBehind;
        return true;
    };
    root->addTouchListener(behind);
    takeEffects();
}

void HudTest::TearDown() {
    AppPlatform::setScreenCapture({});
    Host::setCurrent(nullptr);
    FieldTest::TearDown();
}

void HudTest::touch(eng::TouchPhase phase, eng::Vec2 at, int id) {
    director->queueTouch(phase, id, at);
    director->stepFrame(nullptr);
}

void HudTest::tap(eng::Vec2 at, int id) {
    touch(eng::TouchPhase::began, at, id);
    touch(eng::TouchPhase::ended, at, id);
}

std::vector<std::string> HudTest::takeHostMethods() {
    std::vector<std::string> names;
    for (const HostCall& call : host.takeCalls()) names.push_back(call.method);
    return names;
}

void HudTest::namedFrame(const std::string& name, int width, int height) {
    frame(name, width, height);
    // The frame must be in the cache before it can be looked up and given its name.
    eng::SpriteFrameCache::instance().getSpriteFrameByName(name)->setName(name);
}
