/*
 * Sets up what every stage shares and moves its field. init comes first: it creates the base node,
 * the sheep and the dust, and build then hangs the pictures, tree and rare character on that node
 * and ends in finishBuild. Zooms and jolts act on the base node, so all that hangs on it moves
 * together. The dust is driven by update, which addDust schedules and stopDust unschedules.
 */
#include "challenge/field/Stage.h"

#include <cmath>

#include "challenge/field/FieldSupport.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "ui/ParticleAnimation.h"

namespace {
const eng::Vec2 kSheepHome{-600, -775};
const eng::Vec2 kDustBehindSheep{30, -70};
const eng::Vec2 kFieldPictureAt{-650, 0};
constexpr float kFieldScale = 2;
constexpr float kWholeViewScale = 0.1f;
constexpr float kJoltEvery = 0.06f;
constexpr float kJoltHalf = 0.03f;
constexpr float kJoltReach = 20;
constexpr const char* kDustTexture = "par_sanddust.png";
}  // namespace

// ---- dust ---------------------------------------------------------------------------

bool Dust::init() {
    if (!Node::init()) return false;
    for (auto add : {&ParticleAnimation::addDust1, &ParticleAnimation::addDust2}) {
        auto emitter = add(this, kDustTexture, -1);
        emitters.push_back(emitter.get());
    }
    // Both emitters are stopped at once, so no dust shows until startDust resets them.
    for (eng::ParticleSystem* emitter : emitters) emitter->stopSystem();
    return true;
}

void Dust::startDust() {
    for (eng::ParticleSystem* emitter : emitters) emitter->resetSystem();
}

void Dust::stopDust() {
    for (eng::ParticleSystem* emitter : emitters) emitter->stopSystem();
}

// ---- the stage ------------------------------------------------------------------------

Stage::~Stage() = default;

bool Stage::init(int number, const std::string& dayType) {
    if (!Node::init()) return false;
    stageNumber = number;
    auto base = eng::Node::create();
    baseNode = base.get();
    addChild(base, 0);
    folder = field::stageFolder(number, dayType);
    field::loadFieldSheets(folder);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(folder + "tex.plist", folder + "tex.png");

    GameData* data = GameData::getInstance();
    auto newSheep = ChallengeSheep::create(data->getStrParam(), data->getPhyParam(), data->getFigParam());
    newSheep->setPosition(kSheepHome);
    sheep = newSheep.get();
    baseNode->addChild(newSheep, stage_depth::sheep);

    auto newDust = Dust::create();
    dust = newDust.get();
    baseNode->addChild(newDust, stage_depth::dust);

    // The morning sun stays fixed on the screen while the camera moves.
    if (dayType == "m") {
        auto sunshine = eng::Sprite::create(folder + "sunshine.png");
        sunshine->setScale(2);
        sunshine->setPosition(0, 0);
        addChild(sunshine, stage_depth::sunshine);
    }
    allView = false;
    return true;
}

eng::Sprite* Stage::addPicture(const std::string& name, int depth) {
    auto sprite = field::fieldPicture(folder + name);
    sprite->setPosition(kFieldPictureAt);
    baseNode->addChild(sprite, depth);
    return sprite.get();
}

// back0, and back1 if the stage has one, must already be set, as build does before this call. The
// rare character's depth is kept so that anmRareAppear can bring it back there after a fall.
void Stage::finishBuild(const StageLayout& layout, LeafLayer* backLayer, LeafLayer* frontLayer,
                        const eng::Ptr<Tree>& newTree, const eng::Ptr<Rare>& newRare) {
    newTree->setPosition(kFieldPictureAt);
    tree = newTree.get();
    baseNode->addChild(newTree, stage_depth::tree);

    rareDepth = layout.rareDepth;
    newRare->setPosition(layout.rareHome);
    rare = newRare.get();
    baseNode->addChild(newRare, rareDepth);

    eng::Sprite* strip = addPicture("earth_back.png", layout.stripDepth);
    earth = addPicture("earth.png", stage_depth::earth);

    back0->setScale(kFieldScale);
    if (back1) back1->setScale(kFieldScale);
    backLayer->adjustScale(kFieldScale);
    frontLayer->adjustScale(kFieldScale);
    strip->setScale(kFieldScale);
    earth->setScale(kFieldScale);
}

// ---- camera ------------------------------------------------------------------------------

void Stage::anmZoom(float duration, float scale, eng::Vec2 focus) {
    // A field point p shows at position + p * scale, so -focus * scale brings the focus to the
    // origin. Focus (-600, -775) at scale 0.5 gives the target (300, 387.5).
    const eng::Vec2 target = -focus * scale;
    // Tested before allView, so an instant placement also works while the whole field is shown.
    if (duration == 0) {
        baseNode->setScale(scale);
        baseNode->setPosition(target);
        return;
    }
    if (allView) return;
    // Zooms and jolts still running would pull the node against the new move, so they end first.
    baseNode->stopAllActions();
    baseNode->runAction(eng::spawn(eng::scaleTo(duration, scale), eng::moveTo(duration, target)));
}

void Stage::anmZoomEaseOut(float duration, float scale, eng::Vec2 focus) {
    if (allView) return;
    const eng::Vec2 target = -focus * scale;
    baseNode->runAction(eng::easeOut(eng::spawn(eng::scaleTo(duration, scale), eng::moveTo(duration, target)), 2));
}

// A jolt takes 0.03 s out and 0.03 s back, which fills the 0.06 s between starts, so jolts follow
// one another without overlap. With a count of 3 they start at 0, 0.06 and 0.12 s and the last
// ends at 0.18 s.
void Stage::shakeView(int count) {
    for (int i = 0; i < count; ++i) {
        const float degrees = static_cast<float>(field::draw(360));
        const float radians = degrees * 3.14f / 180;
        const eng::Vec2 offset{std::cos(radians) * kJoltReach, std::sin(radians) * kJoltReach};
        baseNode->runAction(eng::sequence(eng::delay(static_cast<float>(i) * kJoltEvery),
                                          eng::moveBy(kJoltHalf, offset), eng::moveBy(kJoltHalf, -offset)));
    }
}

// Ends jolts as well as zooms, because both run as actions on the base node.
void Stage::stopZoom() { baseNode->stopAllActions(); }

void Stage::setAllView(bool on) {
    allView = on;
    if (on) setScale(kWholeViewScale);
}

// ---- dust -----------------------------------------------------------------------------------

void Stage::addDust() {
    dust->startDust();
    dustFollowing = true;
    scheduleUpdate();
}

void Stage::stopDust() {
    dust->stopDust();
    dustFollowing = false;
    unscheduleUpdate();
}

void Stage::update(float) {
    if (!dustFollowing) return;
    // Sheep and dust are both children of the base node, so the offset can be added directly. A
    // sheep at (-600, -775) puts the dust at (-570, -845).
    dust->setPosition(sheep->getPosition() + kDustBehindSheep);
    // The dust ends by itself once the sheep's flag is off; stopDust also unschedules this update.
    if (!sheep->getActivatableFlg()) stopDust();
}

// ---- rare character ------------------------------------------------------------------------

void Stage::anmRareAppear() {
    if (!rare) return;
    rare->setLocalZOrder(rareDepth);
    rare->anmAppear();
}

void Stage::anmRareFall() {
    if (!rare) return;
    // Depth 12 lies in front of the sheep at 10 and the tree at 11, so the fallen character is
    // drawn over both.
    rare->setLocalZOrder(stage_depth::rareFallen);
    rare->anmFall();
}

// ---- game loop --------------------------------------------------------------------------------

void Stage::pauseGameLoop() { eng::Director::getInstance()->pause(); }

void Stage::resumeGameLoop() { eng::Director::getInstance()->resume(); }
