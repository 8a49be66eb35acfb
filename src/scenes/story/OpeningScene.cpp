/*
 * Builds the scroll empty, adds the two text pages and then the skip button, and either starts at
 * once or waits for the agreement. Both ways restart the music and then schedule the scroll. The
 * end of the scroll and the skip button both finish in leave().
 */
#include "scenes/story/OpeningScene.h"

#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/scene/Director.h"
#include "scenes/SceneKit.h"
#include "scenes/story/AgreementPopup.h"
#include "ui/Routes.h"

eng::Ptr<eng::Scene> OpeningScene::createScene() { return scenekit::sceneOf<OpeningScene>(); }

bool OpeningScene::init() {
    if (!BaseScene::init()) return false;
    buildScroll("back_opening.png", {});
    addPrologue();
    addSkipButton();
    // Until the player agrees, the skip button is hidden and the scroll is not scheduled, so the
    // story cannot pass behind the popup.
    if (!GameData::getInstance()->getProgress(PROGRESS_OPENING)) {
        skipButton->setVisible(false);
        auto popup = AgreementPopup::create([this] { agreed(); });
        addChild(popup);
        popup->show();
    } else {
        scenekit::restartMusicIfSoundOn("opening.mp3");
        startScroll();
    }
    return true;
}

void OpeningScene::addPrologue() { addPages({"opening_txt_1.png", "opening_txt_2.png"}); }

void OpeningScene::agreed() {
    GameData::getInstance()->setProgress(PROGRESS_OPENING, true);
    skipButton->setVisible(true);
    scenekit::restartMusicIfSoundOn("opening.mp3");
    startScroll();
}

void OpeningScene::leave() {
    PlayData* play = PlayData::getInstance();
    // Must be read before the next line overwrites the previous scene.
    const bool replay = play->getPrevScene() == SCENE_CONFIG;
    play->setPrevScene(SCENE_OPENING);
    if (replay)
        openConfig(eng::Transition::fade(kLeaveFade));
    else
        openTitle(eng::Transition::fade(kLeaveFade));
    scenekit::purgeCaches();
}

void OpeningScene::back() { eng::Director::getInstance()->end(); }
