/*
 * Sends touches through the director's dispatcher and checks which listeners hear them and in what
 * order. The tests build small node trees under the fixture's scene, attach listeners that write
 * to a shared log, and compare the whole log with the expected sequence. A listener claims a touch
 * by returning true from its began handler, and only claimants hear the later events of that
 * touch. Events queued with queueTouch() wait for the next frame, so frames() must run before the
 * log is checked. The later tests change the tree while fingers are down, by removing nodes or
 * putting up modal windows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/support/DirectorFixture.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

using test::DirectorFixture;

class TouchTest : public DirectorFixture {
protected:
    // A listener that logs every event under the node's name and claims when told to.
    Ptr<TouchListener> listen(Node* node, bool claims, bool swallows = false) {
        auto listener = TouchListener::create();
        // Copied once, so a node must be named before listen() is called, and the handlers can
        // still log the name when the node is gone.
        const std::string name = node->getName();
        listener->onTouchBegan = [this, name, claims](const Touch& t) {
            log.push_back(name + " began " + std::to_string(t.getId()));
            // Returning true makes this listener a claimant: it hears moved, ended and cancelled
            // for this touch id. Returning false drops it from the rest of that touch.
            return claims;
        };
        listener->onTouchMoved = [this, name](const Touch& t) {
            log.push_back(name + " moved " + std::to_string(t.getId()));
        };
        listener->onTouchEnded = [this, name](const Touch& t) {
            log.push_back(name + " ended " + std::to_string(t.getId()));
        };
        listener->onTouchCancelled = [this, name](const Touch& t) {
            log.push_back(name + " cancelled " + std::to_string(t.getId()));
        };
        listener->setSwallowTouches(swallows);
        node->addTouchListener(listener);
        return listener;
    }
    // Attaches the node at once. Among siblings of equal z the one added last lies in front, which
    // many of the expected orders below depend on. The returned Ptr keeps the node alive even
    // after it leaves the scene.
    Ptr<Node> named(const std::string& name, Node* parent, int z = 0) {
        auto node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }
    std::vector<std::string> log;
};

TEST_F(TouchTest, FrontMostFirstChildrenBeforeParentInvisibleIncluded) {
    auto back = named("back", scene.get(), 0);
    auto front = named("front", scene.get(), 1);
    auto child = named("child", back.get(), 0);
    auto below = named("below", back.get(), -1);
    auto later = named("later", scene.get(), 0);  // same depth as back, added after it
    front->setVisible(false);
    // Listeners are attached in a different order from the expected one, so the result can only
    // come from the tree. front leads with z 1 although invisible, and later precedes back because
    // it was added after it. Then child (z 0) comes before its parent back, and below (z -1) after
    // it.
    for (Node* n : {back.get(), front.get(), child.get(), below.get(), later.get()}) listen(n, false);
    touch(TouchPhase::began, 1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"front began 1", "later began 1", "child began 1", "back began 1",
                                             "below began 1"}));
}

TEST_F(TouchTest, PausedOrDetachedNodesHearNothing) {
    auto paused = named("paused", scene.get());
    auto detached = Node::create();
    detached->setName("detached");
    auto active = named("active", scene.get());
    // The silent listeners would claim but not swallow, so a wrong delivery shows up as an extra
    // log entry and cannot hide active's own.
    listen(paused.get(), true);
    listen(detached.get(), true);
    auto disabled = named("disabled", scene.get());
    // Here the listener is switched off, not the node.
    listen(disabled.get(), true)->setEnabled(false);
    listen(active.get(), false);
    // Paused after its listener was attached, so pausing has to affect listeners that are already
    // registered.
    paused->pause();
    touch(TouchPhase::began, 1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"active began 1"}));
}

TEST_F(TouchTest, SwallowingStopsLaterListenersAndOnlyClaimantsHearTheRest) {
    auto bottom = named("bottom", scene.get());
    auto middle = named("middle", scene.get());
    auto top = named("top", scene.get());
    listen(bottom.get(), true);
    // Claims and swallows, so bottom never sees began 1 and therefore gets no moved or ended
    // either.
    auto middleListener = listen(middle.get(), true, true);
    listen(top.get(), false, true);  // swallows only what it claims, and it claims nothing
    touch(TouchPhase::began, 1, {0, 0});
    touch(TouchPhase::moved, 1, {3, 0});
    touch(TouchPhase::ended, 1, {3, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"top began 1", "middle began 1", "middle moved 1", "middle ended 1"}));

    // Swallowing switched off inside the handler counts for the same touch.
    log.clear();
    // Only the began handler is replaced. The ended handler from listen() stays, which is why the
    // log below has "middle began" without an id but "middle ended 2" with one. The swallow flag
    // has to be read after the handler returns: middle turns it off and claims, so the touch goes
    // on to bottom, which claims it too.
    middleListener->onTouchBegan = [&](const Touch&) {
        log.push_back("middle began");
        middleListener->setSwallowTouches(false);
        return true;
    };
    touch(TouchPhase::began, 2, {0, 0});
    touch(TouchPhase::ended, 2, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"top began 2", "middle began", "bottom began 2", "middle ended 2",
                                             "bottom ended 2"}));
}

TEST_F(TouchTest, FingersAreToldApartAndCarryTheirLocations) {
    auto node = named("node", scene.get());
    // Holds copies, so each entry keeps the locations as they were at its own event.
    std::vector<Touch> seen;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    listener->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    listener->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
    node->addTouchListener(listener);
    // All six events wait in the queue and are delivered in order by the single frame below.
    // Finger 3 has no began, so five arrive: began 1, began 2, moved 2, moved 1, ended 2.
    director->queueTouch(TouchPhase::began, 1, {10, 10});
    director->queueTouch(TouchPhase::began, 2, {50, 50});
    director->queueTouch(TouchPhase::moved, 2, {55, 40});
    director->queueTouch(TouchPhase::moved, 1, {12, 10});
    director->queueTouch(TouchPhase::moved, 3, {0, 0});  // never went down: ignored
    director->queueTouch(TouchPhase::ended, 2, {60, 30});
    frames(1);
    // Fatal on a mismatch, because the lines below index up to seen[4].
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2].getId(), 2);
    // Measured from the same finger's last location: 55 - 50 = 5 and 40 - 50 = -10. Finger 1's
    // events must not mix in.
    EXPECT_EQ(seen[2].getDelta(), Vec2(5, -10));
    EXPECT_EQ(seen[3].getId(), 1);
    EXPECT_EQ(seen[3].getLocation(), Vec2(12, 10));
    // The start stays at the began location, while the previous location follows the last move.
    EXPECT_EQ(seen[4].getStartLocation(), Vec2(50, 50));
    EXPECT_EQ(seen[4].getPreviousLocation(), Vec2(55, 40));
    EXPECT_EQ(seen[4].getLocation(), Vec2(60, 30));
    // Finger 1 was never lifted, so it still counts as active.
    EXPECT_EQ(director->getEventDispatcher().activeTouchCount(), 1u);
}

TEST_F(TouchTest, CancelAllTouchesTellsEveryClaimant) {
    auto a = named("a", scene.get());
    auto b = named("b", scene.get());
    listen(a.get(), true);
    // Hears both begans but claims neither, so it must not be told of the cancel.
    listen(b.get(), false);
    touch(TouchPhase::began, 1, {0, 0});
    touch(TouchPhase::began, 2, {0, 0});
    log.clear();
    director->queueTouch(TouchPhase::ended, 1, {0, 0});  // dropped with the focus
    director->cancelAllTouches();
    frames(1);
    // One cancel for each claimed touch. Finger 1 gets no ended, although its ended was queued
    // before the cancel.
    EXPECT_EQ(log, (std::vector<std::string>{"a cancelled 1", "a cancelled 2"}));
    EXPECT_EQ(director->getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchTest, HandlerMayRemoveItsNodeOrParentAndListenersDieWithTheirNode) {
    auto parent = named("parent", scene.get());
    auto child = named("child", parent.get());
    // Weak references observe the nodes without keeping them alive.
    Weak<Node> weakChild = child, weakParent = parent;
    auto listener = TouchListener::create();
    // Captures raw pointers on purpose: the test holds the listener to the end, so a Ptr captured
    // here would keep the nodes alive and the expired() checks would fail.
    listener->onTouchBegan = [p = parent.get(), c = child.get()](const Touch&) {
        p->removeFromParent();
        // Its own node is kept alive until the handler returns.
        return c->getName() == "child";
    };
    listener->onTouchEnded = [this](const Touch&) { log.push_back("ended after removal"); };
    child->addTouchListener(listener);
    // A child hears a touch before its parent, so this listener would log "parent began 1" if it
    // were still reached after the removal.
    listen(parent.get(), true);
    // Leaves the scene tree as the owner of both nodes, so removing the parent inside the handler
    // can really destroy them.
    child = nullptr;
    parent = nullptr;
    // Taken after both listeners are attached, so the difference of 2 below stands for exactly
    // these two.
    const size_t before = director->getEventDispatcher().listenerCount();
    touch(TouchPhase::began, 1, {0, 0});
    touch(TouchPhase::ended, 1, {0, 0});
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(weakParent.expired());
    EXPECT_EQ(director->getEventDispatcher().listenerCount(), before - 2);
    // The listener outlives its node through the test's Ptr, so its link to the node has to be
    // cleared.
    EXPECT_EQ(listener->getNode(), nullptr);
    // The parent was gone before its turn, and the ended of a dead node is not delivered.
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ActionStartedInATouchRunsInThatFrame) {
    auto node = named("node", scene.get());
    int calls = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) {
        // No extra frame is run after touch(), so the action has to be carried out in the frame
        // that delivered the event, not one later.
        node->runAction(call([&] { ++calls; }));
        return false;
    };
    node->addTouchListener(listener);
    touch(TouchPhase::began, 1, {0, 0});
    EXPECT_EQ(calls, 1);
}

// A window that takes every touch, put up while two fingers are already down:
// one on a button behind it, one on a button of the window itself.
TEST_F(TouchTest, AModalWindowTakesTheFingersAlreadyDownOnlyFromWhatLiesBehindIt) {
    auto behind = named("behind", scene.get());
    listen(behind.get(), true);
    touch(TouchPhase::began, 1, {0, 0});
    auto window = named("window", scene.get());
    auto onWindow = named("onWindow", window.get());
    // Lies in front of behind and swallows, so finger 2 belongs to onWindow alone. The window
    // itself has no listener yet.
    listen(onWindow.get(), true, true);
    touch(TouchPhase::began, 2, {0, 0});  // swallowed in front of the one behind

    auto modal = listen(window.get(), true, true);
    // From here on, nodes outside the window's subtree count as behind it. The window and its
    // descendants do not, which the three checks below confirm.
    modal->setModal(true);
    EventDispatcher& dispatcher = director->getEventDispatcher();
    EXPECT_TRUE(dispatcher.isBehindModal(behind.get()));
    EXPECT_FALSE(dispatcher.isBehindModal(onWindow.get()));
    EXPECT_FALSE(dispatcher.isBehindModal(window.get()));
    log.clear();
    // No touch is queued for this frame, so the cancel comes from the window being up and not from
    // a new event.
    frames(1);  // the window came up: the finger behind it is let go at once
    EXPECT_EQ(log, std::vector<std::string>{"behind cancelled 1"});
    log.clear();
    // Finger 1 has lost its only claimant, so its move and end reach nobody. Finger 2 was claimed
    // inside the window and still gets its end.
    touch(TouchPhase::moved, 1, {5, 5});
    touch(TouchPhase::ended, 1, {5, 5});
    touch(TouchPhase::ended, 2, {5, 5});
    EXPECT_EQ(log, std::vector<std::string>{"onWindow ended 2"});

    // Disabled, or gone with its node, the window holds nothing back.
    modal->setEnabled(false);
    EXPECT_FALSE(dispatcher.isBehindModal(behind.get()));
    // Enabled again so that the next check tests the removal and not the disabled state. The test
    // still holds a Ptr to the window, so leaving the scene is enough to lift the barrier.
    modal->setEnabled(true);
    window->removeFromParent();
    EXPECT_FALSE(dispatcher.isBehindModal(behind.get()));
    touch(TouchPhase::began, 3, {0, 0});
    log.clear();
    touch(TouchPhase::ended, 3, {0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"behind ended 3"});
}

// The window comes up between two events of one frame: the end that follows
// is not delivered to what lies behind it, also without a frame in between.
TEST_F(TouchTest, AModalWindowPutUpByOneFingerTakesTheOtherFingerInTheSameFrame) {
    auto first = named("first", scene.get());
    auto second = named("second", scene.get());
    Ptr<Node> window;
    auto opener = TouchListener::create();
    // Claims finger 1 only, so the ended handler runs once and puts up a single window.
    opener->onTouchBegan = [](const Touch& t) { return t.getId() == 1; };
    opener->onTouchEnded = [&](const Touch&) {
        // z 5 places the window in front of both nodes, which have z 0.
        window = named("window", scene.get(), 5);
        listen(window.get(), true, true)->setModal(true);
    };
    first->addTouchListener(opener);
    listen(second.get(), true);
    // second lies in front of first and claims both fingers without swallowing. ended 1 is logged
    // by second, then reaches the opener, which puts up the window. By the time ended 2 is handled
    // second is behind that window, so it hears a cancel in place of the end.
    director->queueTouch(TouchPhase::began, 1, {0, 0});
    director->queueTouch(TouchPhase::began, 2, {0, 0});
    director->queueTouch(TouchPhase::ended, 1, {0, 0});
    director->queueTouch(TouchPhase::ended, 2, {0, 0});
    frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"second began 1", "second began 2", "second ended 1", "second cancelled 2"}));
    EXPECT_EQ(director->getEventDispatcher().activeTouchCount(), 0u);
}

}  // namespace
}  // namespace eng
