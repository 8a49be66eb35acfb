// The show of one shearing at home: four wool tufts in the sheep's colour
// fly out 0.2 s apart on ballistic arcs, each turns into a spinning coin
// after 0.7 s, and the coin hops and flies to the coin counter, where each
// arrival advances the header's count-up by one step. The coins were paid
// by the shearing already.
#pragma once

#include "engine/scene/Node.h"
#include "ui/WoolTuft.h"

// One tuft: its colour and line pictures, moved by its own per-frame update.
class HomeWool : public WoolTuft {
public:
    // type 1 to 3 picks the picture; velocity in points per second.
    static eng::Ptr<HomeWool> create(int type, eng::Color3B colour, eng::Vec2 velocity);
};

// The four tufts and their coins; it stays, empty, once the last coin is in.
class HomeWoolAnime : public eng::Node {
public:
    static constexpr int kTufts = 4;
    static constexpr float kSpawnGap = 0.2f, kFlightTime = 0.7f;
    // The coin counter at the top left, in screen points.
    static constexpr eng::Vec2 kCoinTarget{30, 1080};

    static eng::Ptr<HomeWoolAnime> create(eng::Color3B colour);
    bool init(eng::Color3B colour);

private:
    void spawn(int i, eng::Color3B colour);
    void turnIntoCoin(int i, HomeWool* tuft);
};

// A spinning coin.
class TepoCoin : public eng::Node {
public:
    static eng::Ptr<TepoCoin> create() { return eng::create<TepoCoin>(); }
    bool init() override;
};
