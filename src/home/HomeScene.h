// The home screen, the hub of the game: the player's sheep with its wool
// clock, the three stat level-ups paid with coins, the retry button into the
// last or next stage, the woolliness panel, the visiting present character
// with its reward video, the new-stage window and the first-run tutorials.
// It keeps nothing between visits: every lasting value is in the game data,
// written the moment it changes.
#pragma once

#include <string>

#include "app/scene/BaseScene.h"
#include "data/GameEnums.h"
#include "engine/scene/Scene.h"
#include "ui/Number.h"
#include "ui/OKPopup.h"
#include "ui/TapSprite.h"

class HomeSheep;
class TepoGSprite;
class ModalLayerMessage;
class ModalLayerColor;
class RewardVideoWait;
class TabLayer;

class HomeScene : public BaseScene {
public:
    // The drawing order of the scene's own children.
    enum Z {
        kZBack = 0,
        kZSheep = 1,
        kZPresent = 2,
        kZRetry = 3,
        kZStatButtons = 4,
        kZLevelUpPicture = 5,
        kZTabs = 6,
        kZHeader = 7,
        kZWoolPanel = 8,
        kZRetryGuide = 9,
        kZWindows = 10,
        kZGuides = 11,
        kZVideoBlock = 12,
    };
    // How often the wool is looked at while the screen is open.
    static constexpr float kWoolCheckInterval = 60;
    // The woolliness panel covers this share of the screen from the bottom.
    static constexpr float kWoolPanelHeightShare = 0.58f;
    static constexpr const char* kRetryGuideName = "guide_retry";

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<HomeScene> create() { return eng::create<HomeScene>(); }
    bool init() override;
    void update(float dt) override;
    void back() override {}

    void addBack();
    void addStr();
    void addPhy();
    void addFig();
    // Greys out and disables the level-up buttons that the coins cannot pay.
    void decisionMacaron();
    void anmLevelUp(TEPO_PARAM param, eng::Vec2 position);
    static std::string getLevelUpFileName(TEPO_PARAM param);
    // A level as the buttons show it: at least three digits, zeros in front.
    static std::string levelText(int level);
    static eng::Color3B getColor(int str, int phy, int fig);
    static int getHornType(int strengthLevel);

    // The wool check: the sheep's woolly state and the panel's picture from
    // the wool grown by now. The argument is not used.
    void updateFur(float dt);

    // The present character with its offer and reward video, when a present is pending.
    void addTepoG();

    void addRetry();
    void addNewStageAppearFromjudge();

    void guide1stHomeFromjudge(TabLayer* tabs);
    void guide2ndHomeFromjudge();
    void guide3rdHomeFromjudge(eng::Node* retryButton);

    virtual bool getTepogFlg() const { return TepogFlg; }
    virtual TepoGSprite* getTepoG() const { return TepoG.get(); }
    virtual OKPopup* getEndPopup() const { return EndPopup.get(); }
    virtual Number* getNumPresent() const { return NumPresent.get(); }
    virtual OKPopup* getErrorPopup() const { return ErrorPopup.get(); }
    virtual OKPopup* getClosePopup() const { return ClosePopup.get(); }
    // The layer that blocks the screen while a reward video is asked for.
    virtual ModalLayerColor* getlModal() const;
    virtual int getiStr() const { return iStr; }
    virtual int getiPhy() const { return iPhy; }
    virtual int get_iFig() const { return _iFig; }
    virtual TapSprite* getBtnStr() const { return BtnStr.get(); }
    virtual void setBtnStr(eng::Ptr<TapSprite> b) { BtnStr = std::move(b); }
    virtual Number* getNumStr() const { return NumStr.get(); }
    virtual void setNumStr(eng::Ptr<Number> n) { NumStr = std::move(n); }
    virtual TapSprite* getBtnPhy() const { return BtnPhy.get(); }
    virtual void setBtnPhy(eng::Ptr<TapSprite> b) { BtnPhy = std::move(b); }
    virtual Number* getNumPhy() const { return NumPhy.get(); }
    virtual void setNumPhy(eng::Ptr<Number> n) { NumPhy = std::move(n); }
    virtual TapSprite* getBtnFig() const { return BtnFig.get(); }
    virtual void setBtnFig(eng::Ptr<TapSprite> b) { BtnFig = std::move(b); }
    virtual Number* getNumFig() const { return NumFig.get(); }
    virtual void setNumFig(eng::Ptr<Number> n) { NumFig = std::move(n); }
    virtual long long getPrevCoin() const { return PrevCoin; }
    virtual void setPrevCoin(long long c) { PrevCoin = c; }

    HomeSheep* getHomeSheep() const { return homeSheep.get(); }
    ModalLayerMessage* getWoolPanel() const { return lMessage.get(); }
    RewardVideoWait* getRewardWait() const { return rewardWait.get(); }
    // The cost labels of the three buttons, strength first.
    Number* getCostLabel(TEPO_PARAM param) const;

private:
    struct StatRow;
    static const StatRow& rowOf(TEPO_PARAM param);
    void addStatButton(TEPO_PARAM param);
    void levelUp(TEPO_PARAM param);

    // The present's three result windows, built hidden.
    eng::Ptr<OKPopup> addResultWindow(const std::string& text, int fontSize, std::function<void()> onOk);
    void showWindow(OKPopup* window);
    void openPresentOffer();
    void watchPresentVideo();
    void declinePresent();
    void dropPresentAfterFailure();
    void payPresent();

    // The second tutorial's pages, one to six.
    void guide2ndHomePage(int page);
    void guide2ndHomeLastPage();

    eng::Ptr<HomeSheep> homeSheep;
    eng::Ptr<ModalLayerMessage> lMessage;
    bool TepogFlg = false;
    bool failPopupFlg = false;
    bool endPopupFlg = false;
    eng::Ptr<TepoGSprite> TepoG;
    eng::Ptr<OKPopup> EndPopup;
    eng::Ptr<Number> NumPresent;
    eng::Ptr<OKPopup> ErrorPopup;
    eng::Ptr<OKPopup> ClosePopup;
    eng::Ptr<RewardVideoWait> rewardWait;
    int iStr = 0, iPhy = 0, _iFig = 0;
    eng::Ptr<TapSprite> BtnStr, BtnPhy, BtnFig;
    eng::Ptr<Number> NumStr, NumPhy, NumFig;
    eng::Ptr<Number> CostStr, CostPhy, CostFig;
    long long PrevCoin = 0;
};
