// The level-up shop: four purchases through the host's store (fifty levels of
// strength, physical or fighting, or of all three). A purchase is offered
// only while each stat it covers has room for fifty levels. From the request
// until the host reports the end of the purchase flow a spinner holds back
// every touch; a success report raises the levels once and shows the
// level-up pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/bridge/AppPlatform.h"
#include "app/scene/BaseScene.h"
#include "data/GameEnums.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Scene.h"
#include "ui/TapSprite.h"

class ChargesScene : public BaseScene {
public:
    static constexpr int kLevelsPerPurchase = 50;
    static constexpr int kPictureZ = 5;
    static constexpr float kBetweenPictures = 0.05f;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<ChargesScene> create() { return eng::create<ChargesScene>(); }
    bool init() override;
    void back() override {}

    void addStr();
    void addPhy();
    void addFig();
    void addAll();
    void modalLayer();
    void anmLevelUp(int param, eng::Vec2 position);
    static std::string getLevelUpFileName(int param);

    // Whether every stat of the purchase has room for fifty levels now.
    static bool canBuy(AppPlatform::payment kind);
    // Raises each stat of the purchase by fifty, never above the maximum level.
    static void grant(AppPlatform::payment kind);

    const std::vector<eng::Ptr<TapSprite>>& getButtons() const { return buttons; }
    eng::LayerColor* getSpinnerLayer() const { return spinner.get(); }

private:
    void addPurchase(AppPlatform::payment kind);
    void buy(AppPlatform::payment kind);
    void showGranted(AppPlatform::payment kind);

    std::vector<eng::Ptr<TapSprite>> buttons;
    eng::Ptr<eng::LayerColor> spinner;
};
