/*
 * Builds a column of labelled rows that write chosen values straight into the saved game data.
 * init sets the position of the first row, then calls createButton with two actions per row; each
 * call places its row at the current position and has calcIndent move that position on, so the
 * order of the calls is the order on screen. The actions run later, on taps, and work on the
 * shared data objects, so building the rows changes no game data.
 */
#include "scenes/menu/DebugScene.h"

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/Menu.h"
#include "scenes/SceneKit.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"

namespace {
constexpr float kMargin = 50;
constexpr float kColumnStep = 100;
constexpr long long kRichCoins = 999999999;
constexpr int kHighLevel = 200;

void setAllProgress(bool on) {
    for (int i = 0; i < kProgressCount; ++i) GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(i), on);
}
}  // namespace

eng::Ptr<eng::Scene> DebugScene::createScene() { return scenekit::sceneOf<DebugScene>(); }

void DebugScene::addThreeWool() {
    GameData* data = GameData::getInstance();
    const int wool = data->getFurCountFromCalc();
    // The size goes by the wool present before the three are added: 0 adds small, 1 to 3 medium, 4
    // or more large.
    const ADD_FUR stage = wool <= 0 ? ADD_FUR_SMALL : wool <= 3 ? ADD_FUR_MEDIUM : ADD_FUR_LARGE;
    data->addFurCount(stage, 3);
}

bool DebugScene::init() {
    if (!BaseScene::init()) return false;
    initFlg = false;
    indent_X = kMargin;
    indent_y = eng::Director::getInstance()->getWinSize().height - kMargin;
    GameData* data = GameData::getInstance();
    StageData* stages = StageData::getInstance();
    auto nothing = [] {};

    createButton(
        "home", [] { openHome(); }, nothing, true);
    createButton(
        "challengeCount", [data] { data->initChallengeTimes(); },
        [data] {
            for (int i = 0; i < StageData::getSize(); ++i) data->addChallangeTimes(i);
        },
        false);
    createButton(
        "clearCount", [data] { data->initChallengeClearTimes(); },
        [data] {
            for (int i = 0; i < StageData::getSize(); ++i) data->setClearStage();
        },
        false);
    createButton(
        "rareCollect", nothing,
        [data] {
            for (int i = 0; i < RareCharaData::getSize(); ++i) data->setTotalCollectRareCharaKind(i);
        },
        false);
    // The order in the second action matters: setting all progress first and clearing
    // PROGRESS_RARE after it leaves just that one flag off. This row takes its starting look from
    // the current flag, while the others start from a fixed choice whatever is saved.
    createButton(
        "rareArrival", [stages] { stages->setRareDebugFlg(false); },
        [stages, data] {
            stages->setRareDebugFlg(true);
            setAllProgress(true);
            data->setProgress(PROGRESS_RARE, false);
        },
        stages->getRareDebugFlg());
    createButton(
        "trash", [stages] { stages->setTrashFlg(false); }, [stages] { stages->setTrashFlg(true); }, false);
    createButton(
        "coin", [data] { data->setCurrentCoin(0); }, [data] { data->setCurrentCoin(kRichCoins); }, false);
    createButton(
        "param_horn", [data] { data->setStrLv(1); }, [data] { data->setStrLv(kHighLevel); }, false);
    createButton(
        "param_physical", [data] { data->setPhyLv(1); }, [data] { data->setPhyLv(kHighLevel); }, false);
    createButton(
        "param_fight", [data] { data->setFigLv(1); }, [data] { data->setFigLv(kHighLevel); }, false);
    createButton(
        "itemCount", [data] { data->initItemNum(); },
        [data] {
            for (int i = 0; i < ItemData::getSize(); ++i) {
                data->setTotalCollectItemKind(i);
                // The index doubles as the amount, so item 0 is passed 0 and item 7 is passed 7.
                data->addItemNum(i, i);
            }
        },
        false);
    // An extra step of 12 units (1.2 * 10) sets the next row apart, as long as the column has
    // room.
    calcIndent(10);
    createButton(
        "progress",
        [data] {
            data->initProgress();
            PlayData::getInstance()->setiSelectedStageNum(0);
        },
        [] { setAllProgress(true); }, false);
    calcIndent(30);
    createButton("furCount", addThreeWool, addThreeWool, true);
    createButton(
        "tepoG", [data] { data->initPresent(); },
        [data] {
            // Reset first, so that repeated taps start from the same present. The 3 below equals
            // what three failed runs add in ResultScene.
            data->initPresent();
            data->addPresentCoin(data->getPresentCoin() + 2);
            data->addClearFiledCount(3);
        },
        true);
    scheduleUpdate();
    return true;
}

// Two items with the same text share one spot, and exactly one is visible at a time. A tap runs
// the visible item's action, then hides it and shows the other, so taps alternate between
// fullAction and dimAction. With fullShown false the first tap runs dimAction.
void DebugScene::createButton(const std::string& text, std::function<void()> fullAction,
                              std::function<void()> dimAction, bool fullShown) {
    auto fullLabel = eng::Label::createWithSystemFont(text, "Arial", kFontSize);
    auto dimLabel = eng::Label::createWithSystemFont(text, "Arial", kFontSize);
    const float height = fullLabel->getContentSize().height;
    auto full = eng::MenuItemLabel::create(fullLabel);
    auto dim = eng::MenuItemLabel::create(dimLabel);
    full->setAnchorPoint({0, 0.5f});
    dim->setAnchorPoint({0, 0.5f});
    dim->setOpacity(kDimOpacity);
    full->setVisible(fullShown);
    dim->setVisible(!fullShown);
    // Each callback needs both items, and an owning pointer to an item inside its own callback
    // could keep that item alive for good. Raw pointers do here because both items go into the
    // same menu below.
    eng::MenuItem* rawFull = full.get();
    eng::MenuItem* rawDim = dim.get();
    full->setCallback([fullAction, rawFull, rawDim](eng::MenuItem*) {
        fullAction();
        rawFull->setVisible(false);
        rawDim->setVisible(true);
    });
    dim->setCallback([dimAction, rawFull, rawDim](eng::MenuItem*) {
        dimAction();
        rawFull->setVisible(true);
        rawDim->setVisible(false);
    });
    auto menu = eng::Menu::createWithItems({full, dim});
    menu->setPosition(ViewPoint::bottomLeft(indent_X, indent_y));
    calcIndent(height);
    addChild(menu);
}

void DebugScene::calcIndent(float height) {
    if (indent_y > 1.5f * height) {
        indent_y -= 1.2f * height;
    } else {
        indent_y = kMargin;
        indent_X += kColumnStep;
    }
}
