// The hub of the three collections: buttons to the item, droplet and
// rare-character lists. The first visit shows the collection tutorial page.
#pragma once

#include "app/scene/BaseScene.h"
#include "engine/scene/Scene.h"
#include "engine/text/Menu.h"

class CollectScene : public BaseScene {
public:
    static constexpr float kToList = 1;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<CollectScene> create() { return eng::create<CollectScene>(); }
    bool init() override;
    void back() override {}

    void itemButtonCallback(eng::MenuItem* sender);
    void dropButtonCallback(eng::MenuItem* sender);
    void reaCharaButtonCallback(eng::MenuItem* sender);

    eng::MenuItem* getItemButton() const { return itemButton.get(); }
    eng::MenuItem* getDropButton() const { return dropButton.get(); }
    eng::MenuItem* getRareButton() const { return rareButton.get(); }

private:
    void pressed(eng::MenuItem* sender);

    eng::Ptr<eng::MenuItemSprite> itemButton, dropButton, rareButton;
};
