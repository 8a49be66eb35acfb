/*
 * Lays out the header once in init and afterwards only answers its two buttons. The widgets are
 * added as children, which keeps them alive, and the ones needed later are also held as plain
 * pointers. The pause button leaves a request in TemporaryChallengeData for the challenge to find.
 * The camera button uses isCamera as a lock that a delayed action on the header releases.
 */
#include "challenge/scene/HeaderGame.h"

#include "app/bridge/AppPlatform.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/actions/Actions.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr const char* kFont = "rounded_m.fnt";
constexpr float kNameScale = 0.4f;
constexpr float kGaugeInset = 59, kGaugeY = -70;  // each gauge this far in from its edge
constexpr float kNameInset = 5, kNameY = -120;    // the names below the gauges
constexpr eng::Vec2 kButtons{600, 0};
constexpr float kPauseOffset = -80;  // the pause button left of the camera button

eng::Ptr<eng::Label> nameLabel(const std::string& text, eng::Vec2 anchor, eng::Vec2 position) {
    auto label = eng::Label::createWithBitmapFont(kFont, text);
    label->setScale(kNameScale);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}
}  // namespace

bool HeaderGame::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 1});
    setContentSize({kWidth, kHeight});
    loadCommonSheet();

    auto coinIcon = eng::Sprite::createWithSpriteFrameName("ui_coin.png");
    coinIcon->setPosition(50, 0);
    addChild(coinIcon);
    // The coins cannot change during a run, so the count is never updated.
    auto coins =
        Number::create(static_cast<long long>(GameData::getInstance()->getCurrentCoin()), "ui_num.png", 23, 34, 48);
    coins->setAligned({0, 0.5f});
    // The number is aligned by its left end, so it starts half an icon's width to the right of the
    // icon's x.
    coins->setPosition(coinIcon->getPositionX() + coinIcon->getContentSize().width * 0.5f, 1);
    coinNumber = coins.get();
    addChild(coins);

    auto camera = eng::MenuItemSprite::createWithSpriteFrameNames(
        "ui_btn_camera.png", "ui_btn_camera_down.png", "", [this](eng::MenuItem* sender) { cameraCallback(sender); });
    camera->setPosition(0, 0);
    auto pause = eng::MenuItemSprite::createWithSpriteFrameNames(
        "ui_btn_pause.png", "ui_btn_pause_down.png", "", [this](eng::MenuItem* sender) { pauseCallback(sender); });
    // Relative to the menu at x = 600, so the pause button lands at 520.
    pause->setPosition(kPauseOffset, 0);
    cameraItem = camera.get();
    pauseItem = pause.get();
    auto menu = eng::Menu::createWithItems({camera, pause});
    menu->setPosition(kButtons);
    addChild(menu);
    isCamera = false;

    auto player = StaminaGauge::create();
    player->setPosition(kGaugeInset, kGaugeY);
    playerGauge = player.get();
    addChild(player);
    auto tree = EnemyStaminaGauge::create();
    // Mirrors the player's gauge: 640 - 59 = 581, the same inset from the right edge.
    tree->setPosition(kWidth - kGaugeInset, kGaugeY);
    enemyGauge = tree.get();
    addChild(tree);

    auto tepo = nameLabel("てぽ", {0, 0.5f}, {kNameInset, kNameY});
    labelTepo = tepo.get();
    addChild(tepo);
    // The name is read once, so the played stage number must be set before the header is created.
    const StageState* stage = StageData::get(PlayData::getInstance()->getiNowStageNum());
    auto treeName = nameLabel(stage->treeName, {1, 0.5f}, {kWidth - kNameInset, kNameY});
    labelTree = treeName.get();
    addChild(treeName);

    auto bag = ItemCounter::create();
    bag->setPosition(kWidth / 2, 0);
    itemBag = bag.get();
    addChild(bag);
    return true;
}

void HeaderGame::cameraCallback(eng::MenuItem*) {
    if (isCamera) return;
    // The lock is set before the sound and the screenshot, so taps in the next 5 s do neither. The
    // release is an action on this node and counts down only while the node's actions run.
    isCamera = true;
    runAction(eng::sequence(eng::delay(kCameraRest), eng::call([this] { isCamera = false; })));
    playEffect("button.mp3");
    AppPlatform::SaveScreenShot();
}

void HeaderGame::pauseCallback(eng::MenuItem*) {
    playEffect("button.mp3");
    // The challenge sees the request on its next frame and opens the window.
    TemporaryChallengeData::getInstance()->setPauseState(PAUSE_STATE_REQUESTED);
}
