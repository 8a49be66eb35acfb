/*
 * Computes the outcome of each hit and writes it to the run state. The BattleFormulas functions
 * get their values and draws as arguments, while the ChallengeCalclations functions fetch those
 * from the singletons, call the matching formula and store what it decides. The attack style links
 * the calls: the judged functions write it, and the shock and drop counts read it, so it must be
 * settled before they run. The number of draws depends on the branch taken, so moving a draw
 * changes the results that follow from a fixed sequence.
 */
#include "challenge/scene/BattleFormulas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Random.h"

namespace {
// Callers subtract in long long first, so a life near the end of the int range is held there
// instead of overflowing.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// 1 + 2u and 5 + 5u: formed in double precision, then narrowed.
float spreadOneToThree(const DrawSource& draw) {
    return static_cast<float>(1.0 + 2.0 * static_cast<double>(BattleFormulas::spread(draw())));
}
float spreadFiveToTen(const DrawSource& draw) {
    return static_cast<float>(5.0 + 5.0 * static_cast<double>(BattleFormulas::spread(draw())));
}

// One shared source, built on first use; the formulas take it by reference and call it only when
// they need a draw.
const DrawSource& outcomeDraws() {
    static const DrawSource source = [] { return eng::Random::uniform32(); };
    return source;
}

TemporaryChallengeData* run() { return TemporaryChallengeData::getInstance(); }
// Callers dereference the result at once, so the current stage number must have a record before
// any of the rules below run.
const StageState* playedStage() { return StageData::get(PlayData::getInstance()->getiNowStageNum()); }
}  // namespace

float BattleFormulas::spread(uint32_t draw) { return static_cast<float>(draw) / 4294967296.0f; }

int BattleFormulas::towardZero(float v) {
    if (std::isnan(v)) return 0;
    // The range is tested before the cast, because casting a float outside the int range is
    // undefined. 2147483648.0f is exact as a float, whereas INT_MAX is not.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

int BattleFormulas::truncated(float v) {
    // Adding 0.9 to a whole number and cutting toward zero again moves only
    // the negative ones, one step up.
    const int t = towardZero(v);
    // The step up cannot overflow, since t is negative here.
    return t < 0 ? t + 1 : t;
}

ATTACK_STYLE BattleFormulas::cutInStyle(float gauge, const DrawSource& draw) {
    if (gauge <= kCutInGauge) return ATTACK_STYLE_NORMAL;
    // The draw is made only past the gauge test. A draw of 20 gives a cut-in, 21 does not.
    return draw() % kCutInChance == 0 ? ATTACK_STYLE_CUT_IN : ATTACK_STYLE_NORMAL;
}

ATTACK_STYLE BattleFormulas::gaugeMaxStyle(float gauge, float gaugeMaxBorder) {
    return gauge >= gaugeMaxBorder ? ATTACK_STYLE_GAUGE_MAX : ATTACK_STYLE_NORMAL;
}

BattleFormulas::FairamDecision BattleFormulas::judgeFairam(ATTACK_STYLE current, int stamina, int treeLife,
                                                           int strParam, int hard, const DrawSource& draw) {
    FairamDecision d;
    // The untouched decision writes nothing, so the final-attack style survives and
    // ChallengeScene::judgeGameClear() can still read it to settle the run.
    if (current == ATTACK_STYLE_FAIRAM || current == ATTACK_STYLE_FAIRAM_FINISH) return d;
    d.writeStyle = true;
    d.style = ATTACK_STYLE_NORMAL;
    if (stamina > 0 || treeLife <= 0) return d;
    d.damage = enemyDamage(strParam, hard, kFairamMultiplier, draw);
    d.writeDamage = true;
    // With strParam 10, hard 5 and u = 0.5 the damage is (5 + 2) x 3 = 21. A tree life of 20 would
    // be felled, so the offer is certain; a life of 22 leaves 1 and goes on to the coin toss
    // below, which takes a second draw.
    if (static_cast<long long>(treeLife) - d.damage <= 0) {
        d.style = ATTACK_STYLE_FAIRAM_FINISH;
        d.offer = true;
    } else if ((draw() & 1u) == 0) {
        d.style = ATTACK_STYLE_FAIRAM;
        d.offer = true;
    }
    return d;
}

BattleFormulas::CutInDropDecision BattleFormulas::judgeCutInDrop(bool cutInDropSeen, bool trashActive,
                                                                 const DrawSource& draw) {
    CutInDropDecision d;
    d.raise = true;
    if (!cutInDropSeen) {
        d.setCutInDrop = true;
    } else if (!trashActive) {
        d.writeTrashActive = true;
        // After this second cut-in the flag stays set until a refusal clears it. A draw of 14 has
        // low bits 6 and raises; 15 has low bits 7 and refuses.
        d.trashActive = true;
    } else if ((draw() & 7u) == 7u) {
        d.raise = false;
        d.writeTrashActive = true;
        d.trashActive = false;
    }
    return d;
}

int BattleFormulas::riseDropCount(ATTACK_STYLE style, int count, bool cutInRaises) {
    switch (style) {
        // Fractions are lost: a count of 7 gives 9.1 and so 9.
        case ATTACK_STYLE_GAUGE_MAX: return truncated(static_cast<float>(count) * 1.3f);
        case ATTACK_STYLE_CUT_IN:
            return cutInRaises ? truncated(static_cast<float>(count) + static_cast<float>(count)) : kTrashDrop;
        case ATTACK_STYLE_FAIRAM:
        case ATTACK_STYLE_FAIRAM_FINISH: return kFairamDrops;
        default: return count;
    }
}

int BattleFormulas::shockValue(ATTACK_STYLE style, int size, float gauge, int figParam, int gaugeOverNum,
                               float restartPenaltyRate, const DrawSource& draw) {
    if (style == ATTACK_STYLE_CUT_IN || style == ATTACK_STYLE_FAIRAM || style == ATTACK_STYLE_FAIRAM_FINISH) return 0;
    // Size 10, gauge 1.5, u = 0, figParam 4, gaugeOverNum 2 and a rate of 0.5 give 15 + 1 - 4 + 1
    // = 13.
    const float v = static_cast<float>(size) * gauge + spreadOneToThree(draw) - static_cast<float>(figParam) +
                    static_cast<float>(gaugeOverNum) * restartPenaltyRate;
    return std::max(truncated(v), 0);
}

int BattleFormulas::playerDamage(int hard, int size, int phyParam, float gauge, const DrawSource& draw) {
    // Hard 10, size 8, phyParam 5, u = 0.5 and gauge 1.5 give (7 + 8 - 5 + 7.5) x 1.5 = 26.25, so
    // 26.
    const float p = (static_cast<float>(hard) * 0.7f + static_cast<float>(size) - static_cast<float>(phyParam) +
                     spreadFiveToTen(draw)) *
                    gauge;
    const int t = truncated(p);
    // The floor of 1 means that even a high phyParam cannot make a hit free.
    return t <= 0 ? 1 : t;
}

int BattleFormulas::enemyDamage(int strParam, int hard, float multiplier, const DrawSource& draw) {
    // Only strength beyond the stage's hardness counts; a weaker sheep still gets the 1 to 3 of
    // the spread.
    const long long over = std::max<long long>(0, static_cast<long long>(strParam) - hard);
    const float e = (static_cast<float>(over) + spreadOneToThree(draw)) * multiplier;
    return truncated(e);
}

int BattleFormulas::dropItemNum(int treeLife, float gauge, const DrawSource& draw) {
    // A weaker tree drops more: life 57 with u = 0.5 and gauge 1.5 gives (5 + 2) x 1.5 = 10.5, so
    // 10, while life 7 gives (10 + 2) x 1.5 = 18.
    const float n = (static_cast<float>(10 - treeLife / 10) + spreadOneToThree(draw)) * gauge;
    const int t = truncated(n);
    return t <= 0 ? 1 : t;
}

bool ChallengeCalclations::judgedCutIn() {
    const ATTACK_STYLE style = BattleFormulas::cutInStyle(run()->getGauge(), outcomeDraws());
    // The style is written on a refusal too. judgedGaugeMax() does the same, so calling it after a
    // successful cut-in would overwrite that style.
    run()->setAttackStyle(style);
    return style == ATTACK_STYLE_CUT_IN;
}

bool ChallengeCalclations::judgedGaugeMax() {
    const ATTACK_STYLE style = BattleFormulas::gaugeMaxStyle(run()->getGauge(), playedStage()->GaugeMaxBorder);
    run()->setAttackStyle(style);
    return style == ATTACK_STYLE_GAUGE_MAX;
}

bool ChallengeCalclations::judgedFairamAttack() {
    const BattleFormulas::FairamDecision d =
        BattleFormulas::judgeFairam(run()->getAttackStyle(), run()->getStamina(), run()->getTreeLife(),
                                    GameData::getInstance()->getStrParam(), playedStage()->Hard, outcomeDraws());
    // The damage is kept even without an offer; applyEnemyLife() prefers it to a fresh
    // calculation.
    if (d.writeDamage) run()->setFairamDamage(d.damage);
    if (d.writeStyle) run()->setAttackStyle(d.style);
    return d.offer;
}

bool ChallengeCalclations::judgedRiseDropCount() {
    GameData* gd = GameData::getInstance();
    const BattleFormulas::CutInDropDecision d =
        BattleFormulas::judgeCutInDrop(gd->getProgress(PROGRESS_CUT_IN_DROP), gd->getTrashActiveFlg(), outcomeDraws());
    if (d.setCutInDrop) gd->setProgress(PROGRESS_CUT_IN_DROP, true);
    if (d.writeTrashActive) gd->setTrashActiveFlg(d.trashActive);
    return d.raise;
}

int ChallengeCalclations::calcShockValue() {
    const StageState* stage = playedStage();
    return BattleFormulas::shockValue(run()->getAttackStyle(), stage->Size, run()->getGauge(),
                                      GameData::getInstance()->getFigParam(), run()->getiGaugeOverNum(),
                                      stage->RestartPenaltyRate, outcomeDraws());
}

int ChallengeCalclations::calcRiseDropCount(int count) {
    const ATTACK_STYLE style = run()->getAttackStyle();
    // The style is tested first because judgedRiseDropCount() may take a draw and change saved
    // flags, which other attacks must not do.
    const bool raises = style == ATTACK_STYLE_CUT_IN && judgedRiseDropCount();
    return BattleFormulas::riseDropCount(style, count, raises);
}

int ChallengeCalclations::calcPlayerDamage() {
    const StageState* stage = playedStage();
    return BattleFormulas::playerDamage(stage->Hard, stage->Size, GameData::getInstance()->getPhyParam(),
                                        run()->getGauge(), outcomeDraws());
}

int ChallengeCalclations::calcEnemyDamage(float multiplier) {
    return BattleFormulas::enemyDamage(GameData::getInstance()->getStrParam(), playedStage()->Hard, multiplier,
                                       outcomeDraws());
}

void ChallengeCalclations::applyPlayerLife() {
    const int damage = calcPlayerDamage();
    run()->setStamina(clampToInt(static_cast<long long>(run()->getStamina()) - damage));
}

void ChallengeCalclations::applyEnemyLife() {
    int damage = run()->getFairamDamage();
    // A stored damage already contains the final attack's multiplier, so the gauge plays no part
    // in it.
    if (damage <= 0) damage = calcEnemyDamage(run()->getGauge());
    run()->setTreeLife(clampToInt(static_cast<long long>(run()->getTreeLife()) - damage));
}

int ChallengeCalclations::applyShock() {
    // Computed once and kept: a second calcShockValue() call could take a new draw and return
    // another number than the stored one.
    const int shock = calcShockValue();
    run()->setReboundNum(shock);
    return shock;
}

int ChallengeCalclations::calcDropItemNum() {
    return BattleFormulas::dropItemNum(run()->getTreeLife(), run()->getGauge(), outcomeDraws());
}

void ChallengeCalclations::recordRareFall(int stageIndex) {
    PlayData::getInstance()->setRareChara(stageIndex);
    run()->setIsRareGetFlg(true);
}
