/*
 * Holds the run's object in a unique_ptr so that it can be destroyed and built anew. init() fills
 * it from GameData and from the stage that PlayData names, so the stage number must be set there
 * before a run's first getInstance().
 */
#include "data/TemporaryChallengeData.h"

#include <climits>
#include <memory>

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"

namespace {
std::unique_ptr<TemporaryChallengeData>& instanceRef() {
    static std::unique_ptr<TemporaryChallengeData> instance;
    return instance;
}
}  // namespace

TemporaryChallengeData* TemporaryChallengeData::getInstance() {
    auto& instance = instanceRef();
    if (!instance) {
        instance.reset(new TemporaryChallengeData());
        instance->init();
    }
    return instance.get();
}

// Pointers from earlier getInstance() calls dangle after this; the next call builds a new object.
void TemporaryChallengeData::destructInstance() { instanceRef().reset(); }

void TemporaryChallengeData::init() {
    setAttackStyle(ATTACK_STYLE_NONE);
    setGauge(0);
    setStamina(GameData::getInstance()->getLifePoint());
    // The stage number serves as a 0-based position; one outside the table gives the blank stage's
    // life of 1.
    setTreeLife(StageData::get(PlayData::getInstance()->getiNowStageNum())->Durable);
    setReboundNum(0);
    setdropState(DROP_STATE_NONE);
    setiGetItemCount(0);
    setiOneChargeGetItemCount(0);
    setiFallCount(0);
    setiGaugeOverNum(0);
    setFairamDamage(0);
    setPauseState(PAUSE_STATE_NONE);
    setTotalCollectItemKind(GameData::getInstance()->getTotalCollectItemKind());
}

void TemporaryChallengeData::addOneChargeGetItemCount() {
    if (iOneChargeGetItemCount < 0) iOneChargeGetItemCount = 0;
    if (iOneChargeGetItemCount < INT_MAX) ++iOneChargeGetItemCount;
}

// Moves one item from the charge's count to the run's: 3 waiting and 5 collected become 2 and 6.
void TemporaryChallengeData::addGetItemCount() {
    if (iOneChargeGetItemCount < 1) return;
    if (iGetItemCount < 0) iGetItemCount = 0;
    if (iGetItemCount < INT_MAX) ++iGetItemCount;
    --iOneChargeGetItemCount;
    if (iOneChargeGetItemCount < 0) iOneChargeGetItemCount = 0;
}

void TemporaryChallengeData::addOneChargeItem(const std::vector<int>& ids) {
    oneChargeDrops.insert(oneChargeDrops.end(), ids.begin(), ids.end());
}

void TemporaryChallengeData::addItem(const std::vector<int>& ids) {
    oneGameDrops.insert(oneGameDrops.end(), ids.begin(), ids.end());
}
