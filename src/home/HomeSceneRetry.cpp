// The retry button into the next or last stage, and the window that
// announces a newly opened stage once.
#include "data/GameData.h"
#include "data/StageData.h"
#include "engine/render/Sprite.h"
#include "home/HomeScene.h"
#include "home/HomeSheep.h"
#include "home/RetryButton.h"
#include "home/TepoGSprite.h"
#include "ui/ViewPoint.h"

void HomeScene::addRetry() {
    GameData* data = GameData::getInstance();
    // The button arrives with the last page of the challenge tutorial.
    if (!data->getProgress(PROGRESS_CHALLENGE_4)) return;

    RETRY_MESSAGE kind = RETRY_MESSAGE_FIRST;
    int stageIndex = 0;
    if (data->isNewStageAppear()) {
        kind = RETRY_MESSAGE_NEXT;
        stageIndex = data->getPrevStage() + 1;
    } else if (data->getPrevStage() != -1) {
        kind = RETRY_MESSAGE_RETRY;
        stageIndex = data->getPrevStage();
    }
    // The table is not range-checked; a stored stage beyond it is read as the last.
    if (stageIndex >= StageData::getSize()) stageIndex = StageData::getSize() - 1;
    auto button = RetryButton::create(kind, StageData::get(stageIndex)->stageNumber);
    button->setPosition(ViewPoint::center(-136, -18));
    addChild(button, kZRetry);
    // Neither the sheep nor the visitor moves on during the fade.
    button->setCallBack([this] {
        if (homeSheep) homeSheep->getSpriteSheep()->stopAllActions();
        if (TepoG) TepoG->stopAllActions();
    });
    guide3rdHomeFromjudge(button.get());
}

void HomeScene::addNewStageAppearFromjudge() {
    GameData* data = GameData::getInstance();
    if (!data->isNewStagePopupView()) return;
    // Announced at most once per new stage.
    data->setNewStagePopupView(false);
    if (data->getClearStage() >= StageData::getSize() - 1) return;

    if (eng::Node* guide = getChildByName(kRetryGuideName)) guide->setVisible(false);
    auto window = OKPopup::create("", 24, [this] {
        if (eng::Node* guide = getChildByName(kRetryGuideName)) guide->setVisible(true);
    });
    window->setModal(true);
    auto picture = eng::Sprite::createWithSpriteFrameName("message_new_challenge.png");
    picture->setPosition(ViewPoint::center(0, 50));
    window->addChild(picture);
    addChild(window, kZWindows);
}
