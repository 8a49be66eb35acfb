/*
 * Small helpers that keep no state of their own; frames, progress and cached data stay in the
 * engine's and the game's shared objects. Sheets must be loaded before flipBook is given their
 * frame names.
 */
#include "scenes/SceneKit.h"

#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/TutorialMessage.h"
#include "ui/ViewPoint.h"

namespace scenekit {

eng::Ptr<eng::Scene> wrap(eng::Ptr<eng::Node> layer) {
    if (!layer) return nullptr;
    auto scene = eng::Scene::create();
    scene->addChild(std::move(layer));
    return scene;
}

void loadSheet(const std::string& plist, const std::string& texture) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist, texture);
}

void slideInHeading(eng::Node& heading) {
    const eng::Size size = heading.getContentSize();
    heading.setAnchorPoint({0, 0.5f});
    heading.setPosition(ViewPoint::top(-320 - size.width, -2 * size.height));
    heading.runAction(eng::moveTo(kHeadingSlideTime, ViewPoint::top(-320, -2 * size.height)));
}

eng::Ptr<eng::Action> flipBook(const std::string& first, const std::string& second, float seconds) {
    auto animation = eng::Animation::createWithFrameNames({first, second}, seconds);
    // Leaves the second frame up at the end of a pass, so the original picture does not show
    // between repeats.
    animation->setRestoreOriginalFrame(false);
    return eng::repeatForever(eng::animate(animation));
}

void purgeCaches() { eng::Director::getInstance()->purgeCachedData(); }

// Only reads the step's progress and does not record it here.
void guideOnTarget(eng::Node& layer, eng::Node* target, PROGRESS_ENUM step) {
    if (!target || GameData::getInstance()->getProgress(step)) return;
    // This position is in the space of the target's parent but is used again inside the mask, so
    // the two must share an origin, as they do for an item of a menu at (0, 0).
    const eng::Vec2 at = target->getPosition();
    auto mask = MaskDisplayBySprite::create({target}, RESPONS_TARGET);
    layer.addChild(mask);
    mask->addChild(TutorialMessage::create(step, at + eng::Vec2(0, 100)));
    auto finger = IndexFinger::create();
    finger->setPosition(at + eng::Vec2(-120, 70));
    finger->setFadeAndSlide();
    mask->addChild(finger);
}

}  // namespace scenekit
