// The terms agreement of the first run: a window on a dim that holds back
// every touch from the opening below it, with a button that opens the terms
// page outside the game and an agree button that closes the window and then
// runs the caller's callback.
#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "ui/TapSprite.h"

class AgreementPopup : public eng::Node {
public:
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kShrinkTime = 0.5f;
    static constexpr float kCloseWait = 0.5f;
    // After a page has opened the terms button rests this long.
    static constexpr float kTermsRest = 3;

    static eng::Ptr<AgreementPopup> create(std::function<void()> callback);
    bool init(std::function<void()> callback);

    // Grows the window in, then makes both buttons touchable.
    void show();
    // Shrinks the window away, then runs the callback and leaves the parent.
    void hide(std::function<void()> callback);

    virtual eng::Sprite* getSpWindow() const { return spWindow.get(); }
    virtual TapSprite* getBtnTerms() const { return btnTerms.get(); }
    virtual TapSprite* getBtnAgree() const { return btnAgree.get(); }

private:
    void openTerms();

    eng::Ptr<eng::Sprite> spWindow;
    eng::Ptr<TapSprite> btnTerms;
    eng::Ptr<TapSprite> btnAgree;
};
