// A modal window around a picture the caller supplies (a tutorial page, a
// sort window) on a dimmed screen. It grows in with a bounce when shown,
// fades out and goes when hidden, swallows every touch while it exists, can
// close itself on any tap and can pause the game loop while it is up. The
// caller's own children of the popup (buttons) still get their touches first.
#pragma once

#include "engine/input/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

class Popup : public eng::Layer {
public:
    static constexpr float kShowTime = 0.2f;
    static constexpr float kPauseDelay = 0.25f;
    static constexpr float kHideTime = 0.1f;
    static constexpr eng::Color4B kDim{0, 0, 0, 127};

    // `window` must not have a parent yet. Null if the layer cannot be made.
    static eng::Ptr<Popup> createWhithSprite(eng::Ptr<eng::Sprite> window, eng::Color4B dim);
    // The plain window "window.png" on the usual dim.
    static eng::Ptr<Popup> create();

    bool init() override;
    virtual bool initWhithSprite(eng::Ptr<eng::Sprite> window, eng::Color4B dim);

    // Visible, and the window bounces in; pauses the loop afterwards when asked.
    void show();
    // Fades everything out, then leaves the parent.
    void hide();

    virtual bool getHideByTouchFlg() const { return hideByTouchFlg; }
    virtual void setHideByTouchFlg(bool on) { hideByTouchFlg = on; }
    virtual bool getPauseByShowFlg() const { return pauseByShowFlg; }
    virtual void setPauseByShowFlg(bool on) { pauseByShowFlg = on; }

    // Lowers the scale the window reaches so that it fits within `limit`.
    void shortenPopupSize(eng::Size limit);
    void shortenPopupSize(float scale);
    // A point on the full-size window, moved to where it lies on the shrunk one.
    eng::Vec2 getLocationOnWindow(eng::Vec2 point) const;

    eng::LayerColor* getBlindLayer() const { return blindLayer.get(); }
    eng::Sprite* getWindowSprite() const { return windowSprite.get(); }

    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // Device keys do not reach the popup.
    virtual void onKeyReleased(int) {}

private:
    void applyShrink();

    eng::Ptr<eng::LayerColor> blindLayer;
    eng::Ptr<eng::Sprite> windowSprite;
    Popup* popupLayer = nullptr;
    float popupScaleX = 1;
    float popupScaleY = 1;
    bool hideByTouchFlg = false;
    bool pauseByShowFlg = false;
};
