// The present offer: a window over a dimmed screen asking whether to watch a
// video for the present, with a watch and a decline button. It takes every
// touch while it is up; either button closes it, then runs its answer.
#pragma once

#include <functional>

#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "ui/TapSprite.h"

class TepoGPopup : public eng::Node {
public:
    static constexpr eng::Color4B kDim{0, 0, 0, 127};

    static eng::Ptr<TepoGPopup> create(std::function<void()> onWatch, std::function<void()> onDecline);
    bool init(std::function<void()> onWatch, std::function<void()> onDecline);

    TapSprite* getWatchButton() const { return watchButton.get(); }
    TapSprite* getDeclineButton() const { return declineButton.get(); }

private:
    eng::Ptr<TapSprite> addButton(const char* up, const char* down, eng::Vec2 at, std::function<void()> answer);

    eng::Ptr<TapSprite> watchButton;
    eng::Ptr<TapSprite> declineButton;
    eng::Ptr<eng::TouchListener> touchListener;
};
