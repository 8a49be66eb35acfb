// What the scenes hand to each other in memory and never save: the time of
// day the home scene showed, the stage chosen and the stage played, what the
// last run caught, the scene that last recorded itself and the header's coin
// count-up. It also turns the three stat parameters into the wool's colour.
#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Types.h"

class PlayData {
public:
    static PlayData* getInstance();

    void init();
    // The start of a run on a stage.
    void initChallengeData(int stageIndex);
    void addItem(const std::vector<int>& ids);
    std::vector<int> getItem() const { return runItems; }
    int getTotalMacaroonNum() const { return 0; }
    // One step of the coin count-up towards the coins held.
    void setViewCoinFromCalc();
    // Strength tints the wool yellow, physical green, fighting red.
    static eng::Color3B getColor(int str, int phy, int fig);

    virtual ~PlayData() = default;
    virtual bool getIsTouchable() { return isTouchable; }
    virtual void setIsTouchable(bool v) { isTouchable = v; }
    virtual DAY_TYPE getTimeZone() { return timeZone; }
    virtual void setTimeZone(DAY_TYPE v) { timeZone = v; }
    virtual int getiSelectedStageNum() { return iSelectedStageNum; }
    virtual void setiSelectedStageNum(int v) { iSelectedStageNum = v; }
    virtual int getiNowStageNum() { return iNowStageNum; }
    virtual void setiNowStageNum(int v) { iNowStageNum = v; }
    virtual int getRareChara() { return rareChara; }
    virtual void setRareChara(int v) { rareChara = v; }
    virtual bool getrecentClearFlg() { return recentClearFlg; }
    virtual void setrecentClearFlg(bool v) { recentClearFlg = v; }
    virtual int getDropsOfTrees() { return dropsOfTrees; }
    virtual void setDropsOfTrees(int v) { dropsOfTrees = v; }
    virtual SCENE_ENUM getPrevScene() { return prevScene; }
    virtual void setPrevScene(SCENE_ENUM v) { prevScene = v; }
    virtual bool getCoinGetAnmFlg() { return coinGetAnmFlg; }
    virtual void setCoinGetAnmFlg(bool v) { coinGetAnmFlg = v; }
    virtual int getCoinCalcCount() { return coinCalcCount; }
    virtual void setCoinCalcCount(int v) { coinCalcCount = v; }
    virtual long long getViewCoin() { return viewCoin; }
    virtual void setViewCoin(long long v) { viewCoin = v; }

private:
    PlayData() = default;

    bool isTouchable = false;
    DAY_TYPE timeZone = DAY_TYPE_MORNING;
    int iSelectedStageNum = 0;
    int iNowStageNum = 0;
    int rareChara = 0;
    bool recentClearFlg = false;
    int dropsOfTrees = 0;
    SCENE_ENUM prevScene = SCENE_OPENING;
    bool coinGetAnmFlg = false;
    int coinCalcCount = 0;
    long long viewCoin = 0;
    std::vector<int> runItems;
};
