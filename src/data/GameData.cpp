/*
 * Mirrors the player's saved values in memory and keeps the mirror and the key-value store in
 * step. The start-up load takes the store, clears the fields, reads the rules, fills the per-stage
 * maps and then lets loadData read the remaining values. After that a setter changes the field and
 * writes its key in the same call, while many getters read the store again and refresh the field
 * on the way. Table sizes decide which stage and collection indexes are accepted, so those tables
 * must be readable when the load runs.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "data/DropOfTreesData.h"
#include "data/GameDataCalculations.h"
#include "data/ItemData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "data/TableFile.h"
#include "data/ValueRange.h"
#include "engine/storage/KeyValueStore.h"

namespace {
// A PROGRESS_ENUM value is the index into this table, so the order must follow the enum. The
// strings are the keys in the store: under a changed spelling, progress saved before would read as
// false. The length comes from kProgressCount; if that grew without a new name here, the last
// entry would be null and loadProgress could not build a string from it.
constexpr std::array<const char*, kProgressCount> kProgressKeys = {
    "ProgressOpning",
    "ProgressEnding",
    "ProgressTrueEnd",
    "ProgressFirstHome",
    "ProgressSelect",
    "ProgressDetail",
    "ProgressChallenge_1",
    "ProgressChallenge_2",
    "ProgressChallenge_3",
    "ProgressChallenge_4",
    "ProgressDropItem",
    "GaugeUp",
    "ProgressCutIn",
    "ProgressCutInDrop",
    "ProgressFairam",
    "ProgressShock",
    "GaugeDown",
    "ProgressRare",
    "ProgressResult",
    "ProgressSecondHome_1",
    "ProgressSecondHome_2",
    "ProgressSecondHome_3",
    "ProgressSecondHome_4",
    "ProgressSecondHome_5",
    "ProgressSecondHome_6",
    "ProgressRetry",
    "ProgressCollection",
    "CollectDetail",
};

// Builds the key of a numbered value: "ItemNum" and 3 give "ItemNum_3". Reader and writer must use
// the same prefix, or the value is not found again.
std::string indexed(const char* prefix, int i) { return std::string(prefix) + "_" + std::to_string(i); }

// A function static, built on first use, so the hooks can be installed before the GameData
// instance exists.
GameData::SpriteSheetHooks& sheetHooks() {
    static GameData::SpriteSheetHooks hooks;
    return hooks;
}
}  // namespace

GameData* GameData::getInstance() {
    static GameData* instance = nullptr;
    if (!instance) {
        // The pointer is set before init runs, so a getInstance call made during the load gets
        // this same object instead of starting a second load.
        instance = new GameData();
        instance->init();
    }
    return instance;
}

// sheepTextureSuffix is left alone: it names the sheets now loaded, and removeSheepTexture still
// needs it after a reload.
void GameData::resetFields() {
    prevTime = {};
    prevStage = 0;
    soundSetting = false;
    lang = 0;
    vib = false;
    strLv = phyLv = figLv = 0;
    presentCoin = currentCoin = accumulationCoin = 0;
    furCount = 0;
    challengeTimes.clear();
    challengeClearTimes.clear();
    collectDrops.clear();
    clearStage = 0;
    itemGetFlags.clear();
    rareCharaGetFlags.clear();
    dropOfTreesGetFlags.clear();
    newStageAppear = newStagePopupView = false;
    itemNum.clear();
    presentFlag = 0;
    trashActiveFlg = false;
    progress = {};
    reg = {};
    regUsable = false;
}

void GameData::loadRules() {
    TableFile file(kRulesFile, kRulesTag);
    if (!file.ok()) return;
    if (file.size() == 0) {
        TableFile::noteProblem(kRulesFile, "its \"data\" array is empty");
        return;
    }
    // Only the first record holds the rules.
    RecordReader r(file, 0);
    // The values gather in a local record and reach reg only if no read failed. The rules are
    // therefore either complete or all zero, and regUsable tells which.
    GameRegulation g;
    g.HornInitialValue = r.readInt("HornInitialValue", 0, INT_MAX);
    g.HornGrowthValue = r.readInt("HornGrowthValue", 0, INT_MAX);
    g.HornGrowthCost = r.readInt("HornGrowthCost", 0, INT_MAX);
    g.HornGrowthRisingCost = r.readInt("HornGrowthRisingCost");
    g.PhysicalInitialValue = r.readInt("PhysicalInitialValue", 0, INT_MAX);
    g.PhysicalGrowthValue = r.readInt("PhysicalGrowthValue", 0, INT_MAX);
    g.PhysicalGrowthCost = r.readInt("PhysicalGrowthCost", 0, INT_MAX);
    g.PhysicalGrowthRisingCost = r.readInt("PhysicalGrowthRisingCost");
    g.FightingInitialValue = r.readInt("FightingInitialValue", 0, INT_MAX);
    g.FightingGrowthValue = r.readInt("FightingGrowthValue", 0, INT_MAX);
    g.FightingGrowthCost = r.readInt("FightingGrowthCost", 0, INT_MAX);
    g.FightingGrowthRisingCost = r.readInt("FightingGrowthRisingCost");
    g.MaxLevel = r.readInt("MaxLevel", 1, INT_MAX);
    g.RewardsBonus = r.readFloat("RewardsBonus", 0, FLT_MAX);
    g.BonusFrequency = r.readInt("BonusFrequency", 0, INT_MAX);
    g.CoinInitialValue = r.readInt("CoinInitialValue");
    if (r.failed()) return;
    reg = g;
    regUsable = true;
}

// Unusable rules leave the record zero, but the rest of the load runs all the
// same: every cache then mirrors what is saved, so no later write can replace
// a saved value with one that was never loaded.
void GameData::init() {
    // The order matters. The reads below go through the store, resetFields would wipe rules loaded
    // before it, and the level getters in loadData need the rules for their upper limit.
    store = &eng::KeyValueStore::shared();
    resetFields();
    loadRules();

    prevTime = GameDataCalculations::getCurrentTime();
    const std::tm launchTime = prevTime;

    // Called for what they leave in memory, not for their results. The adders count on from the
    // two counter maps, so with an entry left unfilled a saved 7 would be overwritten by 1 instead
    // of 8.
    for (int i = 0; i < StageData::getSize(); ++i) {
        getChallangeTimes(i);
        getChallangeCrearTimes(i);
        getChallengeCollectDrop(i);
    }
    // The lengths set here are the bounds that inList checks later. The false entries only hold
    // the places until isRareCharaGet and isDropOfTreesGet read the store.
    rareCharaGetFlags.assign(static_cast<size_t>(RareCharaData::getSize()), false);
    dropOfTreesGetFlags.assign(static_cast<size_t>(DropOfTreesData::getSize()), false);

    // Runs only while no "Initialize" mark is saved. The launch time is set before loadData calls
    // getPrevTime.
    if (!store->getBool("Initialize", false)) {
        store->setBool("Initialize", true);
        setPrevTime(launchTime);
    }
    loadData();
}

// Getters such as getLang are called for their side effect, copying the saved value into its
// field. Run it on cleared fields, as init does, because loadTotalCollectItemKind appends to its
// list.
void GameData::loadData() {
    getPrevTime();
    getPrevStage();
    isSoundOn();
    getLang();
    isVib();
    getStrLv();
    getPhyLv();
    getFigLv();
    getClearStage();
    loadNewStageAppear();
    loadNewStagePopupView();
    loadFurCount();
    loadProgress();
    loadCoin();
    loadItemNum();
    loadTotalCollectItemKind();
    loadTrashActiveFlg();
}

// Every value is written by the setter that changes it.
void GameData::saveData() {}

// Sound counts as on until a choice is saved, and so does vibration. The false from resetFields
// lasts only until this first read.
bool GameData::isSoundOn() {
    soundSetting = store->getBool("bgmKey", true);
    return soundSetting;
}
void GameData::setSound(bool on) {
    soundSetting = on;
    store->setBool("bgmKey", on);
}
int GameData::getLang() {
    lang = store->getInt("Lang", 0);
    return lang;
}
void GameData::setLang(int v) {
    lang = v;
    store->setInt("Lang", v);
}
bool GameData::isVib() {
    vib = store->getBool("Vib", true);
    return vib;
}
void GameData::setVib(bool on) {
    vib = on;
    store->setBool("Vib", on);
}

int GameData::readInt(const std::string& key, int fallback, int lo, int hi) {
    return valueRange::held("saved value \"" + key + "\"", store->getInt(key, fallback), lo, hi);
}

// Levels run from 1 to the rules' highest level; without usable rules there
// is no known top.
int GameData::readLevel(const char* key, int& cache) {
    // The cache is the caller's own field, so the three stats share one rule. With a MaxLevel of
    // 50, a saved 60 is held to 50.
    cache = readInt(key, 1, 1, regUsable ? std::max(1, reg.MaxLevel) : INT_MAX);
    return cache;
}
int GameData::getStrLv() { return readLevel("Str", strLv); }
int GameData::getPhyLv() { return readLevel("Phy", phyLv); }
int GameData::getFigLv() { return readLevel("Fig", figLv); }
// The level is stored as given; its range is applied when it is read back.
void GameData::setStrLv(int level) {
    strLv = level;
    store->setInt("Str", level);
}
void GameData::setPhyLv(int level) {
    phyLv = level;
    store->setInt("Phy", level);
}
void GameData::setFigLv(int level) {
    figLv = level;
    store->setInt("Fig", level);
}

// Level 1 gives the initial value and each further level adds the growth: level 3 with growth 5
// and initial 10 gives 2 × 5 + 10 = 20. The product of two ints fits in 64 bits, so the clamp sees
// the true result before it is narrowed.
int GameData::paramOf(int level, int growth, int initial) const {
    long long v = (static_cast<long long>(level) - 1) * growth + initial;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
int GameData::getStrParam() { return paramOf(getStrLv(), reg.HornGrowthValue, reg.HornInitialValue); }
int GameData::getPhyParam() { return paramOf(getPhyLv(), reg.PhysicalGrowthValue, reg.PhysicalInitialValue); }
int GameData::getFigParam() { return paramOf(getFigLv(), reg.FightingGrowthValue, reg.FightingInitialValue); }

bool GameData::inStageTable(int stageIndex) const { return stageIndex >= 0 && stageIndex < StageData::getSize(); }
// With an empty table this is −1, the same value that stands for no stage cleared, so the range −1
// to lastStageIndex is never reversed.
int GameData::lastStageIndex() const { return std::max(-1, StageData::getSize() - 1); }

int GameData::getChallangeTimes(int stageIndex) {
    if (!inStageTable(stageIndex)) return 0;
    int v = readInt(indexed("ChallangeTimes", stageIndex), 0, 0, INT_MAX);
    challengeTimes[stageIndex] = v;
    return v;
}
void GameData::addChallangeTimes(int stageIndex) {
    if (!inStageTable(stageIndex)) return;
    // Counts on from the mirror, not from the store, so it relies on the value that init or the
    // getter has put there.
    int v = valueRange::addSaturated(challengeTimes[stageIndex], 1);
    challengeTimes[stageIndex] = v;
    store->setInt(indexed("ChallangeTimes", stageIndex), v);
}
int GameData::getChallangeCrearTimes(int stageIndex) {
    if (!inStageTable(stageIndex)) return 0;
    int v = readInt(indexed("ChallangeClearTimes", stageIndex), 0, 0, INT_MAX);
    challengeClearTimes[stageIndex] = v;
    return v;
}
void GameData::addChallangeCrearTimes(int stageIndex) {
    if (!inStageTable(stageIndex)) return;
    int v = valueRange::addSaturated(challengeClearTimes[stageIndex], 1);
    challengeClearTimes[stageIndex] = v;
    store->setInt(indexed("ChallangeClearTimes", stageIndex), v);
}
void GameData::initChallengeTimes() {
    for (int i = 0; i < StageData::getSize(); ++i) {
        challengeTimes[i] = 0;
        store->setInt(indexed("ChallangeTimes", i), 0);
    }
}
void GameData::initChallengeClearTimes() {
    store->setInt("ClearStage", -1);
    for (int i = 0; i < StageData::getSize(); ++i) {
        challengeClearTimes[i] = 0;
        store->setInt(indexed("ChallangeClearTimes", i), 0);
    }
}
int GameData::getClearStage() {
    clearStage = readInt("ClearStage", -1, -1, lastStageIndex());
    return clearStage;
}
void GameData::setClearStage() {
    // Takes no stage index: each call moves one stage on, so call it once for each newly cleared
    // stage. With ten stages, 8 becomes 9 and 9 stays 9.
    if (clearStage < StageData::getSize() - 1) ++clearStage;
    store->setInt("ClearStage", clearStage);
}
bool GameData::isStageChallenge(int stageIndex) {
    if (!inStageTable(stageIndex)) return false;
    if (stageIndex == 0) return true;
    // A stage opens once the one before it is cleared: with clearStage 2, stage 3 is open and
    // stage 4 is not. At −1 only stage 0 is.
    return clearStage >= stageIndex - 1;
}
int GameData::getPrevStage() {
    prevStage = readInt("PrevStage", -1, -1, lastStageIndex());
    return prevStage;
}
void GameData::setPrevStage(int stageIndex) {
    prevStage = stageIndex;
    store->setInt("PrevStage", stageIndex);
}

namespace {
// Guards the indexing of the flag lists, which has no bounds check of its own. Before a list is
// filled, every index is refused.
bool inList(const std::vector<bool>& flags, int i) { return i >= 0 && i < static_cast<int>(flags.size()); }
}  // namespace

void GameData::setTotalCollectItemKind(int position) {
    if (!inList(itemGetFlags, position)) return;
    store->setBool(indexed("TotalCollectItemKind", position), true);
    itemGetFlags[static_cast<size_t>(position)] = true;
}
bool GameData::isItemGet(int position) const {
    return inList(itemGetFlags, position) && itemGetFlags[static_cast<size_t>(position)];
}
void GameData::setTotalCollectRareCharaKind(int index) {
    if (!inList(rareCharaGetFlags, index)) return;
    store->setBool(indexed("TotalCollectRareCharaKind", index), true);
    rareCharaGetFlags[static_cast<size_t>(index)] = true;
}
void GameData::setTotalCollectDropOfTreesKind(int index) {
    if (!inList(dropOfTreesGetFlags, index)) return;
    store->setBool(indexed("TotalCollectDropOfTreesKind", index), true);
    dropOfTreesGetFlags[static_cast<size_t>(index)] = true;
}
bool GameData::isRareCharaGet(int index) {
    if (!inList(rareCharaGetFlags, index)) return false;
    // The list starts out all false, so the answer comes from the store and is copied back.
    // isItemGet can answer from memory because loadTotalCollectItemKind has read its whole list.
    bool v = store->getBool(indexed("TotalCollectRareCharaKind", index), false);
    rareCharaGetFlags[static_cast<size_t>(index)] = v;
    return v;
}
bool GameData::isDropOfTreesGet(int index) {
    if (!inList(dropOfTreesGetFlags, index)) return false;
    bool v = store->getBool(indexed("TotalCollectDropOfTreesKind", index), false);
    dropOfTreesGetFlags[static_cast<size_t>(index)] = v;
    return v;
}

// With the last stage cleared there is nothing left to unlock.
bool GameData::isNewStageAppear() {
    // Also reads the saved value into clearStage. At −1, with nothing cleared, the answer is false
    // even when the flag is set.
    int cleared = getClearStage();
    if (cleared > 8 || cleared < 0) return false;
    return newStageAppear;
}
void GameData::setNewStageAppear(bool on) {
    newStageAppear = on;
    store->setBool("NewStageAppear", on);
    // Both flags change together here, but setNewStagePopupView can turn the popup off alone and
    // leave the new-stage flag standing.
    setNewStagePopupView(on);
}
void GameData::setNewStagePopupView(bool on) {
    newStagePopupView = on;
    store->setBool("NewStageView", on);
}
bool GameData::loadNewStageAppear() {
    newStageAppear = store->getBool("NewStageAppear", false);
    return newStageAppear;
}
bool GameData::loadNewStagePopupView() {
    newStagePopupView = store->getBool("NewStageView", false);
    return newStagePopupView;
}

// Looking up an unknown number adds an entry of 0 to the map, which is why this getter is not
// const.
int GameData::getItemNum(int itemNumber) { return itemNum[itemNumber]; }
void GameData::addItemNum(int itemNumber, int n) {
    const int stored = valueRange::addSaturated(itemNum[itemNumber], n);
    itemNum[itemNumber] = stored;
    store->setInt(indexed("ItemNum", itemNumber), stored);
}
void GameData::initItemNum() {
    // Walks the map, not the item table, so it also reaches numbers that were added or merely
    // asked for. Such a number may lie outside the flag list, hence the check.
    for (auto& [position, count] : itemNum) {
        if (inList(itemGetFlags, position)) itemGetFlags[static_cast<size_t>(position)] = false;
        count = 0;
        store->setInt(indexed("ItemNum", position), 0);
    }
}
void GameData::loadItemNum() {
    for (int i = 0; i < ItemData::getSize(); ++i) itemNum[i] = readInt(indexed("ItemNum", i), 0, 0, INT_MAX);
}
void GameData::loadTotalCollectItemKind() {
    for (int i = 0; i < ItemData::getSize(); ++i) {
        // Appends, so the list must be empty beforehand or the positions would shift; resetFields
        // empties it in init.
        itemGetFlags.push_back(store->getBool(indexed("TotalCollectItemKind", i), false));
    }
}

const char* GameData::progressKey(PROGRESS_ENUM p) {
    int i = static_cast<int>(p);
    return i >= 0 && i < kProgressCount ? kProgressKeys[static_cast<size_t>(i)] : "";
}
bool GameData::getProgress(PROGRESS_ENUM p) const {
    int i = static_cast<int>(p);
    // The range check comes first and short-circuits, so a value outside the enum gives false
    // without touching the array.
    return i >= 0 && i < kProgressCount && progress[static_cast<size_t>(i)].value;
}
void GameData::setProgress(PROGRESS_ENUM p, bool on) {
    int i = static_cast<int>(p);
    if (i < 0 || i >= kProgressCount) return;
    progress[static_cast<size_t>(i)].value = on;
    store->setBool(kProgressKeys[static_cast<size_t>(i)], on);
}
void GameData::initProgress() {
    for (int i = 0; i < kProgressCount; ++i) setProgress(static_cast<PROGRESS_ENUM>(i), false);
}
void GameData::loadProgress() {
    // The names are filled in again on every load because resetFields blanks the whole array, and
    // the second loop reads the store by these names.
    for (size_t i = 0; i < progress.size(); ++i) progress[i] = {kProgressKeys[i], false};
    for (auto& p : progress) p.value = store->getBool(p.key, false);
}

void GameData::setTrashActiveFlg(bool on) {
    trashActiveFlg = on;
    store->setBool("TrashActiveFlg", on);
}
bool GameData::loadTrashActiveFlg() {
    trashActiveFlg = store->getBool("TrashActiveFlg", false);
    return trashActiveFlg;
}

void GameData::setSpriteSheetHooks(SpriteSheetHooks hooks) { sheetHooks() = std::move(hooks); }

// Call removeSheepTexture before loading another time of day. The suffix is overwritten here, and
// only the sheets it names can be removed later.
void GameData::loadSheepTexture(DAY_TYPE day) {
    switch (day) {
        case DAY_TYPE_MORNING: sheepTextureSuffix = "m"; break;
        case DAY_TYPE_AFTERNOON: sheepTextureSuffix = "a"; break;
        case DAY_TYPE_NIGHT: sheepTextureSuffix = "n"; break;
        default: break;
    }
    // For the morning this asks for sheepm0 to sheepm3, each as a .plist with its .png. A hook
    // that is not installed is skipped, since calling an empty std::function would throw.
    for (int k = 0; k < 4; ++k) {
        std::string base = "sheep" + sheepTextureSuffix + std::to_string(k);
        if (sheetHooks().addSheet) sheetHooks().addSheet(base + ".plist", base + ".png");
    }
}

void GameData::removeSheepTexture() {
    if (sheepTextureSuffix.empty()) return;
    for (int k = 0; k < 4; ++k) {
        std::string base = "sheep" + sheepTextureSuffix + std::to_string(k);
        if (sheetHooks().removeSheet) sheetHooks().removeSheet(base + ".plist");
        if (sheetHooks().removeFrame) sheetHooks().removeFrame(base + ".png");
    }
    // The empty suffix marks that nothing is loaded, so a second call returns at once.
    sheepTextureSuffix.clear();
}
