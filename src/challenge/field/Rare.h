// The rare character hidden in a stage's tree. It may peek out at the start
// of a turn; the hit of that turn may shake it loose, and it falls in front
// of the tree, where a touch takes it off the field. This base holds what
// every stage's character shares: its home point, its two sprites, its state
// and count of falls, the two random decisions, the return home and the
// arrival picture. Each stage's character supplies its own motions.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

enum RARE_STATE {
    RARE_STATE_HIDDEN = 0,       // in the tree or gone (the last stage's stays shown)
    RARE_STATE_ENCOUNTERED = 1,  // arrived this turn; a hit may shake it loose
    RARE_STATE_FALLING = 2,
    RARE_STATE_LANDED = 3,  // lying on the ground; a touch takes it
    RARE_STATE_TAKEN = 4,   // its take runs
    RARE_STATE_DONE = 5,    // never assigned; read as hidden
};

class Rare : public eng::Node {
public:
    virtual void anmAppear() {}
    // Ends by setting RARE_STATE_LANDED.
    virtual void anmFall() {}
    // The touch is in the coordinates of the scene.
    virtual void anmGet(eng::Vec2) {}
    virtual void setFaceRare(int, float) {}
    virtual RARE_STATE getState() const { return state; }
    virtual void setState(RARE_STATE s) { state = s; }

    // Places the character and remembers the point as its home. The engine's
    // moves go through the node's own setter and leave the home alone.
    void setPosition(const eng::Vec2& p);
    eng::Vec2 getInitPos() const { return initPos; }
    int getEncountCount() const { return encountCount; }

    // At each ready step: does it arrive this turn?
    bool canEncount();
    // After each hit: does it fall now?
    bool fallDecision();
    // Back home, out of play.
    void setInitPos();
    // The arrival picture rises over the character and fades.
    void messagePopup();
    bool anmDecision();

    eng::Sprite* getNormalSprite() const { return normalSprite; }
    eng::Sprite* getActionSprite() const { return actionSprite; }

protected:
    // Whether a touch lies in the 200-point square round the character.
    bool hits(eng::Vec2 touch) const;
    // The stage being played is the last one, whose character never hides.
    static bool onLastStage();

    eng::Vec2 initPos{0, 0};
    eng::Sprite* normalSprite = nullptr;  // children of the character
    eng::Sprite* actionSprite = nullptr;
    RARE_STATE state = RARE_STATE_HIDDEN;
    int encountCount = 0;
};

// A roll of one in `rate` on the outcome random source; a rate below 1 never wins.
bool rollOneIn(int rate);
