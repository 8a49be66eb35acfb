// Tufts of wool that fly off the sheep in its colour when it falls into the
// hole and jumps out. A tuft flies on a parabola of its own; a burst throws
// four tufts 0.2 s apart and goes, with them, 5 s after the last.
#pragma once

#include "engine/scene/Node.h"
#include "ui/WoolTuft.h"

class ChallengeWool : public WoolTuft {
public:
    // Type 1 to 3 picks the picture; the tuft moves at once.
    static eng::Ptr<ChallengeWool> create(int type, eng::Color3B colour, eng::Vec2 velocity);
};

class ChallengeWoolAnime : public eng::Node {
public:
    static constexpr float kDefaultScale = 1.5f;

    static eng::Ptr<ChallengeWoolAnime> create(eng::Color3B colour);
    static eng::Ptr<ChallengeWoolAnime> create(eng::Color3B colour, float scale);
    bool init(eng::Color3B colour, float scale);
};
