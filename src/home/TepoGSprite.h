// The visitor who brings a coin present home after enough failed
// challenges: an old sheep carrying a gift box. It walks in from the right
// on its first visit and stands waiting on later ones; the home scene makes
// the box tappable (it offers the present for a reward video) and calls
// present() once the player has earned it.
#pragma once

#include "engine/scene/Node.h"
#include "ui/TapSprite.h"

class TepoGSprite : public eng::Node {
public:
    static constexpr float kWalkInFrom = 300, kWalkInTime = 3;

    static eng::Ptr<TepoGSprite> create() { return eng::create<TepoGSprite>(); }
    bool init() override;

    // Places the character and its box; the node's own position is the end of the walk-in.
    void setObjectPosition(eng::Vec2 position);
    void startFrameAnmWalk();
    void startFrameAnmStay();
    // Pays the present into the coins held, hides the character and clears the present.
    void present();
    eng::Size getObjectSize() const;

    // The gift box; the home scene sets its ended callback.
    TapSprite* getGiftButton() const { return giftButton; }
    TapSprite* getCharacterSprite() const { return characterSprite; }
    eng::Node* getContainerNode() const { return containerNode; }

private:
    TapSprite* giftButton = nullptr;
    eng::Node* containerNode = nullptr;
    TapSprite* characterSprite = nullptr;
};
