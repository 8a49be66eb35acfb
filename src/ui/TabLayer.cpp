/*
 * Drives the tab bar from one table that gives each tab its picture, its screen's root layer name
 * and its opening function. init builds a sprite per row; a touch on one leads to openTab, which
 * compares the row's name with that of the running scene's first child and calls the opener if
 * they differ. Opening does not move the sprites: only setCurrentView raises a tab.
 */
#include "ui/TabLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
struct Tab {
    const char* frame;
    const char* scene;
    void (*open)();
};

void home() { openHome(); }
void select() { openSelect(); }
void collect() { openCollect(); }
void config() { openConfig(); }

// Rows must stay in TAB_CATEGORY order, since the enum value is used directly as the index.
constexpr Tab kTabs[TabLayer::kTabCount] = {
    {"ui_btn_home.png", "HomeScene", home},
    {"ui_btn_challenge.png", "SelectScene", select},
    {"ui_btn_picturebook.png", "CollectScene", collect},
    {"ui_btn_config.png", "ConfigScene", config},
};

// The four x offsets are -246, -82, 82 and 246, symmetric about zero.
eng::Vec2 tabPlace(int i, float dy) { return ViewPoint::bottom(TabLayer::kTabSpacing * i + TabLayer::kFirstTabX, dy); }

// The running scene's root layer: the layer that every screen hangs its content on.
std::string runningLayerName() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    return scene->getChildren().front()->getName();
}
}  // namespace

const char* TabLayer::tabFrame(TAB_CATEGORY tab) { return tab >= 0 && tab < kTabCount ? kTabs[tab].frame : ""; }
const char* TabLayer::tabSceneName(TAB_CATEGORY tab) { return tab >= 0 && tab < kTabCount ? kTabs[tab].scene : ""; }

bool TabLayer::init() {
    if (!Layer::init()) return false;
    loadCommonSheet();
    for (int i = 0; i < kTabCount; ++i) {
        auto tab = TapSprite::createWithSpriteFrameName(kTabs[i].frame);
        tab->setPosition(tabPlace(i, kLoweredY));
        // With the anchor at the bottom centre, the position marks the picture's foot;
        // getTabPosition relies on this when it adds half the height to reach the middle.
        tab->setAnchorPoint({0.5f, 0});
        const auto category = static_cast<TAB_CATEGORY>(i);
        tab->setBeganCallback([this, category](eng::Node*) { openTab(category); });
        addChild(tab);
        tabSprites.push_back(tab.get());
    }
    return true;
}

void TabLayer::openTab(TAB_CATEGORY tab) {
    if (runningLayerName() == kTabs[tab].scene) return;
    playEffect("button.mp3");
    kTabs[tab].open();
}

void TabLayer::setCurrentView(int view) {
    // Lowering them all first means a view outside 0 to 3, such as -1, leaves no tab raised.
    for (int i = 0; i < kTabCount; ++i) tabSprites[static_cast<size_t>(i)]->setPosition(tabPlace(i, kLoweredY));
    if (view >= 0 && view < kTabCount) tabSprites[static_cast<size_t>(view)]->setPosition(tabPlace(view, 0));
}

eng::Size TabLayer::getTabSize() const {
    const eng::Size first = tabSprites[0]->getContentSize();
    const eng::Size second = tabSprites[1]->getContentSize();
    return first.height > second.height ? second : first;
}

eng::Vec2 TabLayer::getTabPosition(TAB_CATEGORY tab) const {
    // An unknown tab, or a call before init has filled the list, gets the layer's own position.
    if (tab < 0 || tab >= static_cast<int>(tabSprites.size())) return getPosition();
    const TapSprite* sprite = tabSprites[static_cast<size_t>(tab)];
    return {sprite->getPositionX(), sprite->getPositionY() + sprite->getContentSize().height / 2};
}
