// The challenge's windows: where their pictures stand, which touches they
// keep from the stage, and that a button takes its window away before it
// runs the caller's callback, once.
#include <functional>
#include <string>
#include <vector>

#include "HudTest.h"
#include "challenge/scene/ChallengeWindows.h"
#include "engine/render/ParticleSystem.h"
#include "ui/TapSprite.h"
#include "ui/ViewPoint.h"

namespace {

// Registers plain pictures under the names the windows ask for, so positions and touches can be
// tested without the real sheets.
class WindowsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        for (const char* name : {"popup_pause.png", "message_pause.png", "popup_fairam_back.png",
                                 "message_fairam_red.png", "message_fairam_white.png", "popup_fairam_line.png",
                                 "popup_clear.png", "message_clear_droplet.png", "message_clear_bonus.png"})
            namedFrame(name, 400, 300);
        // The size matters for the taps: a button 200 wide centred at x -125 covers -225 to -25
        // and its neighbour at 125 covers 25 to 225, so a tap on one cannot reach the other.
        for (const char* name : {"btn_continue", "btn_return", "btn_fairam", "btn_fairam_noget", "btn_ok_challenge"}) {
            namedFrame(std::string(name) + "_up.png", 200, 80);
            namedFrame(std::string(name) + "_down.png", 200, 80);
        }
        picture("par_effect1.png", 8, 8);
    }

    // Returns the children's picture names in child order, with "dim" for a child that is not a
    // sprite. Comparing the whole list checks the order and finds a missing or an extra child as
    // well.
    static std::vector<std::string> pictures(const eng::Node* window) {
        std::vector<std::string> names;
        for (const auto& child : window->getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            names.push_back(sprite ? sprite->getPictureName() : "dim");
        }
        return names;
    }
    static eng::Vec2 center(float dx, float dy) { return ViewPoint::center(dx, dy); }

    // A callback that notes how often it ran and whether its window was gone.
    std::function<void()> noting(int& runs) {
        // The counter is held by reference, so it has to outlive the window that keeps this
        // callback.
        return [this, &runs] {
            ++runs;
            // An empty root means the window is gone only while the window is the root's sole
            // child, so this does not suit a test that puts something else there too. The field
            // keeps the result of the latest call.
            windowGoneAtCall = root->getChildren().empty();
        };
    }
    bool windowGoneAtCall = false;
};

TEST_F(WindowsTest, ThePauseWindowKeepsEveryTouchAndEachButtonClosesItFirst) {
    struct Case {
        const char* button;
        eng::Vec2 offset;
    };
    // A press uses the window up, so each button gets a new window and its own pair of counters.
    for (const Case& c : {Case{"continue", {-125, -80}}, Case{"return", {125, -80}}}) {
        int continued = 0, returned = 0;
        auto window = PausePopup::create(noting(continued), noting(returned));
        root->addChild(window);
        EXPECT_EQ(pictures(window.get()), (std::vector<std::string>{"dim", "popup_pause.png", "message_pause.png",
                                                                    "btn_continue_up.png", "btn_return_up.png"}));
        EXPECT_EQ(window->getContinueButton()->getPosition(), center(-125, -80));
        EXPECT_EQ(window->getReturnButton()->getPosition(), center(125, -80));

        tap(center(0, 300));
        tap({5, 5});
        EXPECT_EQ(touchesBehind, 0) << "the dim area reaches nothing beneath";
        // Taps beside the buttons are kept by the window, but they do not count as an answer.
        EXPECT_EQ(continued + returned, 0);

        tap(center(c.offset.x, c.offset.y));
        frames(2);
        // Checks first that the pressed button's own callback ran, then that the two together ran
        // once, so the other one did not.
        EXPECT_EQ(std::string(c.button) == "continue" ? continued : returned, 1) << c.button;
        EXPECT_EQ(continued + returned, 1) << c.button;
        EXPECT_TRUE(windowGoneAtCall) << c.button;
        EXPECT_TRUE(root->getChildren().empty());
        // The root no longer holds the window, so the test's reference is dropped too, along with
        // the callbacks that refer to this round's counters. The frame after it lets the director
        // run without the window.
        window.reset();
        frames(1);
    }
    tap(center(0, 300));
    EXPECT_EQ(touchesBehind, 1) << "once gone, the window keeps nothing";
}

TEST_F(WindowsTest, TheFinalAttackOfferLetsTapsBesideItsButtonsThrough) {
    int got = 0, declined = 0;
    root->addChild(FinalPopup::create(noting(got), noting(declined)));
    // The window was just added, so it is the last child. This pointer is borrowed from the root
    // and must not be used after a button has closed the window.
    auto* window = static_cast<FinalPopup*>(root->getChildren().back().get());
    EXPECT_EQ(pictures(window), (std::vector<std::string>{"dim", "popup_fairam_back.png", "message_fairam_red.png",
                                                          "message_fairam_white.png", "btn_fairam_up.png",
                                                          "btn_fairam_noget_up.png", "popup_fairam_line.png"}));
    // Indexes 2 and 3 are the red and the white message in the list above, which share one x and
    // stand 70 points apart.
    EXPECT_EQ(window->getChildren()[2]->getPosition(), center(0, 100));
    EXPECT_EQ(window->getChildren()[3]->getPosition(), center(0, 30));
    EXPECT_EQ(window->getGetButton()->getPosition(), center(-125, -56));
    EXPECT_EQ(window->getNoGetButton()->getPosition(), center(125, -64));

    tap(center(0, 400));
    // Unlike the pause window, this one stops only the touches that land on its buttons.
    EXPECT_EQ(touchesBehind, 1) << "the dim area reaches the challenge";

    // Both buttons let go in one frame: the first to run closes the window, the other is lost with it.
    touch(eng::TouchPhase::began, center(-125, -56), 1);
    touch(eng::TouchPhase::began, center(125, -64), 2);
    // Each finger has its own number, so both buttons can be held together. The releases are
    // queued rather than sent one by one, so both arrive before the next frame runs.
    director->queueTouch(eng::TouchPhase::ended, 1, center(-125, -56));
    director->queueTouch(eng::TouchPhase::ended, 2, center(125, -64));
    frames(3);
    // The sum is checked because it does not matter which button wins, only that one answer is
    // given.
    EXPECT_EQ(got + declined, 1);
    EXPECT_TRUE(windowGoneAtCall);
}

TEST_F(WindowsTest, TheDropletWindowSlidesInAndTakesOkOnlyOnceFullyShown) {
    int confirmed = 0;
    namedFrame("drops_of_tree_1.png", 120, 160);
    auto droplet = eng::Sprite::createWithSpriteFrameName("drops_of_tree_1.png");
    // The local droplet reference stays alive to the end of the test, so this pointer can be read
    // after the window takes the sprite in.
    eng::Sprite* reward = droplet.get();
    auto window = StageClearPopup::create(droplet, [&] {
        ++confirmed;
        windowGoneAtCall = root->getChildren().empty();
    });
    root->addChild(window);
    EXPECT_EQ(pictures(window.get()),
              (std::vector<std::string>{"dim", "popup_clear.png", "message_clear_droplet.png", "drops_of_tree_1.png",
                                        "message_clear_bonus.png", "btn_ok_challenge_up.png"}));
    EXPECT_EQ(reward->getPosition(), center(0, 50));
    EXPECT_EQ(reward->getChildren().size(), 2u) << "two sparkle emitters";
    // The whole window starts 1000 points up and slides to 0, while its dim layer and its button
    // start fully transparent.
    EXPECT_EQ(window->getPosition(), eng::Vec2(0, 1000));
    const eng::Node* dim = window->getChildren()[0].get();
    EXPECT_EQ(dim->getOpacity(), 0);
    EXPECT_EQ(window->getSpButton()->getOpacity(), 0);

    // Just past the end of the slide. The droplet is opaque from the start, while the window's own
    // picture is still transparent.
    seconds(2.05f);
    EXPECT_EQ(window->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(reward->getOpacity(), 255) << "only the droplet shows during the slide";
    EXPECT_EQ(window->getChildren()[1]->getOpacity(), 0);

    // OK is shown from 3.5 s on; until then a tap on it does nothing and goes no further.
    seconds(1.3f);
    // The time is now 3.35 s, shortly before OK can be pressed. The tap has to vanish: it neither
    // confirms nor reaches the stage behind.
    const eng::Vec2 ok = center(0, -250);
    tap(ok);
    frames(1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(touchesBehind, 0);
    // This moves the time past 3.5 s; the dim layer then stands at 127, about half of 255.
    seconds(0.2f);
    EXPECT_EQ(dim->getOpacity(), 127);
    EXPECT_TRUE(window->getSpButton()->isTouchable());

    tap(ok);
    frames(1);
    EXPECT_EQ(confirmed, 1);
    // The opposite order to the pause and final windows, whose callbacks find the window already
    // gone.
    EXPECT_FALSE(windowGoneAtCall) << "OK runs before the window fades";
    tap(ok);
    frames(1);
    EXPECT_EQ(confirmed, 1) << "a second tap on the way out does nothing";
    // The window leaves the root by itself, but the test's own reference keeps it valid, so its
    // parent can still be asked for.
    seconds(0.45f);
    EXPECT_EQ(window->getParent(), nullptr) << "gone 0.5 s after the press";
    EXPECT_EQ(touchesBehind, 0);
}

}  // namespace

// A finger already on a button of the stage when the pause or the clear
// window comes up: its release under the window presses nothing, and once the
// window has gone the button works again.
TEST_F(WindowsTest, TheWindowsThatKeepEveryTouchTakeTheFingersAlreadyDown) {
    namedFrame("test_stage_btn.png", 100, 60);
    namedFrame("drops_of_tree_1.png", 120, 160);
    auto button = TapSprite::createWithSpriteFrameName("test_stage_btn.png");
    // The button stands 400 points above the centre, away from the buttons of both windows, so
    // only the way a window treats touches decides the result.
    const eng::Vec2 at = center(0, 400);
    button->setPosition(at);
    int pressed = 0;
    button->setEndedCallback([&pressed](eng::Node*) { ++pressed; });
    root->addChild(button);
    struct Window {
        const char* name;
        // A function, because the window must be created after the finger is down and not when the
        // list is built.
        std::function<eng::Ptr<eng::Node>()> make;
    };
    for (const Window& w : {Window{"pause", [] { return eng::Ptr<eng::Node>(PausePopup::create([] {}, [] {})); }},
                            Window{"clear", [] {
                                       return eng::Ptr<eng::Node>(StageClearPopup::create(
                                           eng::Sprite::createWithSpriteFrameName("drops_of_tree_1.png"), [] {}));
                                   }}}) {
        SCOPED_TRACE(w.name);
        // The press reaches the stage button first, while no window is there to stop it.
        touch(eng::TouchPhase::began, at, 1);
        auto window = w.make();
        root->addChild(window);
        // The same finger lets go with the window on top. The clear window is still near the start
        // of its 2 s slide, so it has to keep touches from the moment it is added.
        touch(eng::TouchPhase::ended, at, 1);
        frames(2);
        EXPECT_EQ(pressed, 0);
        window->removeFromParent();
        // A complete new tap shows that the button is not left waiting for the finger it lost.
        tap(at);
        frames(1);
        EXPECT_EQ(pressed, 1);
        // The counter is shared by both rounds, so it goes back to 0 for the next window.
        pressed = 0;
    }
}
