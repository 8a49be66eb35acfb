/*
 * Sells level-ups through the host's store and applies them when the host reports success. init
 * lays out one frame and button per purchase; a tap goes to buy, which checks canBuy, raises the
 * spinner, registers two callbacks and then calls the host. The success callback grants the levels
 * and starts the pictures, while the finish callback takes the spinner down. The spinner pointer
 * is also the lock: while it is set, buy refuses another request.
 */
#include "scenes/menu/ChargesScene.h"

#include <algorithm>

#include "app/bridge/AppCallBack.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "scenes/SceneKit.h"
#include "ui/HeaderCommon.h"
#include "ui/Routes.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"

namespace {
struct Purchase {
    AppPlatform::payment kind;
    const char* frame;
    float frameY;  // of the design area's height, from its bottom; every frame is centred across
    const char* up;
    const char* down;
    eng::Vec2 button;  // in fractions of the frame's size
};

// Looked up with the payment value as the index, so the rows must stay in the order of the enum's
// values. The kind field takes no part in that lookup.
constexpr Purchase kPurchases[] = {
    {AppPlatform::PAYMENT_STR,
     "charge_frame_str.png",
     0.75f,
     "charge_btn_str_up.png",
     "charge_btn_str_down.png",
     {0.856f, 0.464f}},
    {AppPlatform::PAYMENT_PHY,
     "charge_frame_phy.png",
     0.6f,
     "charge_btn_phy_up.png",
     "charge_btn_phy_down.png",
     {0.856f, 0.464f}},
    {AppPlatform::PAYMENT_FIG,
     "charge_frame_fig.png",
     0.45f,
     "charge_btn_fig_up.png",
     "charge_btn_fig_down.png",
     {0.856f, 0.464f}},
    {AppPlatform::PAYMENT_ALL,
     "charge_frame_all.png",
     0.3f,
     "charge_btn_all_up.png",
     "charge_btn_all_down.png",
     {0.856f, 0.45f}},
};

constexpr float kButtonScale = 1.05f;
constexpr eng::Color4B kSpinnerDim{18, 14, 11, 158};

// On the design screen these are fractions of the window. Taken of the
// window on a taller one, they spread the frames up over the heading; taken
// of the design area, they keep the layout that the heading and tabs share.
eng::Vec2 frameAt(AppPlatform::payment kind) {
    // On a design height of 1000 the four frames would stand at 750, 600, 450 and 300 from the
    // bottom. showGranted uses the same place, so a level-up picture starts from the frame of its
    // purchase.
    return ViewPoint::bottom(0, kPurchases[kind].frameY * ViewPoint::kDesignHeight);
}

// One purchase request: granted at most once, whatever the host reports.
struct PendingPurchase {
    // Shared by pointer, so the flag survives repeated calls of the success callback and does not
    // depend on the scene.
    AppPlatform::payment kind;
    bool granted = false;
};
}  // namespace

eng::Ptr<eng::Scene> ChargesScene::createScene() { return scenekit::sceneOf<ChargesScene>(); }

bool ChargesScene::init() {
    scenekit::purgeCaches();
    scenekit::loadSheet("tex_charge.plist", "tex_charge.png");
    // Clears the callbacks that an earlier shop may have left registered.
    AppCallBack::removePayCallBack();
    if (!BaseScene::initBackWithSpriteFrameName("back_charge.png")) return false;

    auto heading = TapSprite::createWithSpriteFrameName("heading_btn_shop_up.png", "heading_btn_shop_down.png");
    scenekit::slideInHeading(*heading);
    // The callback belongs to the heading itself, so it holds a bare pointer; an owning one would
    // keep the heading alive through its own callback.
    TapSprite* rawHeading = heading.get();
    heading->setEndedCallback([rawHeading](eng::Node*) {
        playEffect("button.mp3");
        const eng::Size size = rawHeading->getContentSize();
        rawHeading->runAction(
            eng::moveTo(scenekit::kHeadingSlideTime, ViewPoint::topLeft(-size.width, -2 * size.height)));
        scenekit::purgeCaches();
        openHome(eng::Transition::fade(1));
    });
    addChild(heading);

    // The order of these calls fixes the order of getButtons: strength, physical, fighting, then
    // all three.
    addStr();
    addPhy();
    addFig();
    addAll();

    addChild(TabLayer::create());
    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);
    header->hideIcon(HEADER_ICON_SHOP);
    addChild(header);
    return true;
}

void ChargesScene::addStr() { addPurchase(AppPlatform::PAYMENT_STR); }
void ChargesScene::addPhy() { addPurchase(AppPlatform::PAYMENT_PHY); }
void ChargesScene::addFig() { addPurchase(AppPlatform::PAYMENT_FIG); }
void ChargesScene::addAll() { addPurchase(AppPlatform::PAYMENT_ALL); }

void ChargesScene::addPurchase(AppPlatform::payment kind) {
    const Purchase& p = kPurchases[kind];
    auto frame = eng::Sprite::createWithSpriteFrameName(p.frame);
    frame->setPosition(frameAt(kind));
    addChild(frame);
    auto button = TapSprite::createWithSpriteFrameName(p.up, p.down);
    const eng::Size size = frame->getContentSize();
    // The button is a child of the frame, so its place is in the frame's own points. In a frame of
    // 600 by 140, {0.856, 0.464} gives about (514, 65).
    button->setPosition(size.width * p.button.x, size.height * p.button.y);
    button->setScale(kButtonScale);
    button->setEndedCallback([this, kind](eng::Node*) { buy(kind); });
    frame->addChild(button);
    buttons.push_back(button);
}

// With a maximum of 300 the bound is 250: a stat at 250 can still take the full fifty, one at 251
// cannot. The combined purchase needs room in all three stats, so a single stat past the bound
// blocks it. An unknown kind is refused.
bool ChargesScene::canBuy(AppPlatform::payment kind) {
    GameData* data = GameData::getInstance();
    const int bound = data->getReg().MaxLevel - kLevelsPerPurchase;
    switch (kind) {
        case AppPlatform::PAYMENT_STR: return data->getStrLv() <= bound;
        case AppPlatform::PAYMENT_PHY: return data->getPhyLv() <= bound;
        case AppPlatform::PAYMENT_FIG: return data->getFigLv() <= bound;
        case AppPlatform::PAYMENT_ALL:
            return data->getPhyLv() <= bound && data->getFigLv() <= bound && data->getStrLv() <= bound;
    }
    return false;
}

void ChargesScene::grant(AppPlatform::payment kind) {
    GameData* data = GameData::getInstance();
    const int most = data->getReg().MaxLevel;
    // With a maximum of 300, level 270 rises to 300. The outer max keeps a level that is already
    // above the maximum from being lowered: 310 stays 310. The clamp matters because the levels
    // may have changed since canBuy was asked.
    auto raised = [most](int level) { return std::max(level, std::min(level + kLevelsPerPurchase, most)); };
    if (kind == AppPlatform::PAYMENT_STR || kind == AppPlatform::PAYMENT_ALL) data->setStrLv(raised(data->getStrLv()));
    if (kind == AppPlatform::PAYMENT_PHY || kind == AppPlatform::PAYMENT_ALL) data->setPhyLv(raised(data->getPhyLv()));
    if (kind == AppPlatform::PAYMENT_FIG || kind == AppPlatform::PAYMENT_ALL) data->setFigLv(raised(data->getFigLv()));
}

// The order matters: the spinner and both callbacks must be in place before the host is called,
// since it may report back before pay returns.
void ChargesScene::buy(AppPlatform::payment kind) {
    // One purchase flow at a time: the spinner is up until the flow's end.
    if (spinner || !canBuy(kind)) return;
    modalLayer();
    // The callbacks outlive the shop (only the next shop clears them), so they
    // hold it weakly; the purchase itself is granted once, shop or no shop.
    auto pending = std::make_shared<PendingPurchase>(PendingPurchase{kind});
    eng::Weak<eng::Node> shop = weak();
    AppCallBack::setPaySuccess([pending, shop] {
        if (pending->granted) return;
        // Marked before the levels are raised, so a second success report finds the flag set and
        // returns.
        pending->granted = true;
        grant(pending->kind);
        // The cast holds because the weak pointer was taken from this very scene. If the scene is
        // gone, the levels still rise and just the pictures are left out.
        if (auto alive = std::static_pointer_cast<ChargesScene>(shop.lock())) alive->showGranted(pending->kind);
    });
    // The one place that takes the spinner down, so a cancelled or failed purchase must end here
    // too. Resetting the pointer lets buy work again, and the check on it makes a repeated report
    // harmless.
    AppCallBack::setPayDidFinish([shop] {
        auto alive = std::static_pointer_cast<ChargesScene>(shop.lock());
        if (alive && alive->spinner) {
            alive->removeChild(alive->spinner.get(), true);
            alive->spinner = nullptr;
        }
    });
    AppPlatform::pay(kind);
}

void ChargesScene::showGranted(AppPlatform::payment kind) {
    if (kind != AppPlatform::PAYMENT_ALL) {
        // The payment value is passed on as the stat parameter, so the two enums must agree for
        // the three single purchases.
        anmLevelUp(static_cast<int>(kind), frameAt(kind));
        playEffect("coin_change.mp3");
        return;
    }
    const eng::Vec2 at = frameAt(kind);
    // Copied into the delayed calls below, so it outlives this method. Those calls run as an
    // action of the scene that the lambda points to.
    auto step = [this, at](int param) {
        playEffect("coin_change.mp3");
        anmLevelUp(param, at);
    };
    // The three pictures start from the same place at 0, 0.05 and 0.1 seconds, each with its own
    // sound.
    step(TEPO_PARAM_STRENGTH);
    runAction(eng::sequence(eng::delay(kBetweenPictures), eng::call([step] { step(TEPO_PARAM_PHYSICAL); }),
                            eng::delay(kBetweenPictures), eng::call([step] { step(TEPO_PARAM_FIGHTING); })));
}

void ChargesScene::modalLayer() {
    spinner = eng::LayerColor::create(kSpinnerDim);
    addChild(spinner);
    auto icon = eng::Sprite::createWithSpriteFrameName("reload_icon.png");
    const eng::Size size = spinner->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    spinner->addChild(icon);
    // Half a turn a second, so a full turn takes two.
    icon->runAction(eng::repeatForever(eng::rotateBy(1, 180)));
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // Claims each touch wherever it lands; together with swallowing, this keeps the buttons below
    // from answering.
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    spinner->addTouchListener(listener);
}

// The picture climbs 80 points in half a second. The fade waits 0.1 and lasts 0.4 seconds, so both
// end together and the picture then removes itself. Its z-order puts it above the spinner, which
// may still be up when success is reported.
void ChargesScene::anmLevelUp(int param, eng::Vec2 position) {
    auto picture = eng::Sprite::createWithSpriteFrameName(getLevelUpFileName(param));
    picture->setPosition(position);
    addChild(picture, kPictureZ);
    picture->runAction(eng::sequence(
        eng::spawn(eng::easeOut(eng::moveBy(0.5f, {0, 80}), 6), eng::sequence(eng::delay(0.1f), eng::fadeOut(0.4f))),
        eng::removeSelf()));
}

// A parameter outside the three stats gets the general picture instead of an empty name.
std::string ChargesScene::getLevelUpFileName(int param) {
    switch (param) {
        case TEPO_PARAM_STRENGTH: return "lvlup_strength.png";
        case TEPO_PARAM_PHYSICAL: return "lvlup_physical.png";
        case TEPO_PARAM_FIGHTING: return "lvlup_fighting.png";
        default: return "lvlup.png";
    }
}
