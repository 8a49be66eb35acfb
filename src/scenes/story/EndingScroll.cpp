/*
 * Plays either closing story from an EndingKind table through the scroll inherited from
 * StoryScroll. The previous scene in the play state tells a replay from a first showing; it must
 * stay SCENE_CONFIG from initWithKind until leave, which checks it again.
 */
#include "scenes/story/EndingScroll.h"

#include "data/GameData.h"
#include "data/PlayData.h"
#include "scenes/SceneKit.h"
#include "ui/Routes.h"

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const EndingKind& EndingScroll::ending() {
    static const EndingKind kind{"back_ending.png",
                                 {"ending_txt_1.png", "ending_txt_2.png", "ending_txt_3.png", "ending_txt_4.png"},
                                 {PROGRESS_ENDING},
                                 SCENE_ENDING};
    return kind;
}

const EndingKind& EndingScroll::trueEnding() {
    // The true ending counts the ending as seen too.
    static const EndingKind kind{"back_true_ending.png",
                                 {"true_ending_txt_1.png", "true_ending_txt_2.png", "true_ending_txt_3.png"},
                                 {PROGRESS_TRUE_END, PROGRESS_ENDING},
                                 SCENE_TRUE_ENDING};
    return kind;
}

bool EndingScroll::initWithKind(const EndingKind& kind) {
    if (!BaseScene::init()) return false;
    recordedAtEnd = kind.recordedAtEnd;
    scenekit::restartMusicIfSoundOn("ending.mp3");
    buildScroll(kind.background, kind.pages);
    if (PlayData::getInstance()->getPrevScene() == SCENE_CONFIG) addSkipButton();
    GameData* data = GameData::getInstance();
    // The first step decides for the whole list: with PROGRESS_TRUE_END unset, both it and
    // PROGRESS_ENDING are set; otherwise neither is written. The empty check must come first, as
    // front needs an element.
    if (!kind.progress.empty() && !data->getProgress(kind.progress.front()))
        for (PROGRESS_ENUM step : kind.progress) data->setProgress(step, true);
    startScroll();
    return true;
}

void EndingScroll::leave() {
    PlayData* play = PlayData::getInstance();
    // Read before the next line replaces the previous scene.
    const bool replay = play->getPrevScene() == SCENE_CONFIG;
    play->setPrevScene(recordedAtEnd);
    if (replay)
        openConfig(eng::Transition::fade(kLeaveFade));
    else
        openHome(eng::Transition::fade(kLeaveFade));
    scenekit::purgeCaches();
}

// Goes straight to the settings without a replay check, since the skip button exists only in a
// replay.
void EndingScroll::skip() {
    PlayData::getInstance()->setPrevScene(SCENE_OPENING);
    openConfig(eng::Transition::fade(kLeaveFade));
    scenekit::purgeCaches();
}

eng::Ptr<eng::Scene> EndingScene::createScene() { return scenekit::sceneOf<EndingScene>(); }
eng::Ptr<eng::Scene> TrueEndingScene::createScene() { return scenekit::sceneOf<TrueEndingScene>(); }
