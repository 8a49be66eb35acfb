/*
 * Emits, moves and draws particles on the CPU. update() first turns elapsed time into calls of
 * emit(), then ages and moves the live particles, and draw() writes them as quads into a scratch
 * buffer for one drawQuads call. emit() draws all random values at birth and stores per-second
 * rates, so later steps only add rate times dt. Positions are kept relative to the emission point,
 * which is itself stored in the parent's space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace eng {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;

float spread() { return Random::crand01() * 2.0f - 1.0f; }

// Each channel varies on its own and is clamped, so a large variance piles up at 0 or 1.
Color4F vary(Color4F base, Color4F variance) {
    return {
        std::clamp(base.r + variance.r * spread(), 0.0f, 1.0f), std::clamp(base.g + variance.g * spread(), 0.0f, 1.0f),
        std::clamp(base.b + variance.b * spread(), 0.0f, 1.0f), std::clamp(base.a + variance.a * spread(), 0.0f, 1.0f)};
}
}  // namespace

Ptr<ParticleSystem> ParticleSystem::create(int totalParticles) {
    return createWith<ParticleSystem>([&](ParticleSystem& p) { return p.init(totalParticles); });
}

bool ParticleSystem::init(int totalParticles) {
    if (!Node::init()) return false;
    anchor_ = {0.5f, 0.5f};
    setTotalParticles(totalParticles);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    total_ = std::max(0, count);
    particles_.reserve(static_cast<size_t>(total_));
    if (static_cast<int>(particles_.size()) > total_) particles_.resize(static_cast<size_t>(total_));
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit() {
    Particle p{};
    p.life = std::max(0.0f, life_ + lifeVar_ * spread());
    // Leaving here keeps the divisions by p.life below finite. The caller still spends one
    // interval, so a zero-life particle uses up its turn.
    if (p.life <= 0) return;
    p.pos = source_ + Vec2(posVar_.x * spread(), posVar_.y * spread());
    // The emitter's place is recorded at birth; moving the node later leaves this particle's
    // origin where it was.
    p.origin = transformPoint(getNodeToParentTransform(), {0, 0});

    p.colour = vary(startColour_, startColourVar_);
    Color4F end = vary(endColour_, endColourVar_);
    // Change per second: alpha going from 1 to 0 over a life of 2 s gives -0.5.
    p.deltaColour = {(end.r - p.colour.r) / p.life, (end.g - p.colour.g) / p.life, (end.b - p.colour.b) / p.life,
                     (end.a - p.colour.a) / p.life};

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * spread());
    // With this marker the end size variance is ignored and the size stays constant.
    if (endSize_ == kSameAsStart) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * spread());
        p.deltaSize = (endSize - p.size) / p.life;
    }

    p.rotation = startSpin_ + startSpinVar_ * spread();
    float endSpin = endSpin_ + endSpinVar_ * spread();
    p.deltaRotation = (endSpin - p.rotation) / p.life;

    float angle = (angle_ + angleVar_ * spread()) * kDegrees;
    float speed = speed_ + speedVar_ * spread();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * spread();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * spread();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        // Time is saved up only while there is room, so a full system does not build a burst for
        // later. At rate 10 the interval is 0.1 s: a dt of 0.25 emits two particles and carries
        // about 0.05 over.
        if (static_cast<int>(particles_.size()) < total_) emitCounter_ += dt;
        while (static_cast<int>(particles_.size()) < total_ && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }

    // Particles emitted just above are aged by the whole dt as well.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is still updated
            // in this step. Drawing order may change as a result.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial{0, 0};
        float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // At the emission point itself there is no outward direction; radial stays zero and only
        // gravity acts.
        if (length > 0) radial = p.pos / length;
        Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        p.velocity += (radial * p.radialAccel + tangential + gravity_) * dt;
        p.pos += p.velocity * dt;
        p.colour.r += p.deltaColour.r * dt;
        p.colour.g += p.deltaColour.g * dt;
        p.colour.b += p.deltaColour.b * dt;
        p.colour.a += p.deltaColour.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Comes last because leaving the parent may drop the last reference to this object.
    if (!active_ && particles_.empty() && autoRemove_ && parent_) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform) {
    if (particles_.empty() || displayedOpacity_ == 0) return;
    scratch_.resize(particles_.size() * 4);
    float opacity = displayedOpacity_ / 255.0f;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // The emission points live in the parent's space; the emitter's current
    // scale and rotation apply to the particles' own motion.
    const Mat4 parentWorld = transform * glm::inverse(getNodeToParentTransform());
    // Only the scale, rotation and skew terms are taken; the translation comes from each
    // particle's origin.
    float a00 = transform[0][0], a01 = transform[1][0], a10 = transform[0][1], a11 = transform[1][1];
    int count = 0;
    for (const Particle& p : particles_) {
        float alpha = std::clamp(p.colour.a, 0.0f, 1.0f) * opacity;
        if (alpha <= 0 || p.size <= 0) continue;
        // Premultiplied bytes: red 1 at alpha 0.5 is 127.5, rounded to 128.
        Color4B c{byte(p.colour.r * alpha), byte(p.colour.g * alpha), byte(p.colour.b * alpha), byte(alpha)};
        float half = p.size * 0.5f;
        // Spin is clockwise in degrees, while the rotation below turns anticlockwise for positive
        // angles, hence the minus.
        float r = -p.rotation * kDegrees;
        float cs = std::cos(r), sn = std::sin(r);
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
        Vec2 origin = transformPoint(parentWorld, p.origin);
        for (int k = 0; k < 4; ++k) {
            Vec2 local = p.pos + Vec2(corners[k].x * cs - corners[k].y * sn, corners[k].x * sn + corners[k].y * cs);
            scratch_[count * 4 + k] = {origin.x + a00 * local.x + a01 * local.y,
                                       origin.y + a10 * local.x + a11 * local.y, c, us[k], vs[k]};
        }
        // Skipped particles leave no holes: the first count quads of scratch_ are the ones to
        // draw.
        ++count;
    }
    if (count > 0) renderer.drawQuads(texture_.get(), blend_, scratch_.data(), count);
}

}  // namespace eng
