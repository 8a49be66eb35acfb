/*
 * Shows one centred picture, fades it in, and only then starts listening for taps and counting the
 * wait. A tap and the end of the wait both lead to advance(), which lets just one of them through
 * to the true ending. The listening flag guards the setup and the advanced flag guards the exit.
 */
#include "scenes/story/MessageScene.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "scenes/SceneKit.h"
#include "ui/Routes.h"

eng::Ptr<eng::Scene> MessageScene::createScene(int kind) { return scenekit::sceneOf<MessageScene>(kind); }

bool MessageScene::init(int kind) {
    // No side banner and no background: the picture stands on black.
    if (!eng::Layer::init()) return false;
    (void)kind;  // one kind of message so far
    messageType = MESSAGE_COMPLETE;
    spriteMessage = eng::Sprite::create("message_complete.png");
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    spriteMessage->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(spriteMessage);
    return true;
}

void MessageScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    // Once the listener is in place, a repeated enter must neither add another nor restart the
    // wait.
    if (listening) return;
    spriteMessage->runAction(
        eng::sequence(eng::fadeIn(kFadeInTime), eng::call([this] {
                          listening = true;
                          auto listener = eng::TouchListener::create();
                          listener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
                          addTouchListener(listener);
                          spriteMessage->runAction(eng::sequence(eng::delay(kWait), eng::call([this] { advance(); })));
                      })));
}

bool MessageScene::onTouchBegan(const eng::Touch&) {
    advance();
    return true;
}

void MessageScene::advance() {
    // Only the first advance counts; the transition then holds every touch back.
    if (advanced) return;
    advanced = true;
    // The pending wait runs on this same sprite, so it is dropped here. This has to come before
    // the fade-out, which would otherwise be stopped with it.
    spriteMessage->stopAllActions();
    spriteMessage->runAction(eng::fadeOut(kFadeOutTime));
    openTrueEnding(eng::Transition::fade(kToTrueEnding));
}

void MessageScene::back() { eng::Director::getInstance()->end(); }
