// The bar of four tabs along the bottom of the menu screens: home, stage
// select, collection and settings. A tab acts as soon as a touch goes down
// on it and opens its screen, unless that screen is the one running; the tab
// of the current screen is drawn raised.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "ui/TapSprite.h"

enum TAB_CATEGORY {
    TAB_HOME = 0,
    TAB_CHALLENGE = 1,
    TAB_PICTUREBOOK = 2,
    TAB_CONFIG = 3,
};

class TabLayer : public eng::Layer {
public:
    static constexpr int kTabCount = 4;
    static constexpr float kTabSpacing = 164, kFirstTabX = -246, kLoweredY = -20;

    static eng::Ptr<TabLayer> create() { return eng::create<TabLayer>(); }
    bool init() override;

    // Lowers every tab, then raises this one.
    void setCurrentView(int view);
    // The smaller in height of the first two tabs.
    eng::Size getTabSize() const;
    virtual std::vector<TapSprite*> getTabSpriteVector() const { return tabSprites; }
    eng::Vec2 getTabPosition(TAB_CATEGORY tab) const;

    // The sprite frame of a tab, and the name of the root layer of its screen.
    static const char* tabFrame(TAB_CATEGORY tab);
    static const char* tabSceneName(TAB_CATEGORY tab);

private:
    void openTab(TAB_CATEGORY tab);
    std::vector<TapSprite*> tabSprites;  // children of the layer
};
