/*
 * Builds the collection screen: three buttons, each leading to one list, between the header and
 * the tab bar. createScene goes through sceneOf to init, which loads the sheet, adds the parts
 * from back to front and, on a first visit, puts a tutorial page on top. Each button's callback
 * calls pressed for the sound and the bounce, then opens its list with the same fade time.
 */
#include "scenes/collection/CollectScene.h"

#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "scenes/SceneKit.h"
#include "ui/HeaderCommon.h"
#include "ui/Popup.h"
#include "ui/Routes.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"

eng::Ptr<eng::Scene> CollectScene::createScene() { return scenekit::sceneOf<CollectScene>(); }

bool CollectScene::init() {
    if (!BaseScene::init()) return false;
    setName("CollectScene");
    // Has to come before the sprites below, which are made from frame names.
    scenekit::loadSheet("tex_collection.plist", "tex_collection.png");

    auto background = eng::Sprite::createWithSpriteFrameName("back_collect.png");
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background);

    auto heading = eng::Sprite::createWithSpriteFrameName("heading_collection.png");
    scenekit::slideInHeading(*heading);
    addChild(heading);

    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);
    addChild(header);

    // Ties a member function to a menu item. The closure holds a plain this, so an item must not
    // be pressed after the scene is gone.
    auto button = [this](const char* up, const char* down, eng::Vec2 at,
                         void (CollectScene::*callback)(eng::MenuItem*)) {
        auto item = eng::MenuItemSprite::createWithSpriteFrameNames(
            up, down, "", [this, callback](eng::MenuItem* sender) { (this->*callback)(sender); });
        item->setPosition(at);
        return item;
    };
    itemButton = button("collect_btn_item_up.png", "collect_btn_item_down.png", ViewPoint::center(0, 200),
                        &CollectScene::itemButtonCallback);
    dropButton = button("collect_btn_droplet_up.png", "collect_btn_droplet_down.png", ViewPoint::center(0, 0),
                        &CollectScene::dropButtonCallback);
    rareButton = button("collect_btn_rare_up.png", "collect_btn_rare_down.png", ViewPoint::center(0, -200),
                        &CollectScene::reaCharaButtonCallback);
    auto menu = eng::Menu::createWithItems({itemButton, dropButton, rareButton});
    // With the menu at the origin, the ViewPoint positions given to the items hold unchanged in
    // the layer.
    menu->setPosition(0, 0);
    addChild(menu);

    auto tabs = TabLayer::create();
    tabs->setCurrentView(TAB_PICTUREBOOK);
    addChild(tabs);

    GameData* data = GameData::getInstance();
    if (!data->getProgress(PROGRESS_COLLECTION)) {
        // Recorded before it shows: leaving without closing it does not bring it back.
        data->setProgress(PROGRESS_COLLECTION, true);
        auto page = Popup::createWhithSprite(eng::Sprite::create("tutorial_13_collect.png"), {0, 0, 0, 127});
        page->show();
        page->setHideByTouchFlg(true);
        page->setPauseByShowFlg(false);
        // Added last, after the tabs, so that the page lies over the whole screen.
        addChild(page);
    }
    return true;
}

// Shared by the three callbacks. Without a sender the sound still plays and only the bounce is
// left out: up to 1.1 and back to 1.0, 0.4 s in all.
void CollectScene::pressed(eng::MenuItem* sender) {
    playEffect("button.mp3");
    if (sender) sender->runAction(eng::sequence(eng::scaleTo(0.2f, 1.1f), eng::scaleTo(0.2f, 1.0f)));
}

void CollectScene::itemButtonCallback(eng::MenuItem* sender) {
    pressed(sender);
    // Called straight after the bounce is started, without waiting for it to end; the other two
    // callbacks work the same way.
    openItemList(eng::Transition::fade(kToList));
}

void CollectScene::dropButtonCallback(eng::MenuItem* sender) {
    pressed(sender);
    openDropList(eng::Transition::fade(kToList));
}

void CollectScene::reaCharaButtonCallback(eng::MenuItem* sender) {
    pressed(sender);
    openRareList(eng::Transition::fade(kToList));
}
