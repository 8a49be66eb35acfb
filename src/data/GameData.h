// Everything the player keeps between launches: settings, the wool clock and
// wool count, the three stat levels, coins and the present, per-stage counters
// and drop lists, the highest cleared stage, the new-stage flags, the three
// collections, the item stock, the tutorial and story progress and the trash
// rule flag. Each value lives in the persistent key-value store and is
// mirrored here; every setter writes its key at once. It also holds the rules
// record and offers the stat, cost and wool computations built on it.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Drop.h"
#include "data/GameEnums.h"
#include "data/GameRegulation.h"

namespace eng {
class KeyValueStore;
}

struct ProgressStruct {
    std::string key;
    bool value = false;
};

class GameData {
public:
    static constexpr const char* kRulesFile = "gameRegulations.json";
    static constexpr const char* kRulesTag = "game_regulations";
    // Six groups of three digits hold this many coins at most.
    static constexpr long long kCoinCap = 999'999'999'999'999'999LL;
    static constexpr int kLifePoint = 100;

    static GameData* getInstance();

    // The start-up load: the rules, the tables, the drop files and every saved
    // value. Running it again reloads everything from the store and files.
    void init();
    void loadData();
    void saveData();

    virtual ~GameData() = default;
    virtual GameRegulation getReg() const { return reg; }
    // False when the rules file could not be used and the rules are all zero.
    bool isRegUsable() const { return regUsable; }

    // Settings.
    bool isSoundOn();
    void setSound(bool on);
    int getLang();
    void setLang(int lang);
    bool isVib();
    void setVib(bool on);

    // Stat levels (1 when never saved) and the parameters they give.
    int getStrLv();
    int getPhyLv();
    int getFigLv();
    void setStrLv(int level);
    void setPhyLv(int level);
    void setFigLv(int level);
    int getStrParam();
    int getPhyParam();
    int getFigParam();
    int getLifePoint() const { return kLifePoint; }

    // Per-stage counters, by 0-based stage index; outside the stage table a
    // getter gives 0 and an adder does nothing.
    int getChallangeTimes(int stageIndex);
    void addChallangeTimes(int stageIndex);
    int getChallangeCrearTimes(int stageIndex);
    void addChallangeCrearTimes(int stageIndex);
    void initChallengeTimes();
    void initChallengeClearTimes();
    int getClearStage();
    // Unlocks the next stage (the index stops at the last stage).
    void setClearStage();
    bool isStageChallenge(int stageIndex);
    int getPrevStage();
    void setPrevStage(int stageIndex);

    // Collections, by table position.
    std::vector<bool> getTotalCollectItemKind() const { return itemGetFlags; }
    void setTotalCollectItemKind(int position);
    bool isItemGet(int position) const;
    void setTotalCollectRareCharaKind(int index);
    void setTotalCollectDropOfTreesKind(int index);
    bool isRareCharaGet(int index);
    bool isDropOfTreesGet(int index);

    // New-stage flags.
    bool isNewStageAppear();
    void setNewStageAppear(bool on);
    bool isNewStagePopupView() const { return newStagePopupView; }
    void setNewStagePopupView(bool on);
    bool loadNewStageAppear();
    bool loadNewStagePopupView();

    // Item stock, by item number (any number is accepted).
    int getItemNum(int itemNumber);
    void addItemNum(int itemNumber, int n);
    // Empties the stock and forgets the collected marks in memory only.
    void initItemNum();
    void loadItemNum();
    void loadTotalCollectItemKind();

    // Tutorial and story progress.
    bool getProgress(PROGRESS_ENUM p) const;
    void setProgress(PROGRESS_ENUM p, bool on);
    void initProgress();
    void loadProgress();
    static const char* progressKey(PROGRESS_ENUM p);

    bool getTrashActiveFlg() const { return trashActiveFlg; }
    void setTrashActiveFlg(bool on);
    bool loadTrashActiveFlg();

    // The sheep's four sprite sheets of a time of day. The sprite-frame cache
    // belongs to the renderer, so the application installs these hooks.
    struct SpriteSheetHooks {
        std::function<void(const std::string& plist, const std::string& picture)> addSheet;
        std::function<void(const std::string& plist)> removeSheet;
        std::function<void(const std::string& frameName)> removeFrame;
    };
    static void setSpriteSheetHooks(SpriteSheetHooks hooks);
    void loadSheepTexture(DAY_TYPE day);
    void removeSheepTexture();
    const std::string& getSheepTextureSuffix() const { return sheepTextureSuffix; }

    // Time of day and the wool clock.
    int getDayType();
    std::tm getPrevTime();
    void setPrevTime(const std::tm& t);
    void setPrevTime();
    std::tm changeTimePointerToTM(const std::tm* t);
    std::time_t changeTimePointerToSec(std::tm* t);
    std::time_t changeTimeTMToSec(std::tm t);

    // Wool.
    int loadFurCount();
    void setFur(int count);
    int getFurCountFromCalc();
    bool subFurCount(int n);
    bool addFurCount(ADD_FUR stage, int n);

    // Coins held, lifetime coins and the present.
    long long getCurrentCoin() const { return currentCoin; }
    void setCurrentCoin(long long v);
    // False when the cap was hit; the lifetime total grows by n all the same.
    bool addCurrentCoin(long long n);
    // False, changing nothing, when fewer than n coins are held.
    bool subCurrentCoin(long long n);
    long long getAccumulationCoin() const { return accumulationCoin; }
    void setAccumulationCoin(long long v);
    bool addAccumulationCoin(long long n);
    void addPresentCoin(long long n);
    void setPresentCoin(long long v);
    // The present's value: the saved present coins times the rewards bonus,
    // but never less than three times the three next level-up costs.
    long long getPresentCoin();
    void addClearFiledCount(int n);
    void setClearFiledCount(int count);
    void setPresentFlag(TEPO_G_ENUM state);
    int isPresent();
    void initPresent();
    void loadCoin();
    // The price of the next level-up: base × 1.1^(level − 1), at most the cap.
    long long getCost(int level, int base) const;

    // Per-stage drop lists, saved one file per stage in the writable folder.
    DropList getChallengeCollectDrop(int stageIndex);
    void setChallangeCollectKind(int stageIndex, DropList drops);
    static std::string dropFileName(int stageIndex);

private:
    GameData() = default;
    void resetFields();
    bool inStageTable(int stageIndex) const;
    // A saved int held to lo..hi where it is read (see ValueRange.h).
    int readInt(const std::string& key, int fallback, int lo, int hi);
    int readLevel(const char* key, int& cache);
    // The highest stage index, or −1 with no stage table.
    int lastStageIndex() const;
    int paramOf(int level, int growth, int initial) const;
    void saveCoin(const char* prefix, long long v);
    long long loadCoinGroups(const char* prefix);
    void loadRules();

    eng::KeyValueStore* store = nullptr;
    std::tm prevTime{};
    int prevStage = 0;
    bool soundSetting = false;
    int lang = 0;
    bool vib = false;
    int strLv = 0, phyLv = 0, figLv = 0;
    long long presentCoin = 0;
    long long currentCoin = 0;
    long long accumulationCoin = 0;
    int furCount = 0;
    std::map<int, int> challengeTimes;
    std::map<int, int> challengeClearTimes;
    std::map<int, DropList> collectDrops;
    int clearStage = 0;
    std::vector<bool> itemGetFlags;
    std::vector<bool> rareCharaGetFlags;
    std::vector<bool> dropOfTreesGetFlags;
    bool newStageAppear = false;
    bool newStagePopupView = false;
    std::map<int, int> itemNum;
    int presentFlag = 0;
    bool trashActiveFlg = false;
    std::array<ProgressStruct, kProgressCount> progress{};
    GameRegulation reg{};
    bool regUsable = false;
    std::string sheepTextureSuffix;
};
