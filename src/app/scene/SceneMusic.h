// The music rules that the home screen and the menu screens share.
#pragma once

#include <string>

#include "data/GameEnums.h"

namespace scenemusic {

inline constexpr const char* kMenuMusic = "menu.mp3";

// Stops the music and starts the file looping when the sound setting is on,
// and then marks the sound service on.
void restartMusicIfSoundOn(const std::string& file);

// Whether "menu.mp3" keeps playing after this previous scene: the menu
// screens that play it themselves, and the value 7 that no scene records.
bool menuMusicContinuesAfter(SCENE_ENUM previous);

// On arrival at a menu screen: the menu tune goes on after the screens that
// play it, and is started again after any other while the sound is on.
void arriveWithMenuMusic(SCENE_ENUM previous);

}  // namespace scenemusic
