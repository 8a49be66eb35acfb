// The prompt in the middle of the screen while the sheep holds on at the
// hole's edge: a pulsing word and a hand that blinks above and below it,
// asking for quick taps. Its animations run from creation, also while the
// challenge keeps it hidden.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

class HoldonMessage : public eng::Node {
public:
    static eng::Ptr<HoldonMessage> create() { return eng::create<HoldonMessage>(); }
    bool init() override;

    eng::Sprite* getWord() const { return word; }
    eng::Sprite* getHand() const { return hand; }

private:
    eng::Sprite* word = nullptr;  // in the holder node, a child of the prompt
    eng::Sprite* hand = nullptr;
};
