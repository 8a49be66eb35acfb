/*
 * Lets prizes fall, bounce, wait for a touch and leave the field. Each starts locked, is placed
 * with setPosition, and is unlocked by the last step of anmFall; a successful getItem locks it
 * again, so it is picked up once. Items and the droplet share their progress through
 * TemporaryChallengeData: items count themselves there, and the droplet, once touched, polls that
 * count before it rises. The droplet also records its stage there, as touched, rising and then
 * arrived.
 */
#include "challenge/field/DropItem.h"

#include <cstdio>

#include "challenge/field/FieldSupport.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/ParticleAnimation.h"

namespace {
// Turns a start height into a fall time: from 1200 points up, the fall takes 1.5 s.
constexpr float kFallPointsPerSecond = 800;
// The touch area is a square of 200 by 200 around the node's local origin, whatever the size of
// the picture.
constexpr float kHitHalfSide = 100;
constexpr float kDropletRest = 20;
constexpr float kPollEvery = 0.1f;

// The two bounces after landing: right, in place or left.
eng::Vec2 bounceOffsets(int k) {
    if (k == 0) return {40, 80};
    if (k == 1) return {0, 0};
    return {-40, -80};
}
}  // namespace

eng::Ptr<DropItem> DropItem::create(int itemId) {
    return eng::createWith<DropItem>([&](DropItem& item) { return item.init(itemId); });
}

bool DropItem::init(int itemId) {
    const Item* item = ItemData::get(itemId);
    // The item's sheet must be loaded before the item is created; otherwise init fails here.
    if (!eng::SpriteFrameCache::instance().hasSpriteFrame(item->fileName)) return false;
    if (!initWithSpriteFrameName(item->fileName)) return false;
    spriteNew = nullptr;
    touchLockFlg = 1;
    rarerity = item->itemRarity;
    number = itemId;
    category = item->itemCategory;
    return true;
}

void DropItem::setPosition(const eng::Vec2& p) {
    Node::setPosition(p);
    // anmFall takes both the column and the height of the fall from this point, so placing comes
    // before falling.
    basePosition = p;
}

bool DropItem::hits(eng::Vec2 touch) const {
    // Testing in the node's own space lets the square follow the item's position, rotation and
    // scale. The touch is expected in world coordinates.
    const eng::Vec2 local = convertToNodeSpace(touch);
    return eng::Rect(-kHitHalfSide, -kHitHalfSide, 2 * kHitHalfSide, 2 * kHitHalfSide).containsPoint(local);
}

void DropItem::anmFall() {
    // Counted when the fall starts, not when the item is touched, so a droplet picked up early
    // still sees items on their way.
    TemporaryChallengeData::getInstance()->addOneChargeGetItemCount();
    const float x = basePosition.x;
    const float d = basePosition.y / kFallPointsPerSecond;
    const float r = static_cast<float>(field::draw(360));
    const eng::Vec2 bounce = bounceOffsets(field::draw(3));
    // The item turns by r while falling and by the remaining 360 - r during the 0.8 s of the two
    // hops. With r at 90 it turns 90 and then 270 degrees, and so comes to rest at its starting
    // angle.
    runAction(eng::sequence(eng::spawn(eng::moveTo(d, {x, 0}), eng::rotateBy(d, r)),
                            eng::spawn(eng::rotateBy(0.8f, 360 - r), eng::call([] { playEffect("fall_item.mp3"); }),
                                       eng::sequence(eng::jumpTo(0.5f, {x + bounce.x, 0}, 70, 1),
                                                     eng::jumpTo(0.3f, {x + bounce.y, 0}, 30, 1))),
                            eng::call([this] { touchLockFlg = 0; })));

    // The collection and the "new" mark concern category 0 alone; other items are done at this
    // point.
    if (category != 0) return;
    auto* run = TemporaryChallengeData::getInstance();
    std::vector<bool> collected = run->getTotalCollectItemKind();
    // A number beyond the collection's entries has no entry to mark.
    if (number < 0 || static_cast<size_t>(number) >= collected.size() || collected[static_cast<size_t>(number)]) return;
    collected[static_cast<size_t>(number)] = true;
    // The list was changed in a local copy and has to be stored back for the next drop to see it.
    run->setTotalCollectItemKind(collected);
    if (!getParent()) return;
    auto mark = eng::Sprite::createWithSpriteFrameName("game_new.png");
    mark->setScale(1.5f);
    mark->runAction(eng::repeatForever(eng::sequence(eng::fadeOut(0.5f), eng::fadeIn(0.5f))));
    spriteNew = mark.get();
    // The mark is added beside the item, not inside it, so that it does not spin along. For the
    // same reason it has to be moved by update() and removed separately from the item.
    getParent()->addChild(mark, getLocalZOrder() + 1, "new");
    // Places the mark at once, so that it does not have to wait for the first update().
    placeMark();
    scheduleUpdate();
}

void DropItem::placeMark() {
    if (!spriteNew || !getParent()) return;
    const eng::Size size = getContentSize();
    // Takes the middle of the picture through world space into the parent's space, which stays
    // right while the item turns.
    const eng::Vec2 world = convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    spriteNew->setPosition(getParent()->convertToNodeSpace(world));
}

void DropItem::update(float) { placeMark(); }

void DropItem::removeSpriteNew() {
    if (!spriteNew) return;
    spriteNew->removeFromParent();
    spriteNew = nullptr;  // the mark is gone; later frames must not place it
}

bool DropItem::getItem(eng::Vec2 touch, float delay) {
    if (touchLockFlg == 1) return false;
    if (!hits(touch)) return false;
    playEffect("get_item.mp3");
    if (spriteNew) playEffect("new_item.mp3");
    // The hops have moved the item away from the column it fell in, so the pick-up starts from its
    // present place.
    basePosition = getPosition();
    const float x = basePosition.x;
    // Takes 0.3 s for the hop, then the caller's delay, then 0.5 s to rise and fade: with a delay
    // of 0.2 the item is counted 1 s after the touch.
    runAction(eng::sequence(eng::spawn(eng::jumpTo(0.3f, {x, 0}, 40, 1), eng::rotateBy(0.3f, 360),
                                       eng::sequence(eng::scaleTo(0.15f, 1.2f), eng::scaleTo(0.15f, 1.0f))),
                            eng::delay(delay),
                            eng::spawn(eng::rotateBy(0.5f, 360), eng::moveBy(0.5f, {0, 200}), eng::fadeOut(0.5f)),
                            eng::call([this] {
                                TemporaryChallengeData::getInstance()->addGetItemCount();
                                // Comes last because the callback receives the item and may remove
                                // it.
                                if (deleteCallback) deleteCallback(this);
                            })));
    touchLockFlg = 1;
    return true;
}

// ---- the droplet -------------------------------------------------------------

eng::Ptr<Sizuku> Sizuku::create() { return eng::create<Sizuku>(); }

bool Sizuku::init() {
    char name[32];
    // Stage numbers count from 0 and pictures from 1, so stage 0 shows "droplet_1.png".
    std::snprintf(name, sizeof name, "droplet_%i.png", PlayData::getInstance()->getiNowStageNum() + 1);
    if (!Sprite::init()) return false;
    auto picture = eng::Sprite::createWithSpriteFrameName(name);
    droplet = picture.get();
    touchLockFlg = 1;
    // The droplet node has no size, so both sparkles sit at its origin: one
    // behind the picture, one in front.
    ParticleAnimation::addEffect(this, "par_effect1.png", {0.3f, 0.3f}, -1);
    addChild(picture);
    ParticleAnimation::addEffect(this, "par_effect1.png", {0.7f, 0.3f}, -1);
    return true;
}

void Sizuku::anmFall() {
    const float x = basePosition.x;
    // The time comes from the full height, although the droplet stops kDropletRest above the
    // ground line.
    const float d = basePosition.y / kFallPointsPerSecond;
    const eng::Vec2 bounce = bounceOffsets(field::draw(3));
    runAction(
        eng::sequence(eng::spawn(eng::moveTo(d, {x, kDropletRest}), eng::call([] { playEffect("falling_item.mp3"); })),
                      eng::spawn(eng::sequence(eng::jumpTo(0.5f, {x + bounce.x, kDropletRest}, 70, 1),
                                               eng::jumpTo(0.3f, {x + bounce.y, kDropletRest}, 30, 1)),
                                 eng::call([] { playEffect("fall_item.mp3"); })),
                      eng::call([this] { touchLockFlg = 0; })));
}

bool Sizuku::getItem(eng::Vec2 touch, float) {
    if (touchLockFlg == 1) return false;
    if (!hits(touch)) return false;
    playEffect("get_item.mp3");
    TemporaryChallengeData::getInstance()->setdropState(DROP_STATE_TOUCHED);
    basePosition = getPosition();
    runAction(eng::spawn(eng::jumpTo(0.3f, {basePosition.x, 0}, 40, 1),
                         eng::sequence(eng::scaleTo(0.15f, 1.2f), eng::scaleTo(0.15f, 1.0f))));
    // The flight waits until every item of the hit has been picked up.
    runAction(
        eng::repeatForever(eng::sequence(eng::delay(kPollEvery), eng::call([this] {
                                             if (TemporaryChallengeData::getInstance()->getiOneChargeGetItemCount() > 0)
                                                 return;
                                             // The poll is itself one of these actions; left
                                             // running, it would start the flight again every 0.1
                                             // s.
                                             stopAllActions();
                                             getAnimation();
                                         }))));
    touchLockFlg = 1;
    return true;
}

void Sizuku::getAnimation() {
    TemporaryChallengeData::getInstance()->setdropState(DROP_STATE_RISING);
    // Arrival is recorded 3 s after the flight begins: 0.5 s of waiting, 2 s of rising 2500
    // points, slow at first, and 0.5 s at the top.
    runAction(
        eng::sequence(eng::delay(0.5f), eng::easeIn(eng::moveBy(2, {0, 2500}), 2), eng::delay(0.5f),
                      eng::call([] { TemporaryChallengeData::getInstance()->setdropState(DROP_STATE_ARRIVED); })));
    // Runs beside the rise and has no end of its own. It uses relative moves of 20 up and 20 down,
    // since a fixed height would work against the rise.
    runAction(eng::repeatForever(
        eng::sequence(eng::easeInOut(eng::moveBy(1, {0, 20}), 2), eng::easeInOut(eng::moveBy(1, {0, -20}), 2))));
}
