/*
 * Builds the stage characters' motions as action sequences that run on the character node, while
 * the frame loops run on its child sprites. For the pattern characters a RareLook supplies the
 * offsets and the middle of the take, and PatternRare wraps the shared start and end round it. The
 * last step of a fall sets the landed state and the last step of a take sets hidden, so the turn
 * logic in the base class depends on these sequences running to their end. Positions are measured
 * from initPos, which the engine's moves do not change.
 */
#include "challenge/field/RareFamilies.h"

#include <cstdio>

#include "challenge/field/FieldSupport.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"

using eng::ActionPtr;
using eng::Vec2;

namespace {
constexpr float kFrameDelay = 1.0f;
constexpr float kFallFrom = 700;  // above home
constexpr float kLandBelow = 20;  // below home
constexpr float kHopHeight = 100;
constexpr float kHop = 0.4f;

eng::Ptr<eng::Action> loopOf(const std::string& first, const std::string& second, float delay) {
    return eng::repeatForever(eng::animate(eng::Animation::createWithFrameNames({first, second}, delay)));
}

// A sprite of the first frame, running its two-frame loop.
eng::Ptr<eng::Sprite> looping(const std::string& first, const std::string& second) {
    auto sprite = eng::Sprite::createWithSpriteFrameName(first);
    sprite->runAction(loopOf(first, second, kFrameDelay));
    return sprite;
}

// The target is the point where the character already stands, so it goes up 100 points and comes
// down on the same spot.
ActionPtr hopInPlace(Vec2 p) { return eng::jumpTo(kHop, p, kHopHeight, 1); }

// Each hop is relative to where the last one ended, so the distance is times * by and the duration
// is times * (duration + rest). The rest also follows the last hop.
ActionPtr hops(int times, Vec2 by, float height, float duration, float rate, float rest) {
    return eng::repeat(eng::sequence(eng::easeInOut(eng::jumpBy(duration, by, height, 1), rate), eng::delay(rest)),
                       static_cast<unsigned>(times));
}

// Face 4 with image 1 gives "rare_4_1.png".
std::string faceFrame(int face, int image) {
    char name[32];
    std::snprintf(name, sizeof name, "rare_%d_%d.png", face, image);
    return name;
}
}  // namespace

// ---- the pattern -----------------------------------------------------------------

bool PatternRare::init() {
    if (!Node::init()) return false;
    auto idle = looping("rare_normal_0.png", "rare_normal_1.png");
    // Characters that start with the idle hidden get it back from showForAppear or showForTake.
    idle->setVisible(look.idleShownAtStart);
    normalSprite = idle.get();
    addChild(idle);
    auto pose = looping("rare_action_0.png", "rare_action_1.png");
    pose->setVisible(false);
    actionSprite = pose.get();
    addChild(pose);
    return true;
}

void PatternRare::showForAppear() {
    setVisible(true);
    if (normalSprite) normalSprite->setVisible(true);
    if (actionSprite) actionSprite->setVisible(false);
}

// Peeks out and back in two seconds: 0.5 out, 1 waiting, 0.5 back. With the default look and home
// at (300, 400) it goes from (300, 300) to (140, 400) and returns to (300, 300). The scale
// sequence beside it uses the same timings, so the character is full size just while it waits. It
// ends at the starting offset and at 0.7 scale, not at home; setInitPos brings the position back.
void PatternRare::anmAppear() {
    const Vec2 from = initPos + look.appearFrom;
    const Vec2 peek = initPos + look.peekTo;
    // This move takes no time and puts the character at its starting offset before the show step
    // that follows it in the sequence. With showsAtCall the character is made visible at once,
    // before the sequence starts.
    std::vector<ActionPtr> movement{eng::easeOut(eng::moveTo(0, from), 2)};
    if (look.showsAtCall)
        showForAppear();
    else
        movement.push_back(eng::call([this] { showForAppear(); }));
    movement.push_back(eng::easeOut(eng::moveTo(0.5f, peek), 2));
    movement.push_back(eng::delay(1));
    movement.push_back(eng::easeIn(eng::moveTo(0.5f, from), 2));
    runAction(eng::spawn(eng::sequence(std::move(movement)),
                         eng::sequence(eng::scaleTo(0, 0.7f), eng::scaleTo(0.5f, 1.0f), eng::delay(1),
                                       eng::easeIn(eng::scaleTo(0.5f, 0.7f), 2))));
}

// Subtracting 250 centres the range on home: a draw of 0 lands 250 points to the left, a draw of
// 250 straight below home.
float PatternRare::fallColumn() { return static_cast<float>(field::draw(500) - 250); }

// Drops the character 720 points in 1.5 seconds, from 700 above home to 20 below it, then lets it
// bounce once. The column is drawn once and used for both ends, which keeps the fall vertical.
void PatternRare::anmFall() {
    const float x = fallColumn();
    const Vec2 top{initPos.x + x, initPos.y + kFallFrom};
    const Vec2 ground{initPos.x + x, initPos.y - kLandBelow};
    if (normalSprite) normalSprite->setVisible(false);
    // The peek leaves the node at 0.7 scale, so the fall first restores full size.
    std::vector<ActionPtr> steps{eng::scaleTo(0, 1.0f), eng::moveTo(0, top)};
    if (look.runsLeft) {
        // As a step after the move to the top, this shows the pose only once the character is up
        // there; the other characters show theirs as soon as anmFall is called.
        steps.push_back(eng::call([this] {
            if (!actionSprite) return;
            actionSprite->setVisible(true);
            actionSprite->setFlippedX(false);
        }));
    } else if (actionSprite) {
        actionSprite->setVisible(true);
    }
    steps.push_back(eng::moveTo(1.5f, ground));
    steps.push_back(eng::jumpTo(0.5f, ground, 50, 1));
    // Set only after the bounce, so anmDecision refuses a touch while the character is still in
    // the air.
    steps.push_back(eng::call([this] { state = RARE_STATE_LANDED; }));
    runAction(eng::sequence(std::move(steps)));
}

// A miss returns before the picture or the state change, so the character stays as it was and the
// caller must start no motion.
bool PatternRare::beginTake(Vec2 touch) {
    if (!hits(touch)) return false;
    messagePopup();
    state = RARE_STATE_TAKEN;
    return true;
}

void PatternRare::showForTake() {
    setVisible(true);
    if (normalSprite) {
        normalSprite->setVisible(true);
        // The sprite is mirrored for a run to the right and left as drawn for a run to the left.
        normalSprite->setFlippedX(!look.runsLeft);
    }
    if (actionSprite) actionSprite->setVisible(false);
}

// Undoes the mirroring so that the next peek starts with the sprite as drawn. The node stays where
// the take's motion left it; the next peek or fall begins by moving it to a point measured from
// home.
ActionPtr PatternRare::endTake() {
    return eng::call([this] {
        if (normalSprite) normalSprite->setFlippedX(false);
        setVisible(false);
        state = RARE_STATE_HIDDEN;
    });
}

// Calls look.takeMiddle without a null check, so a character whose look leaves it null must
// override anmGet, as Rare2 and Rare5 do. The middle is built at the moment of the touch, from the
// position the character has then.
void PatternRare::anmGet(Vec2 touch) {
    if (!beginTake(touch)) return;
    const Vec2 p = getPosition();
    runAction(eng::sequence(eng::call([this] { showForTake(); }), hopInPlace(p), look.takeMiddle(p), endTake()));
}

// ---- the members -----------------------------------------------------------------

Rare1::Rare1()
    : PatternRare({.showsAtCall = true, .takeMiddle = [](Vec2 p) { return eng::moveTo(1.5f, p + Vec2(700, 0)); }}) {}

Rare2::Rare2() : PatternRare({.idleShownAtStart = false, .takeMiddle = nullptr}) {}

// After rising by (100, 100), the character shakes through 20 steps of 2 points to the right, 40
// in all. That puts it at p.x + 140, the column the drop and the hop below aim for, so the step
// count, the step width and that 140 must change together.
void Rare2::anmGet(Vec2 touch) {
    if (!beginTake(touch)) return;
    const Vec2 p = getPosition();
    // Kept before the motion starts, because the shaking moves initPos and the drop must still aim
    // at the old home's height.
    const float homeY = initPos.y;
    std::vector<ActionPtr> steps{eng::call([this] {
                                     setVisible(true);
                                     normalSprite->setVisible(false);
                                     normalSprite->setFlippedX(true);
                                     actionSprite->setVisible(true);
                                     actionSprite->setFlippedX(true);
                                 }),
                                 eng::easeInOut(eng::moveTo(0.7f, p + Vec2(100, 100)), 2), eng::call([this] {
                                     actionSprite->setFlippedX(true);
                                     normalSprite->setVisible(false);
                                     actionSprite->setVisible(true);
                                 })};
    // It shakes in the air, and its home shakes with it.
    for (int i = 0; i < 20; ++i) {
        steps.push_back(eng::call([this] {
            // j runs from -10 to 9, so each step moves the character between 8 points down and 11
            // points up.
            const int j = static_cast<int>(eng::Random::uniform32() % 20u) - 10;
            // Rare::setPosition also stores the point as the home, which a move action would not
            // do.
            Rare::setPosition(getPosition() + Vec2(2, static_cast<float>(2 + j)));
        }));
        steps.push_back(eng::delay(0.07f));
    }
    // Leaves the character where it is and fixes that point as its home. Later peeks and falls are
    // measured from it, about 140 points to the right of the touched spot.
    steps.push_back(eng::call([this] { Rare::setPosition(getPosition()); }));
    steps.push_back(eng::delay(0.3f));
    // 20 points below the old home is the height at which anmFall lands a character.
    steps.push_back(eng::easeIn(eng::moveTo(0.3f, {p.x + 140, homeY - 20}), 2));
    steps.push_back(eng::call([this] {
        normalSprite->setVisible(true);
        actionSprite->setVisible(false);
    }));
    steps.push_back(eng::jumpTo(kHop, {p.x + 140, p.y}, kHopHeight, 1));
    steps.push_back(eng::moveTo(1.5f, {p.x + 900, p.y}));
    steps.push_back(eng::call([this] {
        normalSprite->setFlippedX(false);
        normalSprite->setVisible(false);
        actionSprite->setFlippedX(false);
        actionSprite->setVisible(false);
        setVisible(false);
        state = RARE_STATE_HIDDEN;
    }));
    runAction(eng::sequence(std::move(steps)));
}

// When the cache returns no frame for the name, the sprite keeps its present image.
void Rare2::spriteReplace(eng::Sprite* sprite, const std::string& frameName) {
    if (!sprite) return;
    if (auto frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(frameName)) sprite->setSpriteFrame(frame);
}

Rare3::Rare3()
    : PatternRare({.idleShownAtStart = false, .takeMiddle = [](Vec2 p) {
                       return eng::easeInOut(eng::bezierTo(1.5f, {p, {1000, -700}, p + Vec2(900, 700)}), 1.5f);
                   }}) {}

// The ten hops of 70 points carry it 700 points to the right in 2 seconds, without a rest between
// them.
Rare4::Rare4()
    : PatternRare({.peekTo = {-260, 100}, .takeMiddle = [](Vec2) {
                       return hops(10, {70, 0}, 20, 0.2f, 1.1f, 0);
                   }}) {}

Rare5::Rare5() : PatternRare({.idleShownAtStart = false, .takeMiddle = nullptr}) {}

// Like the pattern's take up to the run of 300 points to the right; there the action pose replaces
// the idle and the curve carries it off to the left. The last step does endTake's work and also
// hides both sprites, since this take has swapped them.
void Rare5::anmGet(Vec2 touch) {
    if (!beginTake(touch)) return;
    const Vec2 p = getPosition();
    runAction(eng::sequence(
        eng::call([this] { showForTake(); }), hopInPlace(p), eng::easeInOut(eng::moveTo(1.5f, p + Vec2(300, 20)), 1.5f),
        eng::call([this] {
            normalSprite->setVisible(false);
            actionSprite->setVisible(true);
        }),
        eng::easeInOut(eng::bezierTo(1.5f, {p + Vec2(300, 0), {-1000, -700}, p + Vec2(-1200, 700)}), 1.5f),
        eng::call([this] {
            normalSprite->setVisible(false);
            normalSprite->setFlippedX(false);
            actionSprite->setVisible(false);
            setVisible(false);
            state = RARE_STATE_HIDDEN;
        })));
}

// Nine hops of 100 points cover 900 points; each takes 0.25 seconds plus 0.2 of rest, about 4
// seconds in all.
Rare6::Rare6() : PatternRare({.takeMiddle = [](Vec2) { return hops(9, {100, 0}, 40, 0.25f, 1.5f, 0.2f); }}) {}

// The brothers build their own sprites instead of the family's pair.
bool Rare6::init() {
    // Calls Node::init directly so that the pattern's pair of sprites is not built. actionSprite
    // therefore stays null here, and the inherited code that touches it has to keep its null
    // checks.
    if (!Node::init()) return false;  // NOLINT(bugprone-parent-virtual-call)
    auto idle = looping("rare_normal_0.png", "rare_normal_1.png");
    normalSprite = idle.get();
    addChild(idle);
    for (size_t i = 0; i < brothers.size(); ++i) {
        auto brother = eng::Sprite::createWithSpriteFrameName("rare_action_" + std::to_string(i) + ".png");
        brother->setVisible(false);
        brothers[i] = brother.get();
        addChild(brother);
    }
    return true;
}

// Hides the three brothers where the pattern would hide its action sprite.
void Rare6::showForAppear() {
    setVisible(true);
    normalSprite->setVisible(true);
    for (eng::Sprite* brother : brothers) brother->setVisible(false);
}

void Rare6::showForTake() {
    showForAppear();
    normalSprite->setFlippedX(true);
}

void Rare6::anmFall() {
    // The brothers start at the character's origin; the first lands lower.
    brothers[0]->setPosition(brothers[0]->getPositionX(), brothers[1]->getPositionY() - 130);
    for (eng::Sprite* brother : brothers) brother->setVisible(true);
    normalSprite->setVisible(false);
    const float x = fallColumn();
    const Vec2 ground{initPos.x + x, initPos.y - kLandBelow};
    runAction(eng::sequence(eng::scaleTo(0, 1.0f), eng::moveTo(0, {initPos.x + x, initPos.y + kFallFrom}),
                            eng::moveTo(1.5f, ground), eng::scaleTo(0.1f, 1.0f, 0.8f),
                            eng::jumpTo(0.5f, ground, 50, 1)));
    // Runs beside the sequence above. The 1.6 seconds are its 1.5 of drop plus 0.1 of squash, so
    // the stretch back to full height starts as the bounce does; change those durations together.
    runAction(eng::sequence(eng::delay(1.6f), eng::scaleTo(0.4f, 1.0f, 1.0f),
                            eng::call([this] { state = RARE_STATE_LANDED; })));
}

// Ten hops of 70 points, each 0.15 seconds plus 0.1 of rest: 700 points in 2.5 seconds.
Rare7::Rare7() : PatternRare({.takeMiddle = [](Vec2) { return hops(10, {70, 0}, 20, 0.15f, 1.5f, 0.1f); }}) {}

Rare8::Rare8()
    : PatternRare({.appearFrom = {100, 150}, .peekTo = {0, 250}, .runsLeft = true, .takeMiddle = [](Vec2) {
                       return eng::easeInOut(eng::moveBy(2, {-1000, 0}), 1);
                   }}) {}

// The peek starts from home itself. The take is ten slides of 100 points with a pause after each,
// 1000 points in 8 seconds.
Rare9::Rare9()
    : PatternRare(
          {.appearFrom = {0, 0}, .peekTo = {-160, 150}, .takeMiddle = [](Vec2) {
               return eng::repeat(eng::sequence(eng::easeOut(eng::moveBy(0.5f, {100, 0}), 1.5f), eng::delay(0.3f)), 10);
           }}) {}

// ---- the last stage's character ----------------------------------------------------

bool Rare10::init() {
    if (!Node::init()) return false;
    auto idle = eng::Sprite::createWithSpriteFrameName(faceFrame(0, 0));
    auto pose = eng::Sprite::createWithSpriteFrameName("rare_action_0.png");
    normalSprite = idle.get();
    actionSprite = pose.get();
    // Both pointers must be set first, because anmNormal uses them without a check.
    anmNormal();
    addChild(idle);
    addChild(pose);
    return true;
}

void Rare10::anmNormal() {
    // Without this, another call would add a second frame loop and a second bob to those already
    // running.
    normalSprite->stopAllActions();
    normalSprite->runAction(loopOf(faceFrame(0, 0), faceFrame(0, 1), kFrameDelay));
    normalSprite->setVisible(true);
    actionSprite->setVisible(false);
    setMoving();
}

// Bobs the sprite inside the node, so the node's own position, which the touch test, fall and
// climb use, stays still. The moves are relative: the bob swings from wherever the sprite stands
// when it starts.
void Rare10::setMoving() {
    normalSprite->runAction(eng::repeatForever(
        eng::sequence(eng::easeInOut(eng::moveBy(1, {0, 20}), 2), eng::easeInOut(eng::moveBy(1, {0, -20}), 2))));
}

// Stopping the actions can leave the sprite partway through a bob, so it first eases back to the
// node's origin and only then bobs again. Skipping that would let the bob drift a little with each
// change of face. The new face's loop starts at once, beside the move.
void Rare10::setFaceRare(int face, float frameDelay) {
    actionSprite->setVisible(false);
    normalSprite->setVisible(true);
    normalSprite->stopAllActions();
    normalSprite->runAction(
        eng::sequence(eng::easeIn(eng::moveTo(0.5f, {0, 0}), 1.5f), eng::call([this] { setMoving(); })));
    normalSprite->runAction(loopOf(faceFrame(face, 0), faceFrame(face, 1), frameDelay));
}

void Rare10::anmAppear() {
    setVisible(true);
    normalSprite->setVisible(true);
    actionSprite->setVisible(false);
}

// Falls straight down instead of into a drawn column. It rises 50 points with the face flickering,
// slows the face for half a second, then drops. The ground is measured from home, not from the
// risen height: with home at 500 it rises to 550 and lands at 170.
void Rare10::anmFall() {
    stopAllActions();
    setFaceRare(4, 0.1f);
    const Vec2 ground{getPositionX(), initPos.y - 330};
    runAction(eng::sequence(eng::scaleTo(0, 1.0f), eng::easeOut(eng::moveBy(2.5f, {0, 50}), 1.5f),
                            eng::call([this] { setFaceRare(4, 3.0f); }), eng::delay(0.5f),
                            eng::easeIn(eng::moveTo(0.5f, ground), 2), eng::call([this] {
                                normalSprite->setVisible(false);
                                actionSprite->setVisible(true);
                            }),
                            eng::jumpTo(0.5f, ground, 50, 1), eng::call([this] { state = RARE_STATE_LANDED; })));
}

// Climbs back in four moves of 0.8 seconds, each covering a quarter of the way up. With home at
// 500 and the character at 170, d is 330 and the stops are 252.5, 335, 417.5 and 500. The
// character stays visible at the end and goes back to its normal loop.
void Rare10::anmGet(Vec2 touch) {
    if (!hits(touch)) return;
    stopAllActions();
    messagePopup();
    state = RARE_STATE_TAKEN;
    setFaceRare(0, 1.0f);
    const Vec2 p = getPosition();
    const float home = initPos.y;
    const float d = home - p.y;
    auto climb = [&](float x, float y) { return eng::easeInOut(eng::moveTo(0.8f, {x, y}), 1.8f); };
    runAction(eng::sequence(eng::call([this] {
                                setVisible(true);
                                normalSprite->setVisible(true);
                                actionSprite->setVisible(false);
                            }),
                            hopInPlace(p),
                            eng::easeInOut(eng::sequence(climb(p.x, home - 0.75f * d), climb(p.x, home - 0.5f * d),
                                                         climb(p.x, home - 0.25f * d), climb(p.x + 5, home)),
                                           1),
                            eng::call([this] {
                                normalSprite->setFlippedX(false);
                                stopAllActions();
                                anmNormal();
                                state = RARE_STATE_HIDDEN;
                            })));
}
