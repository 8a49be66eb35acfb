// The screen after every challenge run. The sheep walks in under the header;
// a window lists what the run collected, one row per item with its count,
// medal and a blinking mark for items found for the first time, and the
// items' pictures float above it. The run's items go into the stock, the
// collection and the stage's drop file as the screen opens. The first tap
// turns the items into coins that fly into the header; the next one records
// the rare character, the droplet or the present coins and goes on to the
// completion message, the ending or home. A row opens its item's detail
// window. On the first result a tutorial points at the tap prompt.
#pragma once

#include <vector>

#include "app/scene/BaseScene.h"
#include "data/Drop.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class ChallengeSheep;
class HeaderCommon;
class ScrollViewLayer;
struct Item;

class ResultScene : public BaseScene {
public:
    // One row of the list and the picture its coins fly from.
    struct ResultItem {
        DropPtr drop;
        eng::Ptr<eng::Sprite> picture;  // taken off the screen when its coins leave
    };

    // What a tap outside the header and the window does.
    enum TapState {
        TAP_CONVERTS = 0,  // turns the items into coins
        TAP_IGNORED = 1,   // coins in flight, or leaving
        TAP_LEAVES = 2,
    };

    static constexpr float kRowPitch = 150;
    static constexpr float kListMaxHeight = 490;
    static constexpr float kListWidth = 550;
    static constexpr int kCoinsPerItem = 3;
    static constexpr float kCoinFlight = 1.5f;
    static constexpr float kDropStagger = 0.1f;
    static constexpr float kWalkIn = 4;

    static eng::Ptr<eng::Scene> createScene(int stageIndex);
    static eng::Ptr<ResultScene> create(int stageIndex) { return eng::create<ResultScene>(stageIndex); }
    bool init() override;
    virtual bool init(int stageIndex);
    void back() override {}

    // The rows of the list, and the run's items counted into the game data.
    void createDropList();
    // The run's items, one record per item number, lowest first. The first
    // call also adds them to the stage's drop file.
    DropList getDropVector();
    // The saved list with the run's counts added: a kind it holds gains the
    // run's count, a new kind takes the first free place. Written to the
    // stage's drop file.
    void saveGetItem(const DropList& runDrops, DropList saved);
    static void setNonObtain(DropList& saved, DropPtr drop);

    void changeCoinAnm();
    void actionStart();
    void actionTail(float);
    bool TouchBegan(const eng::Touch& touch);
    void transitionFromJudge();
    void guideFirstResultFromjudge(eng::Node* target);

    ChallengeSheep* getSheep() const { return sheep.get(); }
    HeaderCommon* getHeader() const { return header.get(); }
    eng::Sprite* getTapPrompt() const { return tapPrompt.get(); }
    eng::Sprite* getWindow() const { return window.get(); }
    ScrollViewLayer* getScrollList() const { return scrollList.get(); }
    eng::Node* getListContainer() const { return container.get(); }
    const std::vector<ResultItem>& getResultItems() const { return resultItems; }
    const std::vector<eng::Ptr<eng::Sprite>>& getCoinsInFlight() const { return coinsInFlight; }
    long long getPendingCoins() const { return pendingCoins; }
    long long getConvertedCoins() const { return convertedCoins; }
    int getTapState() const { return tapState; }

    // Whether every item but the trash has been found.
    static bool isCollectionComplete();

private:
    void addRow(int row, const DropPtr& drop);
    void openItem(const Item& item);
    void addFloatingPictures();
    void flyCoins(const ResultItem& item, float wait);
    void arrive(eng::Sprite* coin);
    void allCoinsLanded();

    eng::Ptr<eng::Node> container;
    int stageIndex = 0;
    eng::Ptr<ChallengeSheep> sheep;
    eng::Ptr<HeaderCommon> header;
    eng::Ptr<eng::Sprite> tapPrompt;
    eng::Ptr<eng::Sprite> window;
    eng::Ptr<ScrollViewLayer> scrollList;
    std::vector<ResultItem> resultItems;
    std::vector<eng::Ptr<eng::Sprite>> coinsInFlight;
    long long pendingCoins = 0;
    long long convertedCoins = 0;
    int tapState = TAP_CONVERTS;
    DropList drops;
    bool dropsSaved = false;
};
