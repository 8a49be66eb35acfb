// The full-screen message before the true ending: one picture on black that
// waits two seconds (a tap cuts the wait short) and then fades into the true
// ending. It records no previous scene, so the true ending sees who opened it.
#pragma once

#include "app/scene/BaseScene.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class MessageScene : public BaseScene {
public:
    enum EnumMessage { MESSAGE_COMPLETE = 0 };
    static constexpr float kFadeInTime = 1;
    static constexpr float kWait = 2;
    static constexpr float kFadeOutTime = 1;
    static constexpr float kToTrueEnding = 5;

    static eng::Ptr<eng::Scene> createScene(int kind);
    static eng::Ptr<MessageScene> create(int kind) { return eng::create<MessageScene>(kind); }
    bool init(int kind);
    void onEnterTransitionDidFinish() override;
    virtual bool onTouchBegan(const eng::Touch& touch);
    void back() override;

    virtual EnumMessage getMessageType() const { return messageType; }
    virtual eng::Sprite* getSpriteMessage() const { return spriteMessage.get(); }
    bool hasAdvanced() const { return advanced; }

private:
    void advance();

    EnumMessage messageType = MESSAGE_COMPLETE;
    eng::Ptr<eng::Sprite> spriteMessage;
    bool listening = false;
    bool advanced = false;
};
