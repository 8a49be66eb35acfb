// The state of one challenge run: the current attack, the sheep's stamina,
// the charge gauge, the tree's life, the run's counters, the droplet and
// pause handshakes, whether the rare character was caught, the collection as
// it stood when the run began, and the items of the current charge and of the
// whole run. The challenge scene drops it when it goes, so every run starts
// on a fresh object. Nothing of it is saved.
#pragma once

#include <vector>

#include "data/GameEnums.h"

class TemporaryChallengeData {
public:
    static TemporaryChallengeData* getInstance();
    static void destructInstance();

    // The start of a run. Leaves the rare-caught flag and both item lists.
    void init();
    void addOneChargeGetItemCount();
    // One fallen item of the charge was collected; nothing when none lies there.
    void addGetItemCount();
    void initOneChargeItem() { oneChargeDrops.clear(); }
    void addOneChargeItem(const std::vector<int>& ids);
    std::vector<int> getOneChargeItem() const { return oneChargeDrops; }
    void addItem(const std::vector<int>& ids);
    std::vector<int> getItem() const { return oneGameDrops; }

    virtual ~TemporaryChallengeData() = default;
    virtual ATTACK_STYLE getAttackStyle() { return attackStyle; }
    virtual void setAttackStyle(ATTACK_STYLE v) { attackStyle = v; }
    virtual int getStamina() { return stamina; }
    virtual void setStamina(int v) { stamina = v; }
    virtual float getGauge() { return chargeGauge; }
    virtual void setGauge(float v) { chargeGauge = v; }
    virtual int getTreeLife() { return treeLife; }
    virtual void setTreeLife(int v) { treeLife = v; }
    virtual int getReboundNum() { return reboundNum; }
    virtual void setReboundNum(int v) { reboundNum = v; }
    virtual DROP_STATE getdropState() { return dropState; }
    virtual void setdropState(DROP_STATE v) { dropState = v; }
    virtual int getiGetItemCount() { return iGetItemCount; }
    virtual void setiGetItemCount(int v) { iGetItemCount = v; }
    virtual int getiOneChargeGetItemCount() { return iOneChargeGetItemCount; }
    virtual void setiOneChargeGetItemCount(int v) { iOneChargeGetItemCount = v; }
    virtual int getiFallCount() { return iFallCount; }
    virtual void setiFallCount(int v) { iFallCount = v; }
    virtual int getiGaugeOverNum() { return iGaugeOverNum; }
    virtual void setiGaugeOverNum(int v) { iGaugeOverNum = v; }
    virtual int getFairamDamage() { return fairamDamage; }
    virtual void setFairamDamage(int v) { fairamDamage = v; }
    virtual PAUSE_STATE getPauseState() { return pauseState; }
    virtual void setPauseState(PAUSE_STATE v) { pauseState = v; }
    virtual bool getIsRareGetFlg() { return isRareGetFlg; }
    virtual void setIsRareGetFlg(bool v) { isRareGetFlg = v; }
    virtual std::vector<bool> getTotalCollectItemKind() { return totalCollectItemKind; }
    virtual void setTotalCollectItemKind(std::vector<bool> v) { totalCollectItemKind = std::move(v); }
    virtual std::vector<int> getOneChargeDrops() { return oneChargeDrops; }
    virtual void setOneChargeDrops(std::vector<int> v) { oneChargeDrops = std::move(v); }
    virtual std::vector<int> getOneGameDrops() { return oneGameDrops; }
    virtual void setOneGameDrops(std::vector<int> v) { oneGameDrops = std::move(v); }

private:
    TemporaryChallengeData() = default;

    ATTACK_STYLE attackStyle = ATTACK_STYLE_NONE;
    int stamina = 0;
    float chargeGauge = 0;
    int treeLife = 0;
    int reboundNum = 0;
    DROP_STATE dropState = DROP_STATE_NONE;
    int iGetItemCount = 0;
    int iOneChargeGetItemCount = 0;
    int iFallCount = 0;
    int iGaugeOverNum = 0;
    int fairamDamage = 0;
    PAUSE_STATE pauseState = PAUSE_STATE_NONE;
    bool isRareGetFlg = false;
    std::vector<bool> totalCollectItemKind;
    std::vector<int> oneChargeDrops;
    std::vector<int> oneGameDrops;
};
