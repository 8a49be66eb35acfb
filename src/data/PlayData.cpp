/*
 * Keeps one process-wide object that carries values from scene to scene, and derives two things:
 * the next step of the coin count-up and the wool's colour. The first getInstance() creates the
 * object and runs init(), which reads the starting coin figure from GameData. The start of a run
 * resets the run's own fields, while the selected stage, the previous scene and the count-up carry
 * on.
 */
#include "data/PlayData.h"

#include <algorithm>

#include "data/GameData.h"

PlayData* PlayData::getInstance() {
    static PlayData* instance = nullptr;
    if (!instance) {
        instance = new PlayData();
        // The pointer is set before init() runs, so a getInstance() call made during init() would
        // get this same object.
        instance->init();
    }
    return instance;
}

void PlayData::init() {
    setIsTouchable(true);
    setCoinGetAnmFlg(false);
    setiSelectedStageNum(0);
    setiNowStageNum(0);
    setRareChara(0);
    setDropsOfTrees(0);
    setPrevScene(SCENE_NONE);
    setCoinCalcCount(0);
    setViewCoin(GameData::getInstance()->getCurrentCoin());
    runItems.clear();
}

void PlayData::initChallengeData(int stageIndex) {
    setIsTouchable(true);
    setiNowStageNum(stageIndex);
    setRareChara(0);
    setDropsOfTrees(0);
    setrecentClearFlg(false);
    runItems.clear();
}

void PlayData::addItem(const std::vector<int>& ids) { runItems.insert(runItems.end(), ids.begin(), ids.end()); }

void PlayData::setViewCoinFromCalc() {
    const long long target = GameData::getInstance()->getCurrentCoin();
    if (viewCoin == target || coinCalcCount < 1) {
        setCoinCalcCount(0);
        return;
    }
    // Both counts stay within the coin cap, so the difference fits.
    long long gap = target - std::clamp(viewCoin, -GameData::kCoinCap, GameData::kCoinCap);
    // The gap is measured afresh on each call: 100 coins over 3 steps go 33, 33, 34, and the last
    // step divides by 1, so it lands on the target.
    long long step = gap / coinCalcCount;
    // Fewer coins than steps divide to 0, so the whole gap is taken at once; the next call finds
    // the target reached and zeroes the count.
    if (step == 0) step = gap;
    setViewCoin(std::clamp(viewCoin, -GameData::kCoinCap, GameData::kCoinCap) + step);
    setCoinCalcCount(coinCalcCount - 1);
    setCoinGetAnmFlg(true);
}

namespace {
// Channels are truncated to whole numbers after every step and clamped only at
// the end. Far beyond 0..255 the exact value no longer matters, so a channel
// is held within a wide band to keep the float conversion defined.
constexpr float kBand = 1e15f;
long long addScaled(long long channel, long long d, float factor) {
    float v = static_cast<float>(channel) + factor * static_cast<float>(d);
    return static_cast<long long>(std::clamp(v, -kBand, kBand));
}
uint8_t toChannel(long long v) { return static_cast<uint8_t>(std::clamp<long long>(v, 0, 255)); }
}  // namespace

// Starts from white and shifts the channels for each pair of stats that differs. For 10, 0, 0 blue
// drops by 30 twice to 195 while red and green pass 255 and are cut back, giving 255, 255, 195.
eng::Color3B PlayData::getColor(int str, int phy, int fig) {
    long long r = 255, g = 255, b = 255;
    const long long s = str, p = phy, f = fig;
    if (p < s) {
        long long d = s - p;
        b = addScaled(255, d, -3.0f);
        g = addScaled(g, d, 2.7f);
        r = addScaled(r, d, 2.7f);
    }
    if (f < s) {
        long long d = s - f;
        b = addScaled(b, d, -3.0f);
        g = addScaled(g, d, 2.7f);
        r = addScaled(r, d, 2.7f);
    }
    if (s < p) {
        long long d = p - s;
        r = addScaled(r, d, -3.0f);
        b = addScaled(b, d, -3.0f);
        g = addScaled(g, d, 2.7f);
    }
    if (f < p) {
        long long d = p - f;
        r = addScaled(r, d, -3.0f);
        b = addScaled(b, d, -3.0f);
        g = addScaled(g, d, 2.7f);
    }
    if (s < f) {
        long long d = f - s;
        g = addScaled(g, d, -3.0f);
        b = addScaled(b, d, -3.0f);
        r = addScaled(r, d, 2.7f);
    }
    if (p < f) {
        long long d = f - p;
        g = addScaled(g, d, -3.0f);
        b = addScaled(b, d, -3.0f);
        r = addScaled(r, d, 2.7f);
    }
    return {toChannel(r), toChannel(g), toChannel(b)};
}
