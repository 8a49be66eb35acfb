// One stage before its challenge: the tree's name, animated picture and
// description, how many of its items have been found and a scroll list of
// them in three columns (owned ones in colour, the rest as silhouettes, each
// with its medal). An owned item opens its detail window. The challenge button
// fades into the challenge; the heading's return button goes back to the
// stage select. On the first visit a tutorial points at the challenge button.
#pragma once

#include <vector>

#include "app/scene/BaseScene.h"
#include "engine/scene/Scene.h"
#include "ui/ScrollViewLayer.h"
#include "ui/TapSprite.h"

struct Item;

class DetailScene : public BaseScene {
public:
    static constexpr float kListHeight = 350;

    static eng::Ptr<eng::Scene> createScene(int stageIndex);
    static eng::Ptr<DetailScene> create(int stageIndex) { return eng::create<DetailScene>(stageIndex); }
    bool init() override;
    virtual bool init(int stageIndex);
    void back() override {}

    void createList(int stageIndex);
    void guideFirstDetailFromjudge(eng::Node* target);

    eng::Node* getListContainer() const { return container.get(); }
    const std::vector<eng::Ptr<eng::Sprite>>& getCells() const { return cells; }
    ScrollViewLayer* getScrollList() const { return scrollList.get(); }
    TapSprite* getChallengeButton() const { return challengeButton.get(); }
    TapSprite* getReturnButton() const { return returnButton.get(); }

private:
    void openItem(const Item& item, bool owned);

    int stageIndex = 0;
    eng::Ptr<eng::Node> container;
    std::vector<eng::Ptr<eng::Sprite>> cells;
    eng::Ptr<ScrollViewLayer> scrollList;
    eng::Ptr<TapSprite> challengeButton;
    eng::Ptr<TapSprite> returnButton;
};
