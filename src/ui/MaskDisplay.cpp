/*
 * Dims the window and takes its touches until a mask ends. A creator runs init, which sizes the
 * mask, builds the dim and installs a touch listener; the listener then decides by responsCase
 * whether a touch leads to endMasking(). The hole masks draw the dim through an inverted stencil
 * and test touches as they go down. The sprite mask moves real nodes into itself, tests on
 * release, and has to hand the nodes back before it is removed.
 */
#include "ui/MaskDisplay.h"

#include <glm/geometric.hpp>

#include "engine/actions/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/scene/Director.h"

namespace {
constexpr int kCircleSegments = 50;
constexpr eng::Color4F kOpaqueWhite{1, 1, 1, 1};
constexpr const char* kDelayRemoveKey = "delayRemove";
}  // namespace

// ---- MaskDisplay ------------------------------------------------------------

void MaskDisplay::initMask(ResponsCases how) {
    // buildDim() and the sprite mask read this size for their dim layer, so initMask() comes first
    // in each init. It also clears the callback, so setEndedCallback() belongs after creation.
    setContentSize(eng::Director::getInstance()->getVisibleSize());
    responsCase = how;
    initCallBack();
}

// The callback is handed to the parent as an action because the mask itself leaves the scene on
// the last line. The parent has to be fetched before that removal; with no parent the callback
// does not run. Callers should not touch the mask's members after this returns, as the removal may
// have released it.
void MaskDisplay::endMasking() {
    eng::Director* director = eng::Director::getInstance();
    if (director->isPaused()) director->resume();
    eng::Node* parent = getParent();
    if (endedCallback && parent) parent->runAction(eng::callWithTarget(endedCallback));
    removeFromParent();
}

// ---- holes ------------------------------------------------------------------

void MaskDisplayWithHoles::buildDim(eng::Ptr<eng::Node> stencil) {
    auto clipper = eng::ClippingNode::create(std::move(stencil));
    // Inverted, the stencil's shapes become the places where the dim is not drawn.
    clipper->setInverted(true);
    clipper->setAlphaThreshold(1);
    addChild(clipper);
    const eng::Size size = getContentSize();
    blindLayer = eng::LayerColor::create(kDim, size.width, size.height);
    clipper->addChild(blindLayer);

    touchListener = eng::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->setModal(true);
    // The touch is accepted in either mode. Target mode acts here, on the way down, because
    // swallowing has to be switched off for this same touch; anywhere mode waits for the release.
    touchListener->onTouchBegan = [this](const eng::Touch& touch) {
        if (responsCase == RESPONS_TARGET) checkAndRemove(touch);
        return true;
    };
    touchListener->onTouchEnded = [this](const eng::Touch&) {
        if (responsCase == RESPONS_ANYWHERE) endMasking();
    };
    addTouchListener(touchListener);
}

// Asks hits(i, point) for each index in turn, with the point in the mask's own coordinates, and
// stops at the first match, so overlapping holes end the mask once. With no holes every touch
// counts as a miss and stays blocked.
void MaskDisplayWithHoles::endOnHit(const eng::Touch& touch, const std::function<bool(size_t, eng::Vec2)>& hits,
                                    size_t holes) {
    const eng::Vec2 point = convertTouchToNodeSpace(touch);
    for (size_t i = 0; i < holes; ++i) {
        if (!hits(i, point)) continue;
        // The touch goes on to what lies under the hole.
        touchListener->setSwallowTouches(false);
        endMasking();
        return;
    }
    touchListener->setSwallowTouches(true);
}

eng::Ptr<MaskDisplayByCircle> MaskDisplayByCircle::create(const std::vector<CircleParam>& list, ResponsCases how) {
    return eng::createWith<MaskDisplayByCircle>([&](MaskDisplayByCircle& m) { return m.init(list, how); });
}

bool MaskDisplayByCircle::init(const std::vector<CircleParam>& list, ResponsCases how) {
    initMask(how);
    targets.clear();
    seekSpot.clear();
    targets = list;
    auto stencil = eng::Node::create();
    // Spots are pushed in the order of targets, so index i means the same hole in both lists;
    // checkAndRemove() relies on that.
    for (const CircleParam& hole : targets) {
        auto spot = eng::DrawNode::create();
        spot->drawSolidCircle({0, 0}, hole.radius, 0, kCircleSegments, kOpaqueWhite);
        spot->setPosition(hole.position);
        stencil->addChild(spot);
        seekSpot.push_back(spot);
    }
    buildDim(stencil);
    return true;
}

// The centre comes from the drawn spot and the radius from the parameters. The rim counts as
// inside: with radius 50 at (100, 100), a touch at (130, 140) is exactly 50 away and hits. Both
// lists can be replaced by their setters, so the shorter length bounds the search.
void MaskDisplayByCircle::checkAndRemove(const eng::Touch& touch) {
    endOnHit(
        touch,
        [this](size_t i, eng::Vec2 p) { return glm::length(p - seekSpot[i]->getPosition()) <= targets[i].radius; },
        std::min(targets.size(), seekSpot.size()));
}

eng::Ptr<MaskDisplayByRect> MaskDisplayByRect::create(const std::vector<RectParam>& list, ResponsCases how) {
    return eng::createWith<MaskDisplayByRect>([&](MaskDisplayByRect& m) { return m.init(list, how); });
}

bool MaskDisplayByRect::init(const std::vector<RectParam>& list, ResponsCases how) {
    initMask(how);
    targets.clear();
    auto stencil = eng::Node::create();
    for (const RectParam& hole : list) {
        auto spot = eng::Sprite::create();
        // The sprite has no picture; the texture rectangle gives it its size, and its bounding box
        // later serves as the hit area. A 200 by 100 hole centred on (300, 200) covers (200, 150)
        // to (400, 250).
        spot->setTextureRect({0, 0, hole.size.width, hole.size.height});
        spot->setPosition(hole.position);
        stencil->addChild(spot);
        targets.push_back(spot);
    }
    buildDim(stencil);
    return true;
}

void MaskDisplayByRect::checkAndRemove(const eng::Touch& touch) {
    endOnHit(
        touch, [this](size_t i, eng::Vec2 p) { return targets[i]->getBoundingBox().containsPoint(p); }, targets.size());
}

// ---- sprites ----------------------------------------------------------------

eng::Ptr<MaskDisplayBySprite> MaskDisplayBySprite::create(const std::vector<eng::Node*>& list, ResponsCases how) {
    return eng::createWith<MaskDisplayBySprite>([&](MaskDisplayBySprite& m) { return m.init(list, how); });
}

bool MaskDisplayBySprite::init(const std::vector<eng::Node*>& list, ResponsCases how) {
    initMask(how);
    const eng::Size size = getContentSize();
    blindLayer = eng::LayerColor::create(kDim, size.width, size.height);
    addChild(blindLayer);

    targets.clear();
    for (eng::Node* node : list) {
        // Null entries are skipped, so targets can be shorter than the list passed in.
        if (!node) continue;
        eng::Node* parent = node->getParent();
        const int z = node->getLocalZOrder();
        // Holds the node alive between leaving its old parent and joining the mask. Its position
        // is carried over unconverted, so it stays put on screen only where the old parent and the
        // mask share origin and scale.
        eng::Ptr<eng::Node> keep = node->self();
        if (parent) parent->removeChild(node, true);
        addChild(keep, z);
        targets.push_back({keep, parent ? parent->weak() : eng::Weak<eng::Node>(), static_cast<float>(z)});
    }

    touchListener = eng::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->setModal(true);
    touchListener->onTouchBegan = [](const eng::Touch&) { return true; };
    touchListener->onTouchEnded = [this](const eng::Touch& touch) {
        if (responsCase == RESPONS_TARGET) {
            checkAndRemove(touch);
        } else if (responsCase == RESPONS_ANYWHERE) {
            // The targets go back first, since endMasking() removes the mask together with the
            // children it still has.
            removeAllTargets();
            endMasking();
        }
    };
    addTouchListener(touchListener);
    return true;
}

// Putting off the removal also keeps targets intact while this loop walks it, because
// removeAllTargets() empties the list.
void MaskDisplayBySprite::checkAndRemove(const eng::Touch& touch) {
    const eng::Vec2 point = convertTouchToNodeSpace(touch);
    for (const SpriteParams& target : targets) {
        if (!target.node->getBoundingBox().containsPoint(point)) continue;
        // On the next frame, after the target has handled the tap itself.
        scheduleOnce([this](float) { delayRemove(); }, 0, kDelayRemoveKey);
    }
}

void MaskDisplayBySprite::delayRemove() {
    unschedule(kDelayRemoveKey);
    removeAllTargets();
    endMasking();
}

void MaskDisplayBySprite::removeAllTargets() {
    // The list is moved out before any node is handled, so a second call finds nothing to restore.
    // The parent is held weakly: if it has gone in the meantime, the node is only taken off the
    // mask.
    std::vector<SpriteParams> lifted = std::move(targets);
    targets.clear();
    for (SpriteParams& target : lifted) {
        eng::Ptr<eng::Node> keep = target.node;
        removeChild(keep.get(), true);
        if (eng::Ptr<eng::Node> parent = target.parent.lock()) parent->addChild(keep, static_cast<int>(target.zOrder));
    }
}

// ---- modal ------------------------------------------------------------------

eng::Ptr<ModalLayerColor> ModalLayerColor::create(eng::Color4B colour) {
    return eng::createWith<ModalLayerColor>([&](ModalLayerColor& m) { return m.init(colour); });
}

// There is no release handler and responsCase keeps its initial 0, so no touch ends this layer.
bool ModalLayerColor::init(eng::Color4B) {
    setContentSize(eng::Director::getInstance()->getVisibleSize());
    initCallBack();
    const eng::Size size = getContentSize();
    blindLayer = eng::LayerColor::create(kDim, size.width, size.height);
    addChild(blindLayer);
    touchListener = eng::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->setModal(true);
    touchListener->onTouchBegan = [](const eng::Touch&) { return true; };
    addTouchListener(touchListener);
    return true;
}
