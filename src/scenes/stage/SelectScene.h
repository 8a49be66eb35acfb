// The stage select: the stages as a carousel of animated tree cards (locked
// ones dark and without taps), the centred stage's number, tree name and
// found-item count below, and the blinking arrows. A tap on the centred card
// of an open stage zooms it away and cross-fades to that stage's detail. The
// stage centred last is remembered in the play state. On the first visit a
// tutorial lets the player tap only stage 1.
#pragma once

#include "app/scene/BaseScene.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "ui/RollView.h"
#include "ui/TapMoveSprite.h"

class SelectScene : public BaseScene {
public:
    static constexpr float kCardFrameTime = 0.7f;
    static constexpr float kCarouselScale = 1.2f;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<SelectScene> create() { return eng::create<SelectScene>(); }
    bool init() override;
    void back() override {}

    void addRollViewContents();
    void addStageInfo();
    void addBtnLR();
    void updateStageInfo(float dt);
    void guideFirstSelectFromjudge();
    void createList() {}
    void anmNewStageAppear() {}
    void anmStages() {}

    RollView* getRollView() const { return rollView.get(); }
    int getShownStage() const { return shownStage; }
    TapMoveSprite* getLeftArrow() const { return leftArrow.get(); }
    TapMoveSprite* getRightArrow() const { return rightArrow.get(); }

    // How many of a stage's items have been found, and how many it has.
    struct Found {
        int found = 0;
        int total = 0;
    };
    static Found countFound(int stageIndex);

private:
    eng::Ptr<TapMoveSprite> makeCard(int stageIndex, bool open);
    void zoomAway(TapMoveSprite& card, int stageIndex);
    void showArrows();

    int shownStage = 0;
    eng::Ptr<RollView> rollView;
    eng::Ptr<TapMoveSprite> leftArrow, rightArrow;
    eng::Ptr<eng::Label> stageLabel, nameLabel, countLabel;
    eng::Ptr<eng::Sprite> completeSeal;
};
