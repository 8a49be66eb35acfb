/*
 * Links the saved coin count to the number on screen and sends button taps on to their screens or
 * to the platform. init() copies the saved count into the play data and zeroes the calculation
 * counter. From then on each update picks the target count, moves the shown number toward it, and
 * answers the flag that a landing coin raises.
 */
#include "ui/HeaderCommon.h"

#include "app/bridge/AppPlatform.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "ui/Routes.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr float kPulseScale = 1.2f, kPulseTime = 0.1f;

// Goes through the whole tree under the node, however deep, since stopping a parent's actions
// leaves those of its children running.
void stopActionsBelow(eng::Node* node) {
    node->stopAllActions();
    for (const auto& child : node->getChildren()) stopActionsBelow(child.get());
}

const char* dayIconFor(int dayType) {
    switch (dayType) {
        case 0: return "ui_morning.png";
        case 1: return "ui_afternoon.png";
        // Any value other than 0 and 1 counts as night.
        default: return "ui_night.png";
    }
}
}  // namespace

bool HeaderCommon::init() {
    setAnchorPoint({0.5f, 1});
    setContentSize({kWidth, kHeight});
    loadCommonSheet();

    auto base = eng::Node::create();
    base->setPosition(0, 0);
    addChild(base);

    GameData* data = GameData::getInstance();
    PlayData* play = PlayData::getInstance();
    // Kept unchanged after this; update() compares the target with it to tell whether the number
    // should roll or simply be set.
    initialCoin = data->getCurrentCoin();
    play->setViewCoin(initialCoin);
    // With the counter at zero, update() follows the saved count; a scene takes over by raising it
    // above zero.
    play->setCoinCalcCount(0);

    coinIcon = eng::Sprite::createWithSpriteFrameName("ui_coin.png");
    coinIcon->setPosition(50, 0);
    base->addChild(coinIcon);

    coinNumber = Number::create(static_cast<long long>(data->getCurrentCoin()), "ui_num.png", 23, 34, 48);
    // Aligned at its left edge and set at the icon's right edge, so a longer number grows away
    // from the icon. An icon 60 wide puts it at 50 + 30 = 80.
    coinNumber->setAligned({0, 0.5f});
    const double numberX =
        static_cast<double>(coinIcon->getPositionX()) + static_cast<double>(coinIcon->getContentSize().width) / 2;
    coinNumber->setPosition(static_cast<float>(numberX), 1);
    base->addChild(coinNumber);

    // The day type is read once, here; update() does not follow later changes.
    dayIcon = eng::Sprite::createWithSpriteFrameName(dayIconFor(data->getDayType()));
    dayIcon->setPosition(600, -70);
    base->addChild(dayIcon);

    shopItem = eng::MenuItemSprite::createWithSpriteFrameNames("ui_btn_shop.png", "ui_btn_shop_down.png", "",
                                                               [this](eng::MenuItem* s) { onShop(s); });
    shopItem->setPosition(440, 0);
    shopItem->setVisible(true);
    rankingItem = eng::MenuItemSprite::createWithSpriteFrameNames("ui_btn_ranking.png", "ui_btn_ranking_down.png", "",
                                                                  [this](eng::MenuItem* s) { onRanking(s); });
    rankingItem->setPosition(520, 0);
    cameraItem = eng::MenuItemSprite::createWithSpriteFrameNames("ui_btn_camera.png", "ui_btn_camera_down.png", "",
                                                                 [this](eng::MenuItem* s) { onCamera(s); });
    cameraItem->setPosition(600, 0);
    isCamera = false;

    // Built hidden; nothing shows it.
    auto debugLabel = eng::Label::createWithSystemFont("debug", "Arial", 50);
    debugLabel->setColor(eng::colors::black);
    auto debugItem = eng::MenuItemLabel::create(debugLabel, [this](eng::MenuItem* s) { onDebug(s); });
    debugItem->setPosition(kWidth / 2, 0);
    debugItem->setVisible(false);

    auto menu = eng::Menu::createWithItems({shopItem, rankingItem, cameraItem, debugItem});
    menu->setPosition(0, 0);
    base->addChild(menu);

    setContentSize({kWidth, kHeight});
    scheduleUpdate();
    return true;
}

void HeaderCommon::update(float) {
    PlayData* play = PlayData::getInstance();
    // While a scene runs its own coin count it drives the view coin itself.
    if (play->getCoinCalcCount() <= 0) play->setViewCoin(GameData::getInstance()->getCurrentCoin());
    targetCoin = play->getViewCoin();
    // The shown count starts at 0, so without this case the number would roll up from nothing
    // whenever the header appears. A target that comes back to the initial count is also taken
    // over at once.
    if (targetCoin == initialCoin) {
        shownCoin = targetCoin;
    } else {
        const long long d = targetCoin - shownCoin;
        // Integer division gives 0 for a gap of 1 or 2, which would stall the count short of its
        // target, so the whole gap is then taken. From 90 to 100 the number goes 93, 95, 96, 97,
        // 98, 100. A falling count works the same way with negative steps.
        long long step = d / 3;
        if (step == 0) step = d;
        shownCoin += step;
    }
    coinNumber->setNum(shownCoin);
    if (play->getCoinGetAnmFlg()) {
        coinGetAnm();
        // Cleared even when coinGetAnm() returned early, so a landing is not replayed in a later
        // frame.
        play->setCoinGetAnmFlg(false);
    }
}

// Each part is hidden separately: hiding the coin icon leaves the number standing. Values outside
// the enum are ignored.
void HeaderCommon::hideIcon(HEADER_ICON icon) {
    switch (icon) {
        case HEADER_ICON_SHOP: shopItem->setVisible(false); break;
        case HEADER_ICON_RANKING: rankingItem->setVisible(false); break;
        case HEADER_ICON_CAMERA: cameraItem->setVisible(false); break;
        case HEADER_ICON_DAY: dayIcon->setVisible(false); break;
        case HEADER_ICON_COIN: coinIcon->setVisible(false); break;
        case HEADER_ICON_NUM: coinNumber->setVisible(false); break;
        default: break;
    }
}

void HeaderCommon::coinGetAnm() {
    if (!coinIcon->isRunning()) return;
    playEffect("coin_count_up.mp3");
    // Both scales are absolute, so pulses that overlap do not add up and the icon settles at its
    // normal size.
    coinIcon->runAction(eng::sequence(eng::scaleTo(kPulseTime, kPulseScale), eng::scaleTo(kPulseTime, 1.0f)));
}

void HeaderCommon::onShop(eng::MenuItem*) {
    playEffect("button.mp3");
    // Brings the running scene's actions to a halt before the shop opens; there may be no running
    // scene, hence the test.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) stopActionsBelow(scene);
    openCharges();
}

void HeaderCommon::onRanking(eng::MenuItem*) {
    playEffect("button.mp3");
    AppPlatform::ShowLeaderBoard();
}

void HeaderCommon::onCamera(eng::MenuItem*) {
    // Taps during the rest are dropped without a sound, so one press cannot lead to a row of
    // screenshots.
    if (isCamera) return;
    isCamera = true;
    // The timer runs on the header itself, which the callback needs in order to reset the flag.
    runAction(eng::sequence(eng::delay(kCameraRest), eng::call([this] { isCamera = false; })));
    playEffect("button.mp3");
    AppPlatform::SaveScreenShot();
}

void HeaderCommon::onDebug(eng::MenuItem*) { openDebug(); }
