// A gravity-mode particle emitter: particles leave the source at a rate,
// fly with a speed and angle under gravity and radial/tangential
// acceleration, and change size, spin and colour over their life. Particles
// already out stay where they were emitted in the emitter's parent when the
// emitter moves (a trail behind a moving source), and move with the parent.
// Every value with a variance is drawn as value + variance x [-1, 1] from the
// decoration random source.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSameAsStart = -1;  // an end size equal to the start size

    static Ptr<ParticleSystem> create(int totalParticles);
    bool init() override { return init(100); }
    bool init(int totalParticles);

    void setTexture(Ptr<Texture> texture) { texture_ = std::move(texture); }
    const Ptr<Texture>& getTexture() const { return texture_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // Seconds of emission; kDurationInfinity never stops.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return total_; }

    void setSourcePosition(Vec2 p) { source_ = p; }
    Vec2 getSourcePosition() const { return source_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    void setLife(float s) { life_ = s; }
    void setLifeVar(float s) { lifeVar_ = s; }
    // Degrees, anticlockwise from +x.
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float s) { speedVar_ = s; }
    void setGravity(Vec2 g) { gravity_ = g; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    void setRadialAccelVar(float a) { radialAccelVar_ = a; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    // Degrees, clockwise.
    void setStartSpin(float d) { startSpin_ = d; }
    void setStartSpinVar(float d) { startSpinVar_ = d; }
    void setEndSpin(float d) { endSpin_ = d; }
    void setEndSpinVar(float d) { endSpinVar_ = d; }
    void setStartColor(Color4F c) { startColour_ = c; }
    void setStartColorVar(Color4F c) { startColourVar_ = c; }
    void setEndColor(Color4F c) { endColour_ = c; }
    void setEndColorVar(Color4F c) { endColourVar_ = c; }

    // Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Stops emitting; live particles finish their life.
    void stopSystem();
    // Kills every particle and starts emitting anew.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

    struct Particle {
        Vec2 pos;     // from the emission point, in the system's space
        Vec2 origin;  // the emission point in the parent's space
        Vec2 velocity;
        Color4F colour, deltaColour;
        float size, deltaSize;
        float rotation, deltaRotation;
        float life;
        float radialAccel, tangentialAccel;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit();
    Ptr<Texture> texture_;
    BlendFunc blend_ = blend::premultiplied;
    int total_ = 100;
    float duration_ = kDurationInfinity, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 10;
    Vec2 source_{0, 0}, posVar_{0, 0}, gravity_{0, 0};
    float life_ = 1, lifeVar_ = 0, angle_ = 90, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0, endSize_ = kSameAsStart, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColour_, startColourVar_{0, 0, 0, 0}, endColour_, endColourVar_{0, 0, 0, 0};
    bool active_ = true, autoRemove_ = false;
    std::vector<Particle> particles_;
    std::vector<Vertex> scratch_;
};

}  // namespace eng
