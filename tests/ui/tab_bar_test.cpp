// The tab bar: a tab opens its screen when a touch goes down on it, unless
// that screen is running; the current tab is raised.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"

using eng::TouchPhase;

namespace {
// Builds a tab bar under a root layer of a chosen name, which the bar takes as the name of the
// running scene.
class TabBarTest : public UiTest {
protected:
    TabLayer* build(const std::string& layerName, int current = -1) {
        runScene(layerName);
        // Frames that the assets lack are made before TabLayer::create, which needs one for each
        // tab.
        for (int i = 0; i < TabLayer::kTabCount; ++i)
            frameIfMissing(TabLayer::tabFrame(static_cast<TAB_CATEGORY>(i)), 150, 110);
        auto made = TabLayer::create();
        if (current >= 0) made->setCurrentView(current);
        root->addChild(made, 10);
        frames(1);
        // A plain pointer: the root holds the bar, so it is good only until the next runScene.
        bar = made.get();
        return bar;
    }
    eng::Vec2 on(int tab) const {
        const TapSprite* sprite = bar->getTabSpriteVector()[static_cast<size_t>(tab)];
        // Tabs are anchored at the middle of their bottom edge, so 30 points up is inside the
        // sprite. It is also still on the screen when the tab is lowered by 20.
        return {sprite->getPositionX(), sprite->getPositionY() + 30};
    }
    TabLayer* bar = nullptr;
};
}  // namespace

TEST_F(TabBarTest, TheRunningScenesTabIsInertAndAnotherOpensAtOnce) {
    build("HomeScene", TAB_HOME);
    tap(on(TAB_HOME));
    EXPECT_TRUE(routes.empty());
    EXPECT_TRUE(takeEffects().empty());

    // The touch going down and the one going up must give a single route and a single sound
    // between them.
    tap(on(TAB_CONFIG));
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::config);
    EXPECT_EQ(routes[0].transition.kind, eng::Transition::Kind::none);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
}

TEST_F(TabBarTest, ARaisedTabOfAnotherSceneStillOpens) {
    // The picture book tab is raised, but the running scene is not the one it opens. Only the
    // scene's name makes a tab inert, not its raised look.
    build("ItemScene", TAB_PICTUREBOOK);
    tap(on(TAB_PICTUREBOOK));
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::collect);
}

TEST_F(TabBarTest, EveryTabOpensItsSceneWhereNoneIsCurrent) {
    // No tab opens this scene, so none of the four is inert.
    build("ChargesScene");
    const Route expected[] = {Route::home, Route::select, Route::collect, Route::config};
    for (int i = 0; i < TabLayer::kTabCount; ++i) {
        tap(on(i));
        // routes is not cleared between taps, so each tap must add exactly one entry.
        ASSERT_EQ(routes.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(routes.back().route, expected[i]);
        // Opening a screen does not raise the tab; only setCurrentView does.
        EXPECT_FLOAT_EQ(bar->getTabSpriteVector()[static_cast<size_t>(i)]->getPositionY(), ViewPoint::bottom(0, -20).y);
    }
}

TEST_F(TabBarTest, SetCurrentViewRaisesOneTabAndLowersTheOthers) {
    build("SelectScene");
    bar->setCurrentView(1);
    const float lowered = ViewPoint::bottom(0, -20).y, raised = ViewPoint::bottom(0, 0).y;
    // Offsets from the middle of the screen, 164 points apart and even on both sides.
    const float xs[] = {-246, -82, 82, 246};
    for (int i = 0; i < 4; ++i) {
        const TapSprite* tab = bar->getTabSpriteVector()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(tab->getPositionX(), ViewPoint::bottom(xs[i], 0).x);
        EXPECT_FLOAT_EQ(tab->getPositionY(), i == 1 ? raised : lowered) << i;
        EXPECT_EQ(tab->getAnchorPoint(), eng::Vec2(0.5f, 0));
    }
    // A second call must also lower the tab that the first one raised.
    bar->setCurrentView(3);
    EXPECT_FLOAT_EQ(bar->getTabSpriteVector()[1]->getPositionY(), lowered);
    EXPECT_FLOAT_EQ(bar->getTabSpriteVector()[3]->getPositionY(), raised);
}

TEST_F(TabBarTest, ATouchThatBeginsOnATabAndEndsElsewhereStillSwitches) {
    build("HomeScene", TAB_HOME);
    touch(TouchPhase::began, on(TAB_CHALLENGE));
    // The finger leaves the bar before it lifts, so the route can only come from the touch going
    // down.
    touch(TouchPhase::moved, {320, 600});
    touch(TouchPhase::ended, {320, 600});
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::select);
}

TEST_F(TabBarTest, TheTabSizeIsTheLowerOfTheFirstTwo) {
    build("HomeScene");
    const auto tabs = bar->getTabSpriteVector();
    // When both heights are equal, the first tab's size is expected.
    EXPECT_EQ(bar->getTabSize(), tabs[0]->getContentSize().height > tabs[1]->getContentSize().height
                                     ? tabs[1]->getContentSize()
                                     : tabs[0]->getContentSize());
    // The centre of the tab: half its height is added because its position is at the bottom edge.
    EXPECT_EQ(bar->getTabPosition(TAB_CONFIG),
              eng::Vec2(tabs[3]->getPositionX(), tabs[3]->getPositionY() + tabs[3]->getContentSize().height / 2));
    // 4 is one past the last tab, and such a category gives the bar's own position.
    EXPECT_EQ(bar->getTabPosition(static_cast<TAB_CATEGORY>(4)), bar->getPosition());
}
