// The retry button (which stage, which caption, where a tap leads and what
// stops moving) and the window that announces a new stage once.
#include <gtest/gtest.h>

#include "HomeTest.h"
#include "data/StageData.h"
#include "home/RetryButton.h"
#include "home/TepoGSprite.h"
#include "ui/MaskDisplay.h"
#include "ui/ViewPoint.h"

namespace {
// The helpers search the home screen's children anew at each call, so they follow a button or
// window that moves, closes or belongs to a reopened screen.
class RetryTest : public HomeTest {
protected:
    // Null when the button is not among the children searched, which is how a case checks that
    // there is no button.
    RetryButton* retry() const {
        auto found = childrenOf<RetryButton>();
        return found.empty() ? nullptr : found.front();
    }
    // Home has other OKPopup windows, such as those of the reward video, so visibility and not
    // mere presence decides. The first visible one is returned.
    OKPopup* newStageWindow() const {
        for (OKPopup* window : childrenOf<OKPopup>())
            if (window->isVisible()) return window;
        return nullptr;
    }
    // The highest cleared stage index becomes `index`.
    static void clearUpTo(GameData& d, int index) {
        while (d.getClearStage() < index) d.setClearStage();
    }
};
}  // namespace

TEST_F(RetryTest, NoButtonBeforeTheLastChallengeTutorialPage) {
    // A stage already played is not enough to bring the button while PROGRESS_CHALLENGE_4 is
    // unset.
    openHome([](GameData& d) { d.setPrevStage(2); });
    EXPECT_FALSE(retry());
}

TEST_F(RetryTest, TheButtonLeadsToTheNewStageOrElseTheLastOne) {
    struct Case {
        const char* what;
        int previous;     // the stage index played last, or -1
        int clearedUpTo;  // the highest cleared index, or -1
        bool newStage;
        RETRY_MESSAGE caption;
        int stageNumber;
    };
    // The indexes count from 0 and the stage number from 1. A failed run on index 4 gives stage 5.
    // Clearing index 2 opens index 3, so the button names stage 4 and not the stage just played.
    // With nothing played, -1 leads to stage 1.
    const Case cases[] = {
        {"nothing played yet", -1, -1, false, RETRY_MESSAGE_FIRST, 1},
        {"after a failed run", 4, 2, false, RETRY_MESSAGE_RETRY, 5},
        {"after the clear that opened the next stage", 2, 2, true, RETRY_MESSAGE_NEXT, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openHome([&c](GameData& d) {
            d.setProgress(PROGRESS_CHALLENGE_4, true);
            clearUpTo(d, c.clearedUpTo);
            d.setPrevStage(c.previous);
            d.setNewStageAppear(c.newStage);
            // Set after the calls that are enough to bring up the announcement in the case further
            // down, so that no window covers the button here.
            d.setNewStagePopupView(false);
        });
        ASSERT_TRUE(retry());
        EXPECT_EQ(retry()->getiStageNumber(), c.stageNumber);
        const std::string st = "_st" + std::to_string(c.stageNumber) + ".png";
        EXPECT_EQ(retry()->getBtnBack()->getFileNameOff(), "btn_retry_up" + st);
        EXPECT_EQ(retry()->getBtnTreeName()->getFileNameOff(), "mes_tree_up" + st);
        EXPECT_EQ(retry()->getBtnMessage()->getFileNameOff(), RetryButton::captionUp(c.caption));
        EXPECT_EQ(retry()->getBtnMessage()->getFileNameOn(), RetryButton::captionDown(c.caption));
        // Empties the record of effects, so that the comparison after the tap sees the tap's own
        // sound and nothing from the opening.
        takeEffects();

        tapNode(retry()->getBtnBack());
        const auto routes = takeRoutes();
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(routes[0].route, Route::challenge);
        // The route carries the index again, so stage 5 on the button asks for 4.
        EXPECT_EQ(routes[0].argument, c.stageNumber - 1);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"vo_go_to_challenge.mp3"});
    }
}

TEST_F(RetryTest, ATapStopsTheSheepAndTheVisitorBeforeTheFade) {
    openHome([](GameData& d) {
        d.setProgress(PROGRESS_CHALLENGE_4, true);
        d.setPresentFlag(TEPO_G_WALK);
    });
    ASSERT_TRUE(retry());
    // The walk-in takes about three seconds, so after half a second the visitor is still on its
    // way.
    seconds(0.5f);
    ASSERT_GT(home->getTepoG()->getNumberOfRunningActions(), 0) << "walking in";
    // Both must be moving before the tap, or the zero counts after it would prove nothing.
    ASSERT_GT(home->getHomeSheep()->getSpriteSheep()->getNumberOfRunningActions(), 0);
    const float visitorX = home->getTepoG()->getPositionX();
    tapNode(retry()->getBtnBack());
    EXPECT_EQ(home->getTepoG()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(home->getHomeSheep()->getSpriteSheep()->getNumberOfRunningActions(), 0);
    // The tolerance leaves room for a step taken during the tap, but would catch a visitor that
    // jumped to the end of its walk.
    EXPECT_NEAR(home->getTepoG()->getPositionX(), visitorX, 10) << "stopped where it was";
}

TEST_F(RetryTest, ANewStageIsAnnouncedOnTheFirstVisitOnly) {
    openHome([](GameData& d) {
        clearUpTo(d, 2);
        d.setNewStageAppear(true);
    });
    ASSERT_TRUE(newStageWindow());
    EXPECT_EQ(countPictures("message_new_challenge.png"), 1);
    // The flag is already down while the window is still open, so showing the window uses up the
    // announcement and the OK does not.
    EXPECT_FALSE(GameData::getInstance()->isNewStagePopupView());
    tapNode(newStageWindow()->getOkButton());
    EXPECT_FALSE(newStageWindow());
    reopenHome();
    EXPECT_FALSE(newStageWindow());
}

TEST_F(RetryTest, NoAnnouncementOnceTheLastStageIsTheHighestCleared) {
    openHome([](GameData& d) {
        clearUpTo(d, StageData::getSize() - 1);
        // Raised by hand after the clears, so that home certainly finds a pending announcement. It
        // must drop the flag even though there is no further stage and no window to show.
        d.setNewStagePopupView(true);
    });
    EXPECT_FALSE(newStageWindow());
    EXPECT_FALSE(GameData::getInstance()->isNewStagePopupView());
}

TEST_F(RetryTest, TheRetryTutorialWaitsBehindTheNewStageWindowAndIsShownOnce) {
    openHome([](GameData& d) {
        d.setProgress(PROGRESS_CHALLENGE_4, true);
        d.setProgress(PROGRESS_SECOND_HOME_6, true);
        clearUpTo(d, 2);
        d.setPrevStage(2);
        d.setNewStageAppear(true);
    });
    eng::Node* guide = home->getChildByName(HomeScene::kRetryGuideName);
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->getLocalZOrder(), HomeScene::kZRetryGuide);
    // The guide is built with the screen but stays hidden, so that it does not compete with the
    // window for the player's touch.
    EXPECT_FALSE(guide->isVisible());
    ASSERT_TRUE(newStageWindow());
    tapNode(newStageWindow()->getOkButton());
    EXPECT_TRUE(guide->isVisible());
    // The progress is marked as soon as the guide shows, before the player has ended it.
    EXPECT_TRUE(GameData::getInstance()->getProgress(PROGRESS_RETRY));

    // A touch beside the button ends it and goes nowhere; the button is back
    // on the screen and leads on.
    tap(ViewPoint::center(200, 300));
    frames(1);
    EXPECT_FALSE(home->getChildByName(HomeScene::kRetryGuideName));
    // Taking the routes also empties the record, so the count after the next tap covers that tap
    // alone.
    EXPECT_TRUE(takeRoutes().empty());
    ASSERT_TRUE(retry());
    // While the guide is up it holds the button as its target, so ending it has to hand the button
    // back to home.
    EXPECT_EQ(retry()->getParent(), home);
    tapNode(retry()->getBtnBack());
    EXPECT_EQ(takeRoutes().size(), 1u);

    reopenHome();
    EXPECT_FALSE(home->getChildByName(HomeScene::kRetryGuideName));
}

TEST_F(RetryTest, ATapOnTheButtonThroughItsTutorialOnlyEndsTheTutorial) {
    // Both progress marks are set and no stage is newly opened, so the guide comes up at once with
    // no window before it.
    openHome([](GameData& d) {
        d.setProgress(PROGRESS_CHALLENGE_4, true);
        d.setProgress(PROGRESS_SECOND_HOME_6, true);
    });
    auto* guide = dynamic_cast<MaskDisplayBySprite*>(home->getChildByName(HomeScene::kRetryGuideName));
    ASSERT_TRUE(guide);
    ASSERT_EQ(guide->getTargets().size(), 1u);
    // The button is reached through the guide's target list because the guide has taken it over.
    // The cast gives null if the target is some other kind of node.
    auto* lifted = dynamic_cast<RetryButton*>(guide->getTargets()[0].node.get());
    ASSERT_TRUE(lifted);
    tapNode(lifted->getBtnBack());
    frames(1);
    EXPECT_FALSE(home->getChildByName(HomeScene::kRetryGuideName));
    EXPECT_TRUE(takeRoutes().empty());
    // The same object must return, not a new button, and it must react to taps again.
    EXPECT_EQ(retry(), lifted) << "back on the screen";
    tapNode(lifted->getBtnBack());
    EXPECT_EQ(takeRoutes().size(), 1u);
}
