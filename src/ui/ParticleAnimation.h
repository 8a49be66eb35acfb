// Ready-made particle emitters: the sparkles round a prize and two kinds of
// sand dust. Each adds a new emitter of at most 100 particles to the parent
// and returns it; the caller passes the texture. A duration of -1 emits
// without end; a stopped emitter stays in its parent until the parent goes.
#pragma once

#include <string>

#include "engine/render/ParticleSystem.h"

class ParticleAnimation {
public:
    // Placed at (parent width x relative.x, parent height x relative.y).
    static eng::Ptr<eng::ParticleSystem> addEffect(eng::Node* parent, const std::string& textureFile,
                                                   eng::Vec2 relativePosition, float duration);
    // At the parent's origin.
    static eng::Ptr<eng::ParticleSystem> addDust1(eng::Node* parent, const std::string& textureFile, float duration);
    static eng::Ptr<eng::ParticleSystem> addDust2(eng::Node* parent, const std::string& textureFile, float duration);
};
