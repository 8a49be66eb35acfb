/*
 * Builds stage folder paths, loads the sheets found there and gives the tree's layers their
 * shaking motions. fieldPicture looks among the loaded frames first, so loadFieldSheets should run
 * before pictures are made. flutter and jolt queue all their moves at once, staggered by delays,
 * and return without waiting.
 */
#include "challenge/field/FieldSupport.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace field {

namespace {
// Twice kSwingHalf, so a swing is back at rest just as the next one starts; kJoltEvery and
// kJoltHalf are paired the same way.
constexpr float kSwingEvery = 0.4f;
constexpr float kSwingHalf = 0.2f;
constexpr float kJoltEvery = 0.1f;
constexpr float kJoltHalf = 0.05f;
constexpr float kJoltAmplitude = 10;
constexpr float kEaseRate = 2;
}  // namespace

std::string stageFolder(int stageNumber, const std::string& dayType) {
    return "stage" + std::to_string(stageNumber) + "/" + dayType + "/";
}

std::vector<std::string> fieldSheetPictures(const std::string& folder) {
    std::vector<std::string> pictures;
    for (const std::string& plist : eng::FileUtils::instance().listFolder(folder, ".plist"))
        pictures.push_back(plist.substr(0, plist.size() - 6) + ".png");
    return pictures;
}

void loadFieldSheets(const std::string& folder) {
    std::vector<std::string> sheets, pictures;
    for (const std::string& plist : eng::FileUtils::instance().listFolder(folder, ".plist")) {
        // The match needs `folder` to end in a slash, as stageFolder returns it.
        if (plist == folder + "tex.plist") continue;
        sheets.push_back(plist);
        pictures.push_back(plist.substr(0, plist.size() - 6) + ".png");
    }
    eng::TextureCache::instance().prefetch(pictures);
    auto& frames = eng::SpriteFrameCache::instance();
    for (size_t i = 0; i < sheets.size(); ++i) frames.addSpriteFramesWithFile(sheets[i], pictures[i]);
}

eng::Ptr<eng::Sprite> fieldPicture(const std::string& file) {
    auto& frames = eng::SpriteFrameCache::instance();
    if (frames.hasSpriteFrame(file)) return eng::Sprite::createWithSpriteFrameName(file);
    return eng::Sprite::create(file);
}

int draw(int n) {
    // Drawn even when n < 1, so the random source advances on every call.
    const int r = eng::Random::crand();
    return n < 1 ? 0 : r % n;
}

void flutter(eng::Node* target, int count, int amplitude) {
    if (!target) return;
    for (int i = 0; i < count; ++i) {
        const float radians = static_cast<float>(static_cast<double>(draw(360)) * 3.14 / 180.0);
        const float fraction = static_cast<float>(count - i) / static_cast<float>(count);
        // With count 3 and amplitude 50 the swings reach 50, 33 and 16 points. Each returns to (0,
        // 0), not to where the target stood, so the target must rest at its parent's origin.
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
        // With count 2, m is 4 and the offsets are -10, 7, -5 and 2.
        const float x = std::trunc(static_cast<float>(m - i) / static_cast<float>(m) * kJoltAmplitude);
        const eng::Vec2 offset{i % 2 == 0 ? -x : x, 0};
        target->runAction(eng::sequence(eng::delay(static_cast<float>(i) * kJoltEvery), eng::moveBy(kJoltHalf, offset),
                                        eng::moveTo(kJoltHalf, {0, 0})));
    }
}

}  // namespace field
