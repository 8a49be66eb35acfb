// The home tutorials. The first points at the stage-select tab until the
// player has reached a stage's detail; the second, after the first result,
// walks through the coins, the three level-ups and the sheep; the third
// points once at the retry button. Each page records itself as seen.
#include <vector>

#include "data/GameData.h"
#include "home/HomeScene.h"
#include "home/HomeSheep.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/TabLayer.h"
#include "ui/TutorialMessage.h"
#include "ui/ViewPoint.h"

namespace {
constexpr int kLastPage = 6;
// Pictures stand this far above the buttons they speak of.
const eng::Vec2 kAboveButton{0, 230};
const eng::Vec2 kCoinSpotOffset{95, -45};
constexpr float kCoinSpotRadius = 80;
const eng::Vec2 kCoinPictureOffset{150, -100};
const eng::Vec2 kBelowSheep{0, -150};
const eng::Vec2 kFingerOnButton{30, 120};
constexpr float kFingerTilt = 30;
const eng::Vec2 kTabPictureOffset{0, 230};
const eng::Vec2 kTabFingerOffset{-50, 150};
const eng::Vec2 kRetryPictureOffset{50, 170};

eng::Ptr<IndexFinger> tappingFinger(eng::Vec2 at) {
    auto finger = IndexFinger::create();
    finger->setFadeAndSlide();
    finger->setPosition(at);
    return finger;
}
}  // namespace

void HomeScene::guide1stHomeFromjudge(TabLayer* tabs) {
    if (GameData::getInstance()->getProgress(PROGRESS_DETAIL)) return;
    TapSprite* tab = tabs->getTabSpriteVector()[TAB_CHALLENGE];
    const eng::Vec2 at = tab->getPosition();
    auto mask = MaskDisplayBySprite::create({tab}, RESPONS_TARGET);
    addChild(mask, kZGuides);
    mask->addChild(TutorialMessage::create(PROGRESS_FIRST_HOME, at + kTabPictureOffset));
    mask->addChild(tappingFinger(at + kTabFingerOffset));
    // Touching the tab ends the mask and opens the stage select.
}

void HomeScene::guide2ndHomeFromjudge() {
    GameData* data = GameData::getInstance();
    if (!data->getProgress(PROGRESS_RESULT) || data->getProgress(PROGRESS_SECOND_HOME_6)) return;
    guide2ndHomePage(1);
}

void HomeScene::guide2ndHomePage(int page) {
    if (page == kLastPage) {
        guide2ndHomeLastPage();
        return;
    }
    eng::Ptr<MaskDisplay> mask;
    if (page == 1) {
        // The coin icon and count in the header.
        const eng::Vec2 spot = ViewPoint::topLeft(kCoinSpotOffset.x, kCoinSpotOffset.y);
        mask = MaskDisplayByCircle::create({{kCoinSpotRadius, spot}}, RESPONS_ANYWHERE);
        addChild(mask, kZGuides);
        mask->addChild(TutorialMessage::create(PROGRESS_SECOND_HOME_1, spot + kCoinPictureOffset));
    } else {
        static const struct {
            PROGRESS_ENUM step;
            std::vector<TEPO_PARAM> lit;
            TEPO_PARAM under;  // the button the picture stands over
        } pages[] = {
            {PROGRESS_SECOND_HOME_2,
             {TEPO_PARAM_STRENGTH, TEPO_PARAM_PHYSICAL, TEPO_PARAM_FIGHTING},
             TEPO_PARAM_PHYSICAL},
            {PROGRESS_SECOND_HOME_3, {TEPO_PARAM_STRENGTH}, TEPO_PARAM_STRENGTH},
            {PROGRESS_SECOND_HOME_4, {TEPO_PARAM_PHYSICAL}, TEPO_PARAM_PHYSICAL},
            {PROGRESS_SECOND_HOME_5, {TEPO_PARAM_FIGHTING}, TEPO_PARAM_FIGHTING},
        };
        const auto& p = pages[page - 2];
        const auto button = [this](TEPO_PARAM param) -> TapSprite* {
            switch (param) {
                case TEPO_PARAM_STRENGTH: return BtnStr.get();
                case TEPO_PARAM_PHYSICAL: return BtnPhy.get();
                default: return BtnFig.get();
            }
        };
        std::vector<eng::Node*> targets;
        for (TEPO_PARAM param : p.lit) targets.push_back(button(param));
        const eng::Vec2 at = button(p.under)->getPosition() + kAboveButton;
        mask = MaskDisplayBySprite::create(targets, RESPONS_ANYWHERE);
        addChild(mask, kZGuides);
        mask->addChild(TutorialMessage::create(p.step, at));
    }
    mask->setEndedCallback([this, page](eng::Node*) { guide2ndHomePage(page + 1); });
}

void HomeScene::guide2ndHomeLastPage() {
    auto mask = MaskDisplayBySprite::create({BtnStr.get(), BtnPhy.get(), BtnFig.get()}, RESPONS_TARGET);
    addChild(mask, kZGuides);
    // The sheep shows above the dim while the page is up.
    const int sheepZ = homeSheep->getLocalZOrder();
    homeSheep->setLocalZOrder(kZGuides + 1);
    mask->addChild(TutorialMessage::create(PROGRESS_SECOND_HOME_6, homeSheep->getPosition() + kBelowSheep));
    for (TapSprite* button : {BtnStr.get(), BtnPhy.get(), BtnFig.get()}) {
        auto finger = tappingFinger(button->getPosition() + kFingerOnButton);
        finger->setRotation(kFingerTilt);
        mask->addChild(finger, button->getLocalZOrder() + 1);
    }
    // A tap on a button ends the page and reaches the button.
    mask->setEndedCallback([this, sheepZ](eng::Node*) { homeSheep->setLocalZOrder(sheepZ); });
}

void HomeScene::guide3rdHomeFromjudge(eng::Node* retryButton) {
    GameData* data = GameData::getInstance();
    if (!data->getProgress(PROGRESS_SECOND_HOME_6) || data->getProgress(PROGRESS_RETRY)) return;
    const eng::Vec2 at = retryButton->getPosition();
    auto mask = MaskDisplayBySprite::create({retryButton}, RESPONS_ANYWHERE);
    mask->setName(kRetryGuideName);
    addChild(mask, kZRetryGuide);
    mask->addChild(TutorialMessage::create(PROGRESS_RETRY, at + kRetryPictureOffset));
}
