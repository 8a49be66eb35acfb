#include "challenge/field/FieldSupport.h"

#include <cmath>

#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"

namespace field {

namespace {
constexpr float kSwingEvery = 0.4f;
constexpr float kSwingHalf = 0.2f;
constexpr float kJoltEvery = 0.1f;
constexpr float kJoltHalf = 0.05f;
constexpr float kJoltAmplitude = 10;
constexpr float kEaseRate = 2;
}  // namespace

void playEffect(const std::string& file) {
    if (GameData::getInstance()->isSoundOn()) BgmPlayer::getInstance()->playSe(file, false);
}

int draw(int n) {
    const int r = eng::Random::crand();
    return n < 1 ? 0 : r % n;
}

void flutter(eng::Node* target, int count, int amplitude) {
    if (!target) return;
    for (int i = 0; i < count; ++i) {
        const float radians = static_cast<float>(static_cast<double>(draw(360)) * 3.14 / 180.0);
        const float fraction = static_cast<float>(count - i) / static_cast<float>(count);
        const float a = std::trunc(fraction * static_cast<float>(amplitude));
        target->runAction(eng::sequence(
            eng::delay(static_cast<float>(i) * kSwingEvery),
            eng::easeOut(eng::moveBy(kSwingHalf, {std::cos(radians) * a, std::sin(radians) * a}), kEaseRate),
            eng::easeIn(eng::moveTo(kSwingHalf, {0, 0}), kEaseRate)));
    }
}

void jolt(eng::Node* target, int count) {
    if (!target) return;
    const int m = 2 * count;
    for (int i = 0; i < m; ++i) {
        const float x = std::trunc(static_cast<float>(m - i) / static_cast<float>(m) * kJoltAmplitude);
        const eng::Vec2 offset{i % 2 == 0 ? -x : x, 0};
        target->runAction(eng::sequence(eng::delay(static_cast<float>(i) * kJoltEvery), eng::moveBy(kJoltHalf, offset),
                                        eng::moveTo(kJoltHalf, {0, 0})));
    }
}

}  // namespace field
