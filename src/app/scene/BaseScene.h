// The root layer of every scene of the game. It lays the common side banner
// over the scene: a frame centred on the design area that covers the margins
// of screens wider or taller than the game, above every node the scene adds
// below z order 255. Some scenes also take a background picture under it.
#pragma once

#include "engine/scene/Layer.h"

class BaseScene : public eng::Layer {
public:
    static constexpr const char* kSideBanner = "common_side_banner.png";
    static constexpr int kSideBannerZOrder = 255;
    // The device's back key, as a key-release handler receives it.
    static constexpr int kBackKey = 27;

    // The layer, then the side banner; false only when the layer fails.
    bool init() override;
    // A key listener would call this; no scene turns one on, so the back key
    // has no effect.
    virtual void onKeyReleased(int keyCode);
    // What the back key does in this scene.
    virtual void back() = 0;

    // init(), then a background picture file at the centre under the banner.
    bool initBack(const char* file);
    // init(), then a background from a frame of a loaded sheet.
    bool initBackWithSpriteFrameName(const char* name);
};
