/*
 * Keeps a character and a gift box in a container node. The walk moves the whole node while frame
 * loops run on the character alone, and its end starts the standing loop by itself. present moves
 * the coins from the present to the coins held, both in GameData. The three raw pointers refer to
 * nodes in this node's own tree, so they are valid from init on for as long as those nodes stay
 * there.
 */
#include "home/TepoGSprite.h"

#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animation.h"

namespace {
constexpr float kWalkFrameTime = 0.5f, kStayFrameTime = 1;
constexpr float kWalkEase = 1;
// The box is held in front of the character, a little to its left.
constexpr float kBoxLeftOfCentre = 0.3f;

eng::Ptr<eng::Action> loopFrames(const std::vector<std::string>& names, float frameTime) {
    return eng::repeatForever(eng::animate(eng::Animation::createWithFrameNames(names, frameTime)));
}
}  // namespace

bool TepoGSprite::init() {
    if (!Node::init()) return false;
    auto container = eng::Node::create();
    containerNode = container.get();
    addChild(container);
    auto character = TapSprite::createWithSpriteFrameName("tepog_1.png");
    characterSprite = character.get();
    containerNode->addChild(character);
    auto box = TapSprite::createWithSpriteFrameName("present.png");
    // A box 100 points wide is centred 30 points left of the container's origin.
    box->setPosition(-kBoxLeftOfCentre * box->getContentSize().width, 0);
    giftButton = box.get();
    containerNode->addChild(box);
    return true;
}

void TepoGSprite::setObjectPosition(eng::Vec2 position) { containerNode->setPosition(position); }

void TepoGSprite::startFrameAnmWalk() {
    characterSprite->stopAllActions();
    // The present position becomes the goal, so the node has to be placed before the walk starts.
    // Placed at x 320, it jumps to 620 and comes back to 320 in 3 s.
    const eng::Vec2 p = getPosition();
    setPosition(p.x + kWalkInFrom, p.y);
    // Run on the node and not on the character, so the box comes along and stopping the
    // character's actions does not cut the move short.
    runAction(eng::sequence(eng::easeInOut(eng::moveTo(kWalkInTime, p), kWalkEase),
                            eng::call([this] { startFrameAnmStay(); })));
    characterSprite->runAction(
        loopFrames({"tepog_walk_1.png", "tepog_walk_2.png", "tepog_walk_3.png", "tepog_walk_2.png"}, kWalkFrameTime));
    characterSprite->setVisible(true);
}

void TepoGSprite::startFrameAnmStay() {
    characterSprite->stopAllActions();
    characterSprite->runAction(loopFrames({"tepog_1.png", "tepog_2.png"}, kStayFrameTime));
    characterSprite->setVisible(true);
}

void TepoGSprite::present() {
    GameData* data = GameData::getInstance();
    // Read first, because initPresent clears the present that holds the amount.
    const long long coins = data->getPresentCoin();
    setVisible(false);
    data->initPresent();
    data->addCurrentCoin(coins);
    // The header follows the new total at once instead of counting up.
    PlayData::getInstance()->setCoinCalcCount(0);
}

eng::Size TepoGSprite::getObjectSize() const { return characterSprite->getContentSize(); }
