// The rules of one hit of the sheep on the tree: whether a release becomes a
// cut-in or a full-gauge attack, what the hit costs the sheep and the tree,
// how hard the sheep is thrown back, how many items shake loose and how the
// kind of attack raises that number, and whether a spent sheep is offered the
// final attack.
//
// Two layers:
//  - `BattleFormulas`: pure functions of the values they are given and of a
//    source of draws. They read no singleton and write nothing.
//  - `ChallengeCalclations`: the same rules applied to the game's state. Each
//    call reads the run state (`TemporaryChallengeData`), the stage being
//    played (`StageData::get(PlayData::getiNowStageNum())`) and `GameData`
//    afresh, and draws from the outcome source `eng::Random::uniform32()`.
//
// Arithmetic: a draw is one uniform 32-bit value. Chance rolls use the draw
// itself (its lowest bit, its lowest three bits, or the draw modulo 10). A
// spread is u = draw / 2^32 in single precision, 0 <= u <= 1 (the largest
// draws round to u = 1). Formulas run in single precision; the spread terms
// (1 + 2u, 5 + 5u) are formed in double precision and then narrowed.
// "Truncated" is `BattleFormulas::truncated`.
#pragma once

#include <cstdint>
#include <functional>

#include "data/GameEnums.h"

// Each call gives a fresh uniform 32-bit draw.
using DrawSource = std::function<uint32_t()>;

class BattleFormulas {
public:
    // A release above this gauge may become a cut-in.
    static constexpr float kCutInGauge = 1.5f;
    // One chance in this many for a cut-in.
    static constexpr uint32_t kCutInChance = 10;
    // The final attack hits with this multiple of a normal hit's damage.
    static constexpr float kFairamMultiplier = 3.0f;
    // Drops of a final attack, whatever the base count.
    static constexpr int kFairamDrops = 50;
    // A shock above this throws the sheep back (a strong hit); at or below
    // it the tree only shakes (a weak hit).
    static constexpr int kWeakShockMax = 5;
    // The drop count of a cut-in that makes a trash drop instead.
    static constexpr int kTrashDrop = -1;

    // draw / 2^32 in single precision.
    static float spread(uint32_t draw);
    // Toward zero, held to the int range (NaN gives 0).
    static int towardZero(float v);
    // Truncates toward zero, adds 0.9 and truncates toward zero again:
    // 12.99 gives 12, -3.5 gives -2, -0.5 gives 0. Values beyond the int
    // range (and NaN) are held at its ends (NaN gives 0).
    static int truncated(float v);

    // The style that a release with this gauge takes: ATTACK_STYLE_CUT_IN or
    // ATTACK_STYLE_NORMAL. Takes one draw only when the gauge is above 1.5.
    static ATTACK_STYLE cutInStyle(float gauge, const DrawSource& draw);
    // ATTACK_STYLE_GAUGE_MAX when the gauge reached the border, else
    // ATTACK_STYLE_NORMAL.
    static ATTACK_STYLE gaugeMaxStyle(float gauge, float gaugeMaxBorder);

    // What the end judgement of a turn decides about the final attack.
    struct FairamDecision {
        bool offer = false;
        bool writeStyle = false;  // false: the style stays as it was
        ATTACK_STYLE style = ATTACK_STYLE_NORMAL;
        bool writeDamage = false;  // true: store `damage` as the final-attack damage
        int damage = 0;
    };
    // Already a final attack: no offer, nothing written, no draw. Else the
    // style becomes normal; only a spent sheep (stamina 0 or less) facing a
    // standing tree (life above 0) goes on: the triple damage is computed
    // (one draw) and stored; a final attack that would fell the tree is
    // always offered (ATTACK_STYLE_FAIRAM_FINISH), else one more draw offers
    // it when its lowest bit is 0 (ATTACK_STYLE_FAIRAM).
    static FairamDecision judgeFairam(ATTACK_STYLE current, int stamina, int treeLife, int strParam, int hard,
                                      const DrawSource& draw);

    // The cut-in drop rule, given the saved flags.
    struct CutInDropDecision {
        bool raise = false;             // the cut-in raises the drop count
        bool setCutInDrop = false;      // mark PROGRESS_CUT_IN_DROP as set
        bool writeTrashActive = false;  // save `trashActive` as "TrashActiveFlg"
        bool trashActive = false;
    };
    // The first cut-in ever raises and sets the progress flag; the next one
    // raises and sets "TrashActiveFlg"; from then on one draw: its lowest
    // three bits 0 to 6 raise, 7 refuses and clears "TrashActiveFlg" (so the
    // cut-in after a refusal raises for certain). Draws only in that case.
    static CutInDropDecision judgeCutInDrop(bool cutInDropSeen, bool trashActive, const DrawSource& draw);

    // The drop count for the style: full gauge count x 1.3 truncated; cut-in
    // count doubled when `cutInRaises`, else kTrashDrop; either final attack
    // 50; any other style count unchanged.
    static int riseDropCount(ATTACK_STYLE style, int count, bool cutInRaises);

    // The shock of a hit, 0 or more: 0 for a cut-in or either final attack
    // (no draw); else Size x gauge + (1 + 2u) - FigParam + gauge-over count x
    // RestartPenaltyRate, truncated, 0 when negative.
    static int shockValue(ATTACK_STYLE style, int size, float gauge, int figParam, int gaugeOverNum,
                          float restartPenaltyRate, const DrawSource& draw);
    // Stamina lost, 1 or more: ((Hard x 0.7) + Size - PhyParam + (5 + 5u)) x
    // gauge, truncated; 1 when that is 0 or less.
    static int playerDamage(int hard, int size, int phyParam, float gauge, const DrawSource& draw);
    // Life lost by the tree: (max(0, StrParam - Hard) + (1 + 2u)) x
    // multiplier, truncated. No lower bound: a tiny multiplier gives 0.
    static int enemyDamage(int strParam, int hard, float multiplier, const DrawSource& draw);
    // Base number of items a hit shakes loose, 1 or more: ((10 - treeLife /
    // 10) + (1 + 2u)) x gauge, truncated (the life divided as an integer,
    // toward zero); 1 when that is 0 or less.
    static int dropItemNum(int treeLife, float gauge, const DrawSource& draw);
};

// The rules applied to the run. None of them keeps anything between calls.
class ChallengeCalclations {
public:
    ChallengeCalclations() = delete;

    // On release: true for a cut-in attack. Writes the attack style (3 or 1).
    static bool judgedCutIn();
    // When the cut-in declined: true when the gauge reached the stage's
    // full-gauge border. Writes the attack style (2 or 1).
    static bool judgedGaugeMax();
    // First thing of the end judgement of a turn: true to offer the final
    // attack now. May write the attack style (1, 4 or 5) and the final-attack
    // damage (stored even when the offer does not come).
    static bool judgedFairamAttack();
    // Whether a cut-in raises the drop count; may save PROGRESS_CUT_IN_DROP
    // and "TrashActiveFlg".
    static bool judgedRiseDropCount();
    // The shock of this hit, 0 or more.
    static int calcShockValue();
    // The drop count for the current attack style, or BattleFormulas::kTrashDrop
    // (-1): a cut-in that makes a trash drop of the unraised count. Consults
    // judgedRiseDropCount only for a cut-in.
    static int calcRiseDropCount(int count);
    // Stamina lost by the sheep in this hit, 1 or more.
    static int calcPlayerDamage();
    // Life lost by the tree: a normal hit uses the gauge as the multiplier.
    static int calcEnemyDamage(float multiplier);

    // What `ChallengeScene` does to the run state at the hit; the scene does
    // the scheduling and the pictures itself.

    // ChallengeScene::calcPlayerLife: stamina minus calcPlayerDamage(), not
    // clamped (it may go below 0).
    static void applyPlayerLife();
    // ChallengeScene::calcEnemyLife: tree life minus the stored final-attack
    // damage, or minus calcEnemyDamage(gauge) while none is stored (0 or
    // less); not clamped.
    static void applyEnemyLife();
    // ChallengeScene::calcShock: stores calcShockValue() as the rebound count
    // (a shock of s needs s + 1 hold-on taps) and returns it. Above
    // BattleFormulas::kWeakShockMax the scene calls guideShockFromjudge() and
    // schedules the rebound step after 1.5 s; otherwise it schedules the
    // tree-shake and back-to-start steps after 1.0 s each.
    static int applyShock();
    // ChallengeScene::calcDropItemNum: base items of this hit, from the tree
    // life as left after the damage and the gauge; 1 or more.
    static int calcDropItemNum();
    // ChallengeScene::rareCheck, once `Rare::fallDecision()` said yes and the
    // scene started `Stage::anmRareFall`: records the stage's rare character
    // for the result (`PlayData::setRareChara(stageIndex)`) and sets the run's
    // rare-got flag. The character counts as got from the moment it falls.
    static void recordRareFall(int stageIndex);
};
