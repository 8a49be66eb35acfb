// The rare characters of the ten stages. Nine share one pattern (an idle and
// an action loop, a peek out from behind the tree, a fall onto the ground in
// front of it, a take that hops once and runs off) and state only their own
// numbers and the middle of their take; the characters of stages 2, 5 and 6
// have takes or falls of their own, and the last stage's character never
// hides: it bobs in place, changes faces with the tree and climbs back up.
#pragma once

#include <array>

#include "challenge/field/Rare.h"
#include "engine/actions/Actions.h"

// What tells one pattern character from another.
struct RareLook {
    bool idleShownAtStart = true;
    eng::Vec2 appearFrom{0, -100};  // where the peek starts and ends, from home
    eng::Vec2 peekTo{-160, 0};      // where it peeks out to, from home
    bool showsAtCall = false;       // else shown by the peek's second step
    bool runsLeft = false;          // the take runs left, and the fall shows its pose late
    // The take's motion between the hop in place and the last step, from the
    // point p where it was touched.
    eng::ActionPtr (*takeMiddle)(eng::Vec2 p) = nullptr;
};

class PatternRare : public Rare {
public:
    bool init() override;
    void anmAppear() override;
    void anmFall() override;
    void anmGet(eng::Vec2 touch) override;

protected:
    explicit PatternRare(const RareLook& look) : look(look) {}
    // The hit test and the start every take shares; false on a miss.
    bool beginTake(eng::Vec2 touch);
    // Shows the character before its take (or its peek).
    virtual void showForTake();
    virtual void showForAppear();
    // The take's last step: the character goes and is out of play.
    eng::ActionPtr endTake();
    // The column a fall drops into, from -250 to 249 points beside home.
    static float fallColumn();

    RareLook look;
};

class Rare1 : public PatternRare {
public:
    Rare1();
    static eng::Ptr<Rare1> create() { return eng::create<Rare1>(); }
};
// Flies up, shakes in the air, drops and runs off to the right; its home
// follows the shaking.
class Rare2 : public PatternRare {
public:
    Rare2();
    static eng::Ptr<Rare2> create() { return eng::create<Rare2>(); }
    void anmGet(eng::Vec2 touch) override;
    void spriteReplace(eng::Sprite* sprite, const std::string& frameName);
};
class Rare3 : public PatternRare {
public:
    Rare3();
    static eng::Ptr<Rare3> create() { return eng::create<Rare3>(); }
};
class Rare4 : public PatternRare {
public:
    Rare4();
    static eng::Ptr<Rare4> create() { return eng::create<Rare4>(); }
};
// Runs right, then takes off and flies away up to the left.
class Rare5 : public PatternRare {
public:
    Rare5();
    static eng::Ptr<Rare5> create() { return eng::create<Rare5>(); }
    void anmGet(eng::Vec2 touch) override;
};
// Three brothers fall together and squash on landing.
class Rare6 : public PatternRare {
public:
    Rare6();
    static eng::Ptr<Rare6> create() { return eng::create<Rare6>(); }
    bool init() override;
    void anmFall() override;
    void brotherAnimation() {}
    const std::array<eng::Sprite*, 3>& getBrothers() const { return brothers; }

protected:
    void showForTake() override;
    void showForAppear() override;

private:
    std::array<eng::Sprite*, 3> brothers{};
};
class Rare7 : public PatternRare {
public:
    Rare7();
    static eng::Ptr<Rare7> create() { return eng::create<Rare7>(); }
};
class Rare8 : public PatternRare {
public:
    Rare8();
    static eng::Ptr<Rare8> create() { return eng::create<Rare8>(); }
};
class Rare9 : public PatternRare {
public:
    Rare9();
    static eng::Ptr<Rare9> create() { return eng::create<Rare9>(); }
};

class Rare10 : public Rare {
public:
    static eng::Ptr<Rare10> create() { return eng::create<Rare10>(); }
    bool init() override;
    void anmAppear() override;
    void anmFall() override;
    void anmGet(eng::Vec2 touch) override;
    void setFaceRare(int face, float frameDelay) override;
    void anmNormal();
    void setMoving();
};
