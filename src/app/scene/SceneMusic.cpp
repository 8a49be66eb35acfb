/*
 * Decides, from the sound setting and the scene being left, whether a track runs on or starts
 * again from the top.
 */
#include "app/scene/SceneMusic.h"

#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"

namespace scenemusic {

void restartMusicIfSoundOn(const std::string& file) {
    if (!GameData::getInstance()->isSoundOn()) return;
    BgmPlayer* player = BgmPlayer::getInstance();
    player->stopBgm();
    player->playBgm(file, true);
    // BgmPlayer::playSeIfOn reads this flag, so from here on effects are heard as well.
    player->setSoundOn(true);
}

bool menuMusicContinuesAfter(SCENE_ENUM previous) {
    switch (previous) {
        case SCENE_HOME:
        case SCENE_SELECT:
        case SCENE_DETAIL:
        case SCENE_UNUSED_7:
        case SCENE_CONFIG: return true;
        default: return false;
    }
}

void arriveWithMenuMusic(SCENE_ENUM previous) {
    if (!menuMusicContinuesAfter(previous)) restartMusicIfSoundOn(kMenuMusic);
}

}  // namespace scenemusic
