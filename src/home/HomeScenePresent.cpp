// The present visit: the character with its gift box while a present is
// pending, the offer to watch a video for it, and the window of each outcome.
// A video watched to the end pays the present; declining it, no video, a
// video that does not start in time, or one closed early drops it.
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "engine/render/Sprite.h"
#include "home/HomeScene.h"
#include "home/TepoGPopup.h"
#include "home/TepoGSprite.h"
#include "ui/RewardVideoWait.h"
#include "ui/ViewPoint.h"

namespace {
constexpr const char* kNoVideoText = "動画が取得できませんでした。";
constexpr const char* kInterruptedText = "動画再生を中断しました";
constexpr int kFailureFontSize = 24, kPresentFontSize = 42;

}  // namespace

void HomeScene::addTepoG() {
    TepogFlg = false;
    TepoG = nullptr;
    GameData* data = GameData::getInstance();
    const int state = data->isPresent();
    if (state != TEPO_G_WALK && state != TEPO_G_STAY) return;

    TepoG = TepoGSprite::create();
    TepoG->setObjectPosition(ViewPoint::bottom(190, 580));
    if (state == TEPO_G_WALK) {
        TepoG->startFrameAnmWalk();
        // Later visits find the character already waiting.
        data->setPresentFlag(TEPO_G_STAY);
    } else {
        TepoG->startFrameAnmStay();
    }
    addChild(TepoG, kZPresent);
    TepogFlg = true;

    failPopupFlg = false;
    ErrorPopup = addResultWindow(kNoVideoText, kFailureFontSize, [this] { dropPresentAfterFailure(); });
    endPopupFlg = false;
    EndPopup = addResultWindow("", kPresentFontSize, [this] { payPresent(); });
    auto got = eng::Sprite::createWithSpriteFrameName("message_present_get.png");
    got->setPosition(ViewPoint::center(0, 50));
    EndPopup->addChild(got);
    NumPresent = Number::create(0, "ui_num.png", 23, 34, 48);
    NumPresent->setPosition(ViewPoint::center(2, 49));
    NumPresent->setAligned({0.5f, 0.5f});
    EndPopup->addChild(NumPresent);
    ClosePopup = addResultWindow(kInterruptedText, kFailureFontSize, [this] { dropPresentAfterFailure(); });

    // The wait preloads a video and registers this screen's answers with the
    // bridge, in place of what an earlier screen left there.
    rewardWait = RewardVideoWait::create([this](RewardVideoWait::Outcome outcome) {
        switch (outcome) {
            case RewardVideoWait::Outcome::Unavailable:
            case RewardVideoWait::Outcome::TimedOut:
                showWindow(ErrorPopup.get());
                failPopupFlg = true;
                break;
            case RewardVideoWait::Outcome::Interrupted:
                showWindow(ClosePopup.get());
                failPopupFlg = true;
                break;
            case RewardVideoWait::Outcome::Earned:
                NumPresent->setNum(GameData::getInstance()->getPresentCoin());
                showWindow(EndPopup.get());
                endPopupFlg = true;
                break;
        }
    });
    addChild(rewardWait);
    rewardWait->install();

    TepoG->getGiftButton()->setEndedCallback([this](eng::Node*) { openPresentOffer(); });
}

eng::Ptr<OKPopup> HomeScene::addResultWindow(const std::string& text, int fontSize, std::function<void()> onOk) {
    auto window = OKPopup::create(text, fontSize, std::move(onOk));
    addChild(window, kZWindows);
    window->setVisible(false);
    window->setModal(false);
    return window;
}

void HomeScene::showWindow(OKPopup* window) {
    if (!window) return;
    window->setModal(true);
    window->setVisible(true);
}

void HomeScene::openPresentOffer() {
    addChild(TepoGPopup::create([this] { watchPresentVideo(); }, [this] { declinePresent(); }), kZWindows);
}

void HomeScene::watchPresentVideo() {
    BgmPlayer::getInstance()->playSeIfOn("button.mp3");
    rewardWait->request(*this);
}

void HomeScene::declinePresent() {
    BgmPlayer::getInstance()->playSeIfOn("cancel.mp3");
    if (TepoG) TepoG->removeFromParent();
    TepoG = nullptr;
    GameData::getInstance()->initPresent();
}

void HomeScene::dropPresentAfterFailure() {
    // Only after a video outcome: an OK with nothing before it just closes.
    if (!failPopupFlg) return;
    failPopupFlg = false;
    if (TepoG) TepoG->removeFromParent();
    TepoG = nullptr;
    GameData::getInstance()->initPresent();
}

void HomeScene::payPresent() {
    if (!endPopupFlg) return;
    endPopupFlg = false;
    if (TepoG) {
        TepoG->present();
        TepoG->removeFromParent();
    }
    TepoG = nullptr;
}
