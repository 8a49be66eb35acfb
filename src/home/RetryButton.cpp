/*
 * Stacks three tap sprites at the middle of one node and turns a tap on the lowest into a change
 * of scene. initSprite adds the back and the name plate and ends with initMessage, an order that
 * puts the caption in front and gives it a content size to centre by. onTap is connected by
 * setCallBack, so that has to be called even when there is nothing to do before leaving.
 */
#include "home/RetryButton.h"

#include <string>

#include "data/GameData.h"
#include "engine/scene/Director.h"
#include "ui/Routes.h"
#include "ui/WidgetSupport.h"

namespace {
// The number goes in without padding: "btn_retry_up_st" and 3 give "btn_retry_up_st3.png".
std::string stageFrame(const char* stem, int stageNumber) {
    return std::string(stem) + std::to_string(stageNumber) + ".png";
}
}  // namespace

eng::Ptr<RetryButton> RetryButton::create(RETRY_MESSAGE kind, int stageNumber) {
    return eng::createWith<RetryButton>([&](RetryButton& b) { return b.initSprite(kind, stageNumber); });
}

const char* RetryButton::captionUp(RETRY_MESSAGE kind) {
    switch (kind) {
        case RETRY_MESSAGE_RETRY: return "mes_retry_up.png";
        case RETRY_MESSAGE_NEXT: return "mes_next_up.png";
        default: return "mes_first_up.png";
    }
}

const char* RetryButton::captionDown(RETRY_MESSAGE kind) {
    switch (kind) {
        case RETRY_MESSAGE_RETRY: return "mes_retry_down.png";
        case RETRY_MESSAGE_NEXT: return "mes_next_down.png";
        default: return "mes_first_down.png";
    }
}

bool RetryButton::initSprite(RETRY_MESSAGE kind, int stageNumber) {
    iStageNumber = stageNumber;
    BtnBack = TapSprite::createWithSpriteFrameName(stageFrame("btn_retry_up_st", stageNumber),
                                                   stageFrame("btn_retry_down_st", stageNumber));
    // The node takes the size and anchor of its back picture, so a caller can place it as if it
    // were that one sprite.
    setContentSize(BtnBack->getContentSize());
    setAnchorPoint(BtnBack->getAnchorPoint());
    const eng::Size size = getContentSize();
    const eng::Vec2 middle{size.width / 2, size.height / 2};
    BtnBack->setPosition(middle);
    addChild(BtnBack);

    BtnTreeName = TapSprite::createWithSpriteFrameName(stageFrame("mes_tree_up_st", stageNumber),
                                                       stageFrame("mes_tree_down_st", stageNumber));
    BtnTreeName->setPosition(middle);
    addChild(BtnTreeName);
    return initMessage(kind);
}

bool RetryButton::initMessage(RETRY_MESSAGE kind) {
    BtnMessage = TapSprite::createWithSpriteFrameName(captionUp(kind), captionDown(kind));
    const eng::Size size = getContentSize();
    BtnMessage->setPosition(size.width / 2, size.height / 2);
    addChild(BtnMessage);
    return true;
}

void RetryButton::setCallBack(std::function<void()> beforeLeaving) {
    // The function is copied into the handler because the tap comes after this call has returned.
    // An empty one is accepted; onTap tests it before the call.
    BtnBack->setEndedCallback([this, beforeLeaving](eng::Node*) { onTap(beforeLeaving); });
}

void RetryButton::onTap(const std::function<void()>& beforeLeaving) {
    if (beforeLeaving) beforeLeaving();
    playEffect("vo_go_to_challenge.mp3");
    eng::Director::getInstance()->purgeCachedData();
    // Stage numbers in the frame names are one higher than what openChallenge is given: the button
    // for stage 3 passes 2.
    openChallenge(iStageNumber - 1);
}
