/*
 * Asks the shared state before acting: the sound setting is read at each call, and the sprite
 * cache before each load.
 */
#include "ui/WidgetSupport.h"

#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "engine/render/SpriteFrameCache.h"

void playEffect(const std::string& file) {
    if (GameData::getInstance()->isSoundOn()) BgmPlayer::getInstance()->playSe(file, false);
}

void loadCommonSheet() {
    auto& cache = eng::SpriteFrameCache::instance();
    if (!cache.isSheetLoaded("common.plist")) cache.addSpriteFramesWithFile("common.plist", "common.png");
}
