// The moving scenery of the stages: clouds, flying, fluttering and falling
// objects, and twinkles. Each repeats its own motion until the stage goes.
#include <cmath>
#include <string>

#include "challenge/field/FieldSupport.h"
#include "challenge/field/Stage.h"
#include "engine/actions/Actions.h"
#include "ui/ViewPoint.h"

using eng::Vec2;

namespace {
constexpr float kBandLeft = -3000;
constexpr float kBandRight = 2000;
// Must equal kBandRight - kBandLeft, since addClouds uses it to work out each leg's share of a
// lap.
constexpr int kBandWidth = 5000;
constexpr float kCloudLap = 120;

// "kind%d.png" with a draw below `kinds`.
eng::Ptr<eng::Sprite> pictureOf(const char* kind, int kinds) {
    return eng::Sprite::createWithSpriteFrameName(std::string(kind) + std::to_string(field::draw(kinds)) + ".png");
}

// A time that is `base` stretched by 0 to 90 % in steps of 10.
float stretched(float base) { return base * (1 + static_cast<float>(field::draw(10)) / 10); }

float f(int v) { return static_cast<float>(v); }
}  // namespace

// The lap is split in proportion to distance, so a cloud keeps one speed on both sides of the
// jump. With x = 2000 and a lap of 120 s it starts at -1000, takes 48 s for the 2000 points to the
// left end, jumps to the right end in no time, and takes 72 s for the 3000 points back to its
// start.
void Stage::addClouds(int count, int kinds, float scale) {
    for (int i = 0; i < count; ++i) {
        auto cloud = pictureOf("cloud", kinds);
        const int x = field::draw(kBandWidth);
        const int y = field::draw(2000);
        const float lap = stretched(kCloudLap);
        const Vec2 start{f(x) + kBandLeft, f(y) - 1000};
        cloud->setPosition(start);
        // Leftwards to the end of the band, in again on the right, back to the start.
        cloud->runAction(eng::repeatForever(eng::sequence(eng::moveTo(lap * f(x) / kBandWidth, {kBandLeft, start.y}),
                                                          eng::moveTo(0, {kBandRight, start.y}),
                                                          eng::moveTo(lap * f(kBandWidth - x) / kBandWidth, start))));
        baseNode->addChild(cloud, stage_depth::clouds);
        if (scale != 1) cloud->setScale(scale);
    }
}

// The random values are drawn once per object, so it repeats the same path on every lap. The wait
// of 0 to 36 s is inside the repeat and comes before each flight; during later waits the object
// rests at the left end until place puts it back on the right. A flight lasts 20 to 38 s.
void Stage::addFlyingObjects(int count) {
    for (int i = 0; i < count; ++i) {
        auto object = pictureOf("obj", 3);
        const float y1 = f(field::draw(2000) - 1000);
        const float y2 = f(field::draw(2000) - 1200);
        const float flight = stretched(20);
        const float wait = f(field::draw(10) * 4);
        const float spin = f(field::draw(3000) - 1500);
        object->setPosition(kBandRight, y1);
        baseNode->addChild(object, stage_depth::flying);
        object->runAction(eng::repeatForever(
            eng::sequence(eng::delay(wait), eng::place({kBandRight, y1}),
                          eng::spawn(eng::moveTo(flight, {kBandLeft, y2}), eng::rotateBy(flight, spin)))));
    }
}

// y1 lies between -1000 and 2999 and y2 between -2000 and -1001, so the path always leads
// downwards. A crossing takes 6.5 to 12.35 s. Flight and turning run as two separate endless
// actions, so their cycles need not match.
void Stage::addFlutteringObjects(int count) {
    for (int i = 0; i < count; ++i) {
        auto object = pictureOf("obj", 2);
        const float wait = f(field::draw(10) * 4);
        const float flight = stretched(6.5f);
        const float y1 = f(field::draw(4000) - 1000);
        const float y2 = f(field::draw(1000) - 2000);
        const float spin = f(field::draw(3000) - 1500);
        object->setPosition(kBandRight, y1);
        baseNode->addChild(object, stage_depth::flying);
        object->runAction(eng::repeatForever(
            eng::sequence(eng::delay(wait), eng::place({kBandRight, y1}),
                          eng::spawn(eng::moveTo(flight, {-2000, y2}), eng::rotateBy(flight, spin)))));
        // It turns edge-on and back; the first step starts from the doubled scale.
        const float turn = f(field::draw(2) + 1);
        object->setScale(1);
        // Only the width changes between the first two steps' ends. The third step goes from full
        // size to full size and so holds the object face-on: with a turn of 2 s it narrows for 2
        // s, widens for 2 s and rests for 2 s.
        object->runAction(eng::repeatForever(eng::sequence(
            eng::scaleTo(turn, 0.1f, 1.0f), eng::scaleTo(turn, 1.0f, 1.0f), eng::scaleTo(turn, 1.0f, 1.0f))));
        object->setScale(2);
    }
}

// Call it after build, which sets back0: the start positions spread over one background width to
// either side of x = 0. A width of 650 gives -650 to 649, and the end lies up to 1000 points to
// either side of the start. Objects begin at the screen height or up to a picture's height above
// it, and fall for 10 to 19 s.
void Stage::addFallingObjects(int count) {
    // A missing picture has no size: its span is then empty.
    const float width = back0 ? back0->getContentSize().width : 0;
    const float screenHeight = ViewPoint::getVisibleSize().height;
    for (int i = 0; i < count; ++i) {
        auto object = pictureOf("obj", 3);
        const float wait = f(field::draw(10) * 4);
        const float fall = stretched(10);
        const float startX = f(field::draw(static_cast<int>(std::floor(2 * width)))) - width;
        const float endX = f(field::draw(2000)) + startX - 1000;
        const float height = object->getContentSize().height;
        const float startY = screenHeight + f(field::draw(static_cast<int>(std::floor(height))));
        const float endY = f(field::draw(1000) - 3000);
        const float spin = f(field::draw(3000) - 1500);
        const Vec2 start{startX, startY};
        object->setPosition(start);
        baseNode->addChild(object, stage_depth::falling);
        object->runAction(
            eng::repeatForever(eng::sequence(eng::delay(wait), eng::place(start),
                                             eng::spawn(eng::moveTo(fall, {endX, endY}), eng::rotateBy(fall, spin)))));
        object->setScale(0.5f);
    }
}

// Each twinkle pulses between scale 0.6 and 0.1 at its own pace: d runs from 1 to 2.8 s in steps
// of 0.2, so a full pulse takes 2 to 5.6 s and the five drift out of step.
void Stage::addTwinkles() {
    static const Vec2 kPlaces[] = {{-155, -540}, {380, -415}, {520, -310}, {525, 195}, {600, 420}};
    constexpr int kCount = 5;
    for (int i = 0; i < kCount; ++i) {
        auto twinkle = eng::Sprite::createWithSpriteFrameName("sizuku_effect2.png");
        twinkle->setRotation(45);
        const float d = 1 + f(field::draw(10)) * 0.2f;
        twinkle->runAction(eng::repeatForever(
            eng::sequence(eng::easeInOut(eng::scaleTo(d, 0.6f), 1.5f), eng::easeInOut(eng::scaleTo(d, 0.1f), 1.5f))));
        baseNode->addChild(twinkle, stage_depth::twinkles, i);
    }
    // The tags 0 to 4 given above pick the place, so kCount must match the number of entries in
    // kPlaces.
    for (int i = 0; i < kCount; ++i)
        if (eng::Node* twinkle = baseNode->getChildByTag(i)) twinkle->setPosition(kPlaces[i]);
}
