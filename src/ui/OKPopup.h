// A message window with one OK button: OK runs the caller's callback and
// removes the window. Callers build it early, switch it off with
// setModal(false) and hide it, then reveal it with setVisible(true) and
// setModal(true). Until setModal is called it swallows every touch while its
// OK button does not respond.
#pragma once

#include <functional>
#include <string>

#include "engine/input/TouchListener.h"
#include "ui/TapSprite.h"

class OKPopup : public eng::Node {
public:
    static constexpr const char* kWindow = "popup_window.png";
    static constexpr eng::Color4B kDim{0, 0, 0, 127};
    static constexpr eng::Color3B kTextColour{84, 56, 40};

    // `onOk` must be set.
    static eng::Ptr<OKPopup> create(const std::string& text, int fontSize, std::function<void()> onOk);
    bool init(const std::string& text, int fontSize, std::function<void()> onOk);

    // Modal: touches are swallowed and OK responds; otherwise neither.
    void setModal(bool modal);
    // A further line of text in the middle of the window.
    void addText(const std::string& text);

    TapSprite* getOkButton() const { return okButton.get(); }

private:
    eng::Ptr<eng::TouchListener> touchListener;
    eng::Ptr<TapSprite> okButton;
};
