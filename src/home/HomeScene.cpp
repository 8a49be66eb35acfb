/*
 * Builds the home screen and then keeps it in step with the game data and the sheep. Set-up order
 * matters: the stat buttons exist before decisionMacaron colours them, and the sheep and the panel
 * exist before updateFur and update touch them. Afterwards update follows the sheep's modal flag
 * and the coins frame by frame, while updateFur follows the wool once per kWoolCheckInterval.
 */
#include "home/HomeScene.h"

#include "app/scene/SceneMusic.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "home/HomeSheep.h"
#include "home/ModalLayerMessage.h"
#include "home/TepoGSprite.h"
#include "ui/HeaderCommon.h"
#include "ui/RewardVideoWait.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr const char* kBackground = "back_home.png";
const eng::Vec2 kSheepOffset{0, 200};
}  // namespace

eng::Ptr<eng::Scene> HomeScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool HomeScene::init() {
    if (!BaseScene::init()) return false;
    EndPopup = nullptr;
    ErrorPopup = nullptr;
    ClosePopup = nullptr;
    // The tab bar ignores a tap on the tab of the screen by this name.
    setName("HomeScene");

    PlayData* play = PlayData::getInstance();
    // The music choice reads the previous scene, so it must come before this screen records itself
    // there.
    scenemusic::arriveWithMenuMusic(play->getPrevScene());
    play->setPrevScene(SCENE_HOME);

    loadCommonSheet();
    auto& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("tex_home1.plist", "tex_home1.png");
    frames.addSpriteFramesWithFile("tex_home2.plist", "tex_home2.png");

    addBack();
    addRetry();
    addStr();
    addPhy();
    addFig();
    decisionMacaron();

    auto tabs = TabLayer::create();
    tabs->setCurrentView(TAB_HOME);
    addChild(tabs, kZTabs);

    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);
    addChild(header, kZHeader);

    GameData* data = GameData::getInstance();
    iStr = data->getStrLv();
    iPhy = data->getPhyLv();
    _iFig = data->getFigLv();

    homeSheep = HomeSheep::create(iStr, iPhy, _iFig);
    homeSheep->initPosition(ViewPoint::center(kSheepOffset.x, kSheepOffset.y));
    addChild(homeSheep, kZSheep);
    homeSheep->anmNormal();

    addTepoG();

    const eng::Size size = getContentSize();
    lMessage = ModalLayerMessage::create({size.width, size.height * kWoolPanelHeightShare}, MESSAGE_LEVEL_HAIRY_S);
    addChild(lMessage, kZWoolPanel);

    // This runs after anmNormal on purpose: with one wool or more it replaces the idle state at
    // once, and with none the idle cycle carries on.
    updateFur(0);
    schedule([this](float dt) { updateFur(dt); }, kWoolCheckInterval, "updateFur");

    // addRetry may already have put up the retry guide, which the new-stage window finds by name
    // and hides until its OK.
    addNewStageAppearFromjudge();
    guide1stHomeFromjudge(tabs.get());
    guide2ndHomeFromjudge();

    // Settles the panel and the buttons once during set-up, without waiting for the first frame.
    update(0);
    scheduleUpdate();
    return true;
}

void HomeScene::addBack() {
    PlayData::getInstance()->setTimeZone(static_cast<DAY_TYPE>(GameData::getInstance()->getDayType()));
    // One picture file for every time of day.
    auto background = eng::Sprite::create(kBackground);
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background, kZBack);
}

void HomeScene::update(float) {
    // The panel is up exactly while the sheep is woolly or being shorn.
    if (homeSheep->getModalViewFlg())
        lMessage->openView();
    else
        lMessage->closeView();
    decisionMacaron();
}

// The wait is built only when a present was pending at set-up, so null is a normal answer here.
ModalLayerColor* HomeScene::getlModal() const { return rewardWait ? rewardWait->getBlockingLayer() : nullptr; }
