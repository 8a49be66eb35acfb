// The strip across the top of the challenge screen: the player's coins, the
// sheep's stamina gauge on the left and the tree's on the right (each with a
// name below it), the count of items collected in the run, a camera button
// that saves a screenshot and a pause button that asks the challenge to open
// its pause window. The gauges and the counter read the run state in their
// own per-frame update and move one step toward it, so the challenge only
// changes the run state and never pushes values into them.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Menu.h"
#include "ui/Number.h"

// What the header's two gauges share: the value they follow, the bar, and
// the count the bar shows. The sheep's bar is mirrored so that it empties
// toward the middle of the screen.
class HeaderGauge : public eng::Node {
public:
    virtual int getValue() const { return value; }
    virtual void setValue(int v) { value = v; }

    // Stops following the run and draws the given fraction of the bar.
    void setGauge(float fraction);

    eng::Sprite* getBar() const { return bar; }
    int getShown() const { return shown; }

protected:
    explicit HeaderGauge(float mirror) : mirror(mirror) {}
    // The frame, bar and outline, and the icon; the gauge takes the frame's size.
    void addPictures(const std::string& icon, eng::Vec2 iconAnchor);
    // Draws the fraction; a gauge with anything left never looks empty.
    void drawBar(float fraction, bool anythingLeft);

    int value = 0;
    eng::Sprite* bar = nullptr;  // child of the gauge
    int shown = 0;
    const float mirror;
};

// The sheep's stamina. It first fills from empty to full in 100 frames, then
// follows the run's stamina one unit a frame.
class StaminaGauge : public HeaderGauge {
public:
    static constexpr int kFillFrames = 100;

    StaminaGauge() : HeaderGauge(-1) {}
    static eng::Ptr<StaminaGauge> create() { return eng::create<StaminaGauge>(); }
    void update(float dt) override;
    bool init() override;

private:
    int phase = 0;  // 0 filling in (shown counts the frames), 1 following the stamina
};

// The tree's life. It fills from empty one unit a frame up to the tree's
// life and then follows it.
class EnemyStaminaGauge : public HeaderGauge {
public:
    EnemyStaminaGauge() : HeaderGauge(1) {}
    static eng::Ptr<EnemyStaminaGauge> create() { return eng::create<EnemyStaminaGauge>(); }
    void update(float dt) override;
    bool init() override;
};

// The bag and the number of items collected in the run; a new count is
// reached in a few frames, a third of the way at a time.
class ItemCounter : public eng::Node {
public:
    static eng::Ptr<ItemCounter> create() { return eng::create<ItemCounter>(); }
    void update(float dt) override;
    bool init() override;
    virtual int getValue() const { return value; }
    virtual void setValue(int v) { value = v; }

    int getShown() const { return shown; }
    eng::Sprite* getBag() const { return bag; }
    Number* getNumber() const { return number; }

private:
    int value = 0;
    int shown = 0;
    eng::Sprite* bag = nullptr;  // children of the counter
    int count = 0;
    Number* number = nullptr;
};

class HeaderGame : public eng::Node {
public:
    static constexpr float kWidth = 640, kHeight = 80;
    // After a screenshot the camera button rests this long.
    static constexpr float kCameraRest = 5;

    static eng::Ptr<HeaderGame> create() { return eng::create<HeaderGame>(); }
    bool init() override;

    // The challenge's tutorials frame their spotlights around these.
    virtual StaminaGauge* getPlayerGauge() const { return playerGauge; }
    virtual void setPlayerGauge(StaminaGauge* gauge) { playerGauge = gauge; }
    virtual eng::Label* getLabelTepo() const { return labelTepo; }
    virtual void setLabelTepo(eng::Label* label) { labelTepo = label; }
    virtual EnemyStaminaGauge* getEnemyGauge() const { return enemyGauge; }
    virtual void setEnemyGauge(EnemyStaminaGauge* gauge) { enemyGauge = gauge; }
    virtual eng::Label* getLabelTree() const { return labelTree; }
    virtual void setLabelTree(eng::Label* label) { labelTree = label; }
    virtual ItemCounter* getItemBag() const { return itemBag; }
    virtual void setItemBag(ItemCounter* counter) { itemBag = counter; }
    // True for a while after a screenshot.
    virtual bool getIsCamera() const { return isCamera; }

    // Saves a screenshot unless the camera is resting.
    void cameraCallback(eng::MenuItem* sender);
    // Asks the challenge to open its pause window.
    void pauseCallback(eng::MenuItem* sender);

    eng::MenuItem* getCameraItem() const { return cameraItem; }
    eng::MenuItem* getPauseItem() const { return pauseItem; }
    Number* getCoinNumber() const { return coinNumber; }

private:
    StaminaGauge* playerGauge = nullptr;  // every pointer here is a child of the header
    eng::Label* labelTepo = nullptr;
    EnemyStaminaGauge* enemyGauge = nullptr;
    eng::Label* labelTree = nullptr;
    ItemCounter* itemBag = nullptr;
    bool isCamera = false;
    eng::MenuItem* cameraItem = nullptr;
    eng::MenuItem* pauseItem = nullptr;
    Number* coinNumber = nullptr;
};
