#include "challenge/scene/TreeSpeech.h"

#include "data/StageData.h"
#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"

namespace {
constexpr int kAppearTag = 1;
constexpr float kBobHeight = 10, kBobTime = 1.0f, kBobEase = 2;
constexpr float kFlattenTime = 0.1f, kFlatScaleY = 0.2f, kGrowTime = 0.3f;
constexpr float kShrinkTime = 0.3f, kNextPause = 0.2f, kLastPause = 0.5f;
constexpr float kBubbleHeight = 0.55f;  // of the window, where the bubbles' bottoms stand
constexpr int kLowStage = 10;           // its tree is drawn lower, and so are its words
constexpr float kLowStageDrop = 120;

const char* occasionWord(DispCase dispCase) {
    switch (dispCase) {
        case DISP_AISATSU: return "aisatsu";
        case DISP_CLEAR: return "clear";
        case DISP_ZANNEN: return "zannen";
        case DISP_ZANNEN_FALLS: return "zannen_";
    }
    return "";
}
}  // namespace

eng::Ptr<TreeMessage> TreeMessage::create(int stageNumber, DispCase dispCase, std::function<void()> onEnd) {
    return eng::createWith<TreeMessage>(
        [&](TreeMessage& m) { return m.init(stageNumber, dispCase, std::move(onEnd)); });
}

int TreeMessage::getMessageCount(int stageNumber, DispCase dispCase) {
    const StageState* stage = StageData::get(stageNumber - 1);
    switch (dispCase) {
        case DISP_AISATSU: return stage->readyMessageCount;
        case DISP_CLEAR: return stage->clearMessageCount;
        case DISP_ZANNEN:
        case DISP_ZANNEN_FALLS: return stage->clearFailMessageCount;
    }
    return 0;
}

std::string TreeMessage::getFileName(int stageNumber, DispCase dispCase, int index) {
    return "tree" + std::to_string(stageNumber) + "_serif_" + occasionWord(dispCase) + std::to_string(index) + ".png";
}

eng::Vec2 TreeMessage::getInitPos(int stageNumber) {
    return stageNumber == kLowStage ? eng::Vec2(0, -kLowStageDrop) : eng::Vec2(0, 0);
}

bool TreeMessage::init(int stageNumber, DispCase dispCase, std::function<void()> callback) {
    if (!Node::init()) return false;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    setContentSize(window);
    onEnd = std::move(callback);
    bubbles.clear();
    current = 0;
    busy = false;

    const eng::Vec2 place = eng::Vec2(window.width * 0.5f, window.height * kBubbleHeight) + getInitPos(stageNumber);
    const int count = getMessageCount(stageNumber, dispCase);
    for (int i = 0; i < count; ++i) {
        const std::string file = getFileName(stageNumber, dispCase, i);
        auto bubble = eng::Sprite::create(file);
        // A picture that cannot be loaded (the sprite reports it) is left out
        // rather than shown as an empty bubble that the player must tap away.
        if (!bubble->getTexture()) continue;
        bubble->setAnchorPoint({0.5f, 0});
        bubble->setScale(0);
        bubble->setPosition(place);
        bubble->setVisible(bubbles.empty());
        addChild(bubble);
        bubbles.push_back(bubble.get());
    }

    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& touch) { return onTouchBegan(touch); };
    addTouchListener(listener);

    if (bubbles.empty()) {
        // Nothing to say: end on the first frame in the scene, once the caller
        // has added the message, so that it does not stay behind.
        busy = true;
        runAction(eng::call([this] { end(); }));
        return true;
    }
    show(kFirstDelay);
    return true;
}

void TreeMessage::show(float delay) {
    if (current < 0 || current >= static_cast<int>(bubbles.size())) return;
    eng::Sprite* bubble = bubbles[static_cast<size_t>(current)];
    bubble->setVisible(true);
    bubble->runAction(
        eng::repeatForever(eng::sequence(eng::easeInOut(eng::moveBy(kBobTime, {0, kBobHeight}), kBobEase),
                                         eng::easeInOut(eng::moveBy(kBobTime, {0, -kBobHeight}), kBobEase))));
    auto appear = bubble->runAction(
        eng::sequence(eng::delay(delay), eng::easeOut(eng::scaleTo(kFlattenTime, 1.0f, kFlatScaleY), 1),
                      eng::backOut(eng::scaleTo(kGrowTime, 1.0f)), eng::call([this] { busy = false; })));
    appear->setTag(kAppearTag);
}

void TreeMessage::hide(ShowState state) {
    if (current < 0 || current >= static_cast<int>(bubbles.size())) return;
    eng::Sprite* bubble = bubbles[static_cast<size_t>(current)];
    // A bubble put away before it has come up must not come up afterwards,
    // nor free the lock while the next one is still growing.
    bubble->stopActionByTag(kAppearTag);
    if (state == SHOW_STATE_NEXT) {
        bubble->runAction(eng::sequence(eng::backIn(eng::scaleTo(kShrinkTime, 0.0f)), eng::delay(kNextPause),
                                        eng::call([this, bubble] {
                                            bubble->setVisible(false);
                                            ++current;
                                            show(0);
                                        })));
    } else {
        bubble->runAction(eng::sequence(eng::backIn(eng::scaleTo(kShrinkTime, 0.0f)), eng::delay(kLastPause),
                                        eng::call([this, bubble] {
                                            bubble->setVisible(false);
                                            end();
                                        })));
    }
}

bool TreeMessage::onTouchBegan(const eng::Touch&) {
    if (busy) return true;
    busy = true;
    hide(current + 1 < static_cast<int>(bubbles.size()) ? SHOW_STATE_NEXT : SHOW_STATE_LAST);
    return true;
}

void TreeMessage::end() {
    if (ended) return;
    ended = true;
    // The callback may remove the message itself; both must outlive the call.
    eng::Ptr<eng::Node> keep = self();
    std::function<void()> callback = onEnd;
    if (callback) callback();
    removeFromParent();
}
