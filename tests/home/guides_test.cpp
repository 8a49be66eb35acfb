// The home tutorials in order: the stage-select tab until the detail has
// been reached, the six pages after the first result, and how each ends.
#include <gtest/gtest.h>

#include "HomeTest.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"

namespace {
class GuidesTest : public HomeTest {
protected:
    // The first child mask that is a T, or null; with the default T a mask of whatever kind will
    // do.
    template <class T = MaskDisplay>
    T* mask() const {
        for (MaskDisplay* m : childrenOf<MaskDisplay>())
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }
    // Looks at direct children, not deeper; each comparison adds 0 or 1.
    int fingersOn(const eng::Node* node) const {
        int n = 0;
        for (const auto& child : node->getChildren()) n += dynamic_cast<IndexFinger*>(child.get()) != nullptr;
        return n;
    }
    static bool seen(PROGRESS_ENUM step) { return GameData::getInstance()->getProgress(step); }
};
}  // namespace

TEST_F(GuidesTest, AFreshGameShowsOnlyTheWayToTheStageSelect) {
    openHome([](GameData& d) {
        d.setProgress(PROGRESS_DETAIL, false);
        // Plenty of coins, so that the Str level staying at 1 below shows that the button was
        // blocked and not too dear.
        d.setCurrentCoin(1'000'000);
    });
    auto* first = mask<MaskDisplayBySprite>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getLocalZOrder(), HomeScene::kZGuides);
    EXPECT_EQ(childrenOf<MaskDisplay>().size(), 1u);
    EXPECT_TRUE(seen(PROGRESS_FIRST_HOME));
    EXPECT_EQ(fingersOn(first), 1);
    ASSERT_EQ(first->getTargets().size(), 1u);
    // The one lit target is the tab itself, so a tap on it goes through where the other taps did
    // not.
    eng::Node* tab = first->getTargets()[0].node.get();

    // Nothing else answers while it is up.
    tapNode(home->getBtnStr());
    EXPECT_EQ(GameData::getInstance()->getStrLv(), 1);
    tap(ViewPoint::bottom(82, 30));  // the collection tab
    EXPECT_TRUE(takeRoutes().empty());

    tapNode(tab);
    const auto routes = takeRoutes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].route, Route::select);

    // Back home before the detail was reached: the same page again.
    reopenHome();
    // PROGRESS_FIRST_HOME is already set by now, so having seen the page once does not put an end
    // to it.
    EXPECT_TRUE(mask<MaskDisplayBySprite>());
}

TEST_F(GuidesTest, AfterTheFirstResultSixPagesRunInOrder) {
    openHome([](GameData& d) {
        d.setProgress(PROGRESS_RESULT, true);
        d.setCurrentCoin(1'000'000);
    });
    // Page 1 circles the coins in the header.
    ASSERT_TRUE(mask<MaskDisplayByCircle>());
    EXPECT_TRUE(seen(PROGRESS_SECOND_HOME_1));
    EXPECT_FALSE(seen(PROGRESS_SECOND_HOME_2));
    // Pages 2 to 6: the step recorded when the page opens and the number of targets it lights.
    // Page 2's step is still unset while page 1 is up.
    const struct {
        PROGRESS_ENUM step;
        size_t lit;
    } pages[] = {{PROGRESS_SECOND_HOME_2, 3},
                 {PROGRESS_SECOND_HOME_3, 1},
                 {PROGRESS_SECOND_HOME_4, 1},
                 {PROGRESS_SECOND_HOME_5, 1},
                 {PROGRESS_SECOND_HOME_6, 3}};
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << "page of step " << page.step);
        tap(ViewPoint::center(0, -100));  // anywhere
        // The tap closes the old page; after one frame exactly one mask is left, the new one.
        frames(1);
        ASSERT_EQ(childrenOf<MaskDisplay>().size(), 1u);
        auto* m = mask<MaskDisplayBySprite>();
        ASSERT_TRUE(m);
        EXPECT_TRUE(seen(page.step));
        EXPECT_EQ(m->getTargets().size(), page.lit);
    }
    EXPECT_EQ(GameData::getInstance()->getStrLv(), 1) << "no tap so far reached a button";

    // Page 6: the sheep above the dim, a tilted finger over each button.
    auto* last = mask<MaskDisplayBySprite>();
    // kZGuides + 1 lifts the sheep over the mask, which sits at kZGuides; the sheep drops back to
    // kZSheep once the page ends.
    EXPECT_EQ(home->getHomeSheep()->getLocalZOrder(), HomeScene::kZGuides + 1);
    EXPECT_EQ(fingersOn(last), 3);
    for (const auto& child : last->getChildren()) {
        if (dynamic_cast<IndexFinger*>(child.get())) {
            EXPECT_FLOAT_EQ(child->getRotation(), 30);
        }
    }
    tap(ViewPoint::center(0, -100));
    frames(1);
    EXPECT_EQ(mask(), last) << "only a level-up button ends the last page";

    // One tap does two things: it ends the page and still reaches the button, taking the Phy level
    // from 1 to 2. The button's parent is checked as well, since a lit button must be handed back
    // to the home screen when the mask goes.
    tapNode(home->getBtnPhy());
    frames(2);
    EXPECT_FALSE(mask());
    EXPECT_EQ(GameData::getInstance()->getPhyLv(), 2) << "the tap reached the button";
    EXPECT_EQ(home->getHomeSheep()->getLocalZOrder(), HomeScene::kZSheep);
    EXPECT_EQ(home->getBtnPhy()->getParent(), home) << "the buttons are back on the screen";

    reopenHome();
    // With the last step recorded, the guides do not run again.
    EXPECT_FALSE(mask());
}
