// The home screen's way straight into a challenge: the stage that has just
// opened, or else the stage played last. Three pressed-together layers: the
// stage's picture, its tree's name plate and a caption saying which (first
// stage, retry, next stage). A tap fades into that stage's challenge.
#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "ui/TapSprite.h"

enum RETRY_MESSAGE {
    RETRY_MESSAGE_FIRST = 0,  // no stage played yet
    RETRY_MESSAGE_RETRY = 1,  // the last stage again
    RETRY_MESSAGE_NEXT = 2,   // a new stage has appeared
};

class RetryButton : public eng::Node {
public:
    static eng::Ptr<RetryButton> create(RETRY_MESSAGE kind, int stageNumber);
    bool initSprite(RETRY_MESSAGE kind, int stageNumber);
    bool initMessage(RETRY_MESSAGE kind);
    // `beforeLeaving` runs first when the button is tapped.
    void setCallBack(std::function<void()> beforeLeaving);

    // The caption frames of a kind, normal then pressed.
    static const char* captionUp(RETRY_MESSAGE kind);
    static const char* captionDown(RETRY_MESSAGE kind);

    virtual TapSprite* getBtnBack() const { return BtnBack.get(); }
    virtual TapSprite* getBtnTreeName() const { return BtnTreeName.get(); }
    virtual TapSprite* getBtnMessage() const { return BtnMessage.get(); }
    virtual int getiStageNumber() const { return iStageNumber; }

private:
    void onTap(const std::function<void()>& beforeLeaving);

    eng::Ptr<TapSprite> BtnBack;
    eng::Ptr<TapSprite> BtnTreeName;
    eng::Ptr<TapSprite> BtnMessage;
    int iStageNumber = 0;
};
