// A short black message on the plain window over the usual dim. A touch runs
// the began callback when it goes down and the ended callback when it lifts
// (both after the touch handling); the lift also removes the message unless
// setTouchHide(false) was called.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

class PopupMessage : public eng::Node {
public:
    static constexpr float kFontSize = 32;
    static constexpr float kTextWidth = 490;

    static eng::Ptr<PopupMessage> create(const std::string& text);
    bool init(const std::string& text);

    void setBeganCallback(std::function<void(eng::Node*)> callback) { beganCallback = std::move(callback); }
    void setEndedCallback(std::function<void(eng::Node*)> callback) { endedCallback = std::move(callback); }
    void setTouchHide(bool on) { touchHide = on; }

private:
    std::function<void(eng::Node*)> beganCallback;
    std::function<void(eng::Node*)> endedCallback;
    bool touchHide = true;
};
