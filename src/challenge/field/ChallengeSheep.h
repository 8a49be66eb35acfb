// The player's sheep on a challenge stage and on the result screen. It
// carries its flip-book animations and the charge gauge above it, and offers
// one operation per moment of a challenge: each picks an animation, moves
// the sheep along its ground line with engine actions, shows, hides or
// resets the gauge, and returns a duration in seconds that the caller uses
// as the delay of its next step.
#pragma once

#include "challenge/field/PowerGauge.h"
#include "challenge/field/SheepAnimation.h"
#include "engine/scene/Node.h"

class ChallengeSheep : public eng::Node {
public:
    // Once pushed back this far, the sheep can no longer be kept from falling.
    static constexpr float kLostAt = -1700;

    static eng::Ptr<ChallengeSheep> create(int str, int phy, int fig);
    bool init(int str, int phy, int fig);

    // Places the sheep and remembers the point: its y is the ground line of
    // every later motion. The engine's moves go through the node's own
    // setter and leave the remembered point alone.
    void setPosition(const eng::Vec2& p);
    eng::Vec2 getBasePosition() const { return basePosition; }

    virtual PowerGauge* getGauge() const { return gauge; }
    virtual void setGauge(PowerGauge* g) { gauge = g; }
    virtual bool getActivatableFlg() const { return activatableFlg; }
    virtual void setActivatableFlg(bool on) { activatableFlg = on; }

    void shortCutToReady();
    float anmWalk();
    float anmWalk1();
    float anmWalkResult();
    float anmPurr();
    float anmReady();
    float anmCharge1(float speed);
    float anmCharge2(float speed);
    float anmCharge3(float speed);
    float anmCharge4(float speed);
    float anmChargeRestart();
    float anmTail1();
    float anmTail2();
    float anmTail3();
    float anmTail4();
    float anmRun();
    float anmShock();
    float anmBackToStartPos();
    float anmLook();
    float anmBound();
    float anmHoldon1();
    float anmHoldon2();
    float anmStop();
    float anmHoldonGetItem();
    float anmFall();
    float anmJump();
    float anmCwalk();
    float anmCut();
    float anmRestart();
    float anmDown();
    float initPosFairamAttack(float duration);

    void update(float dt) override;

    ChallengeSheepAnimeList* getAnimeList() const { return animeList; }
    SHEEP_FAR getFar() const { return far; }

private:
    enum class Gauge { hide, show, resetAndShow, resetAndHide, keep };
    void pose(SHEEP_ANIME anime, Gauge gauge);
    void moveAlong(float duration, float x);
    eng::Vec2 ground(float x) const { return {x, basePosition.y}; }

    ChallengeSheepAnimeList* animeList = nullptr;  // children of the sheep
    eng::Vec2 basePosition{0, 0};
    SHEEP_FAR far = SHEEP_FAR_T;
    PowerGauge* gauge = nullptr;
    bool activatableFlg = false;
};
