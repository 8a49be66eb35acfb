// The bar at the top of the menu screens: the coin count beside its coin
// icon, a time-of-day icon and the shop, ranking and camera buttons. Every
// frame the shown count covers a third of the way to the play state's coin
// count, and the coin icon pulses when a flying coin lands.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/text/Menu.h"
#include "ui/Number.h"

enum HEADER_ICON {
    HEADER_ICON_SHOP = 0,
    HEADER_ICON_RANKING = 1,
    HEADER_ICON_CAMERA = 2,
    HEADER_ICON_DAY = 3,
    HEADER_ICON_COIN = 4,
    HEADER_ICON_NUM = 5,
};

class HeaderCommon : public eng::Node {
public:
    static constexpr float kWidth = 640, kHeight = 80;
    // After a screenshot the camera button rests this long.
    static constexpr float kCameraRest = 5;

    static eng::Ptr<HeaderCommon> create() { return eng::create<HeaderCommon>(); }
    bool init() override;
    void update(float dt) override;

    // Hides one element for good; a hidden button no longer reacts.
    void hideIcon(HEADER_ICON icon);
    // The coin icon's pulse, with its sound; only while the header is in a running scene.
    void coinGetAnm();
    virtual bool getIsCamera() const { return isCamera; }

    eng::MenuItem* getShopItem() const { return shopItem.get(); }
    eng::MenuItem* getRankingItem() const { return rankingItem.get(); }
    eng::MenuItem* getCameraItem() const { return cameraItem.get(); }
    eng::Sprite* getDayIcon() const { return dayIcon.get(); }
    eng::Sprite* getCoinIcon() const { return coinIcon.get(); }
    Number* getCoinNumber() const { return coinNumber.get(); }
    long long getShownCoin() const { return shownCoin; }

private:
    void onShop(eng::MenuItem* sender);
    void onRanking(eng::MenuItem* sender);
    void onCamera(eng::MenuItem* sender);
    void onDebug(eng::MenuItem* sender);

    eng::Ptr<eng::MenuItemSprite> shopItem;
    eng::Ptr<eng::MenuItemSprite> rankingItem;
    eng::Ptr<eng::MenuItemSprite> cameraItem;
    bool isCamera = false;
    eng::Ptr<eng::Sprite> dayIcon;
    long long shownCoin = 0;
    eng::Ptr<eng::Sprite> coinIcon;
    long long targetCoin = 0;
    eng::Ptr<Number> coinNumber;
    long long initialCoin = 0;
};
