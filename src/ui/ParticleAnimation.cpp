/*
 * Builds particle emitters from a table of differences: each public method fills a Look and passes
 * it to make(), which applies it along with the shared settings and attaches the emitter to the
 * parent. Particles live 2 seconds, so 5 a second keeps about 10 alive and 10 a second about 20,
 * well under the limit of 100.
 */
#include "ui/ParticleAnimation.h"

#include "engine/render/TextureCache.h"

namespace {
constexpr int kParticles = 100;

// What differs between the three emitters; the rest they share.
struct Look {
    eng::Vec2 source, posVar;
    float rate, angle, angleVar;
    eng::BlendFunc blend;
    eng::Color4F startColour, startColourVar;
    float startSpin;
    eng::Color4F endColour;
    float endSize, endSizeVar;
    float speed;
};

eng::Ptr<eng::ParticleSystem> make(eng::Node* parent, const std::string& textureFile, float duration,
                                   const Look& look) {
    auto system = eng::ParticleSystem::create(kParticles);
    system->setDuration(duration);
    system->setSourcePosition(look.source);
    system->setPosVar(look.posVar);
    system->setEmissionRate(look.rate);
    system->setAngle(look.angle);
    system->setAngleVar(look.angleVar);
    system->setBlendFunc(look.blend);
    system->setStartColor(look.startColour);
    system->setStartColorVar(look.startColourVar);
    system->setStartSize(50);
    system->setStartSizeVar(20);
    system->setStartSpin(look.startSpin);
    system->setStartSpinVar(0);
    system->setEndColor(look.endColour);
    system->setEndColorVar({0, 0, 0, 0});
    system->setEndSize(look.endSize);
    system->setEndSizeVar(look.endSizeVar);
    // Every look ends at this spin, so the start value sets the turn: sparkles go from 90 to 140,
    // a turn of 50, and dust goes from 330 to 140, a turn of 190 the other way.
    system->setEndSpin(140);
    system->setEndSpinVar(0);
    system->setLife(2);
    system->setLifeVar(0);
    // With no gravity or acceleration a particle keeps its speed and direction; at speed 100 it
    // covers about 200 points in its life.
    system->setGravity({0, 0});
    system->setSpeed(look.speed);
    system->setSpeedVar(40);
    system->setRadialAccel(0);
    system->setRadialAccelVar(0);
    system->setTangentialAccel(0);
    system->setTangentialAccelVar(0);
    system->setTexture(eng::TextureCache::instance().addImage(textureFile));
    // A null parent is allowed: the emitter is then returned unattached, for the caller to add.
    if (parent) parent->addChild(system);
    return system;
}
}  // namespace

eng::Ptr<eng::ParticleSystem> ParticleAnimation::addEffect(eng::Node* parent, const std::string& textureFile,
                                                           eng::Vec2 relativePosition, float duration) {
    const Look sparkle{{0, -50}, {50, 0},      5,  90, 0,  eng::blend::premultiplied, {1, 1, 1, 1}, {0, 0, 0, 0},
                       90,       {1, 1, 1, 0}, 10, 10, 100};
    auto system = make(parent, textureFile, duration, sparkle);
    if (parent) {
        const eng::Size size = parent->getContentSize();
        // In a parent of 200 by 100, a relative (0.5, 0.25) gives (100, 25). Without a parent
        // there is no size to scale by and the position is left alone.
        system->setPosition(size.width * relativePosition.x, size.height * relativePosition.y);
    }
    return system;
}

eng::Ptr<eng::ParticleSystem> ParticleAnimation::addDust1(eng::Node* parent, const std::string& textureFile,
                                                          float duration) {
    // The source is centred 50 to the left and spreads 50 each way, so dust starts between -100
    // and 0. It grows from about 50 to about 75 while fading.
    const Look dust{
        {-50, 0},           {50, 0}, 5,   10, 20, eng::blend::straight, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 0.5f}, 330,
        {1, 0.9f, 0.6f, 0}, 75,      100, 100};
    return make(parent, textureFile, duration, dust);
}

eng::Ptr<eng::ParticleSystem> ParticleAnimation::addDust2(eng::Node* parent, const std::string& textureFile,
                                                          float duration) {
    // Denser than addDust1: twice the rate and speed, growth to about 150, and additive blending,
    // which brightens where particles overlap.
    const Look dust{{0, 0},
                    {30, 0},
                    10,
                    10,
                    20,
                    eng::blend::additive,
                    {0.5f, 0.5f, 0.5f, 1},
                    {0, 0, 0, 0.5f},
                    330,
                    {1, 0.9f, 0.6f, 0},
                    150,
                    100,
                    200};
    return make(parent, textureFile, duration, dust);
}
