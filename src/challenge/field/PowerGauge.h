// The round charge gauge that floats above the sheep while it charges. It
// redraws itself every frame from the run's charge gauge (0 empty, 3 a full
// ring), so the sheep only shows, hides and resets it.
#pragma once

#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

class PowerGauge : public eng::Node {
public:
    static constexpr float kFullGauge = 3;

    static eng::Ptr<PowerGauge> create() { return eng::create<PowerGauge>(); }
    void update(float dt) override;
    bool init() override;

    // Empties the ring at once; the next frame draws the run's gauge again.
    void resetGauge();
    // "Good" rises from the top of the ring and fades.
    void popupGood();

    float getPercentage() const { return ring ? ring->getPercentage() : 0; }
    eng::Sprite* getOutline() const { return outline; }

private:
    eng::ProgressTimer* ring = nullptr;  // children of the gauge
    eng::Sprite* outline = nullptr;
};
