// The windows that the challenge opens over the stage: the pause window
// (continue or return home), the offer of the final attack (watch a video or
// decline) and the droplet window shown when the tree's droplet has been
// taken. Each shows its pictures at fixed places of the design area, runs the
// caller's callbacks from its buttons and removes itself; none of them reads
// or writes the game, plays a sound or pauses anything.
#pragma once

#include <functional>

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "ui/TapSprite.h"

// Blocks every touch beneath it. A button press removes the window first,
// then runs the callback once.
class PausePopup : public eng::Node {
public:
    static eng::Ptr<PausePopup> create(std::function<void()> onContinue, std::function<void()> onReturn);
    bool init(std::function<void()> onContinue, std::function<void()> onReturn);

    TapSprite* getContinueButton() const { return continueButton; }
    TapSprite* getReturnButton() const { return returnButton; }

private:
    TapSprite* continueButton = nullptr;  // children of the window
    TapSprite* returnButton = nullptr;
};

// Takes no touch of its own: a tap beside its buttons reaches the challenge.
// A button press removes the window first, then runs the callback once.
class FinalPopup : public eng::Node {
public:
    static eng::Ptr<FinalPopup> create(std::function<void()> onGet, std::function<void()> onNoGet);
    bool init(std::function<void()> onGet, std::function<void()> onNoGet);

    TapSprite* getGetButton() const { return getButton; }
    TapSprite* getNoGetButton() const { return noGetButton; }

private:
    TapSprite* getButton = nullptr;  // children of the window
    TapSprite* noGetButton = nullptr;
};

// Slides down with the droplet, then fades its frame in; the OK button takes
// touches only once it is fully shown (3.5 s after creation). OK runs onOk
// once, then the window fades out and goes 0.5 s later. Blocks every touch
// beneath it.
class StageClearPopup : public eng::Node {
public:
    static constexpr float kSlideTime = 2.0f, kFadeDelay = 0.5f, kFadeInTime = 1.0f;
    static constexpr float kFadeOutTime = 0.5f;

    // The window takes `reward` as its child.
    static eng::Ptr<StageClearPopup> create(eng::Ptr<eng::Sprite> reward, std::function<void()> onOk);
    bool init(eng::Ptr<eng::Sprite> reward, std::function<void()> onOk);
    // Makes the OK button touchable once it has faded in.
    void update(float dt) override;
    virtual TapSprite* getSpButton() const { return spButton; }

private:
    TapSprite* spButton = nullptr;  // child of the window
};
