// Items and the droplet on the tree: the fall and its bounce, the pick-up by
// a touch with its staggered waits, the "new" mark, and the droplet's wait
// for the items of its hit and its flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FieldTest.h"
#include "challenge/field/DropItem.h"
#include "challenge/field/Trees.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Random.h"

namespace {

// An item id whose category is 1; such an item gets no "new" mark and is not noted as collected.
constexpr int kTrash = 137;
// The size of the collected list, one entry per id from 0 to 142, so kTrash has an entry too.
constexpr int kKinds = 143;

class ItemsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        // Only these ids get a picture. Any other, such as 3, cannot be made into an item.
        for (int id : {0, 1, 2, kTrash}) frame("item_" + std::to_string(id) + ".png", 60, 60);
        frame("droplet_1.png", 40, 60);
        // With no kind collected yet, the first ordinary item of each kind counts as new unless a
        // test sets the list again.
        run()->setTotalCollectItemKind(std::vector<bool>(kKinds, false));
        auto made = Tree1::create();
        tree = made.get();
        root->addChild(made);
    }
    static TemporaryChallengeData* run() { return TemporaryChallengeData::getInstance(); }
    // The decoration source gives these values in turn, then 0.
    void draws(std::vector<int> values) {
        // Each call replaces the old values and starts from the first one again, so call it right
        // before the fall that is to use them.
        scripted = std::move(values);
        next = 0;
        eng::Random::setCRandSource([this] { return next < scripted.size() ? scripted[next++] : 0; });
    }
    // Drops items straight down from 800 points above the layer's origin (a 1 s fall).
    std::vector<DropItem*> drop(const std::vector<int>& ids) {
        std::vector<eng::Ptr<DropItem>> items;
        std::vector<int> values;
        for (int id : ids) {
            items.push_back(DropItem::create(id));
            values.insert(values.end(), {250, 0, 0, 1});  // x 0, y 800, no spin, bounce in place
        }
        // The values are set after the items are created and before they fall, so the first of
        // them goes to the first item's fall.
        draws(values);
        tree->anmItemFall(items);
        std::vector<DropItem*> raw;
        for (auto& item : items) raw.push_back(item.get());
        return raw;
    }
    // Where a finger lands on the item's own origin, in the scene.
    static eng::Vec2 touchOn(const eng::Node* item) { return item->convertToWorldSpace({0, 0}); }

    Tree* tree = nullptr;
    std::vector<int> scripted;
    size_t next = 0;
};

TEST_F(ItemsTest, AnItemWithoutItsPictureIsNotMade) {
    // A missing picture gives a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(DropItem::create(3), nullptr);
    auto apple = DropItem::create(2);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->getNumber(), 2);
    EXPECT_EQ(DropItem::create(kTrash)->getCategory(), 1);
}

TEST_F(ItemsTest, ItemsFallOntoTheTreeBounceAndThenCanBeTaken) {
    DropItem* item = drop({0}).at(0);
    EXPECT_EQ(tree->countItem(), 1);
    // The charge's count goes up as the item starts to fall, not when it is taken.
    EXPECT_EQ(run()->getiOneChargeGetItemCount(), 1);
    EXPECT_EQ(item->getParent(), tree->getNodeItem());
    // The base position is where the fall starts, so it still reads 800 before any time has
    // passed.
    EXPECT_FLOAT_EQ(item->getBasePosition().y, 800);
    seconds(1);
    EXPECT_NEAR(item->getPositionY(), 0, 0.01f);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"fall_item.mp3"});
    // The item has reached 0 after 1 s, but it stays locked until its bounce is over, which is the
    // case by 1.85 s.
    EXPECT_FALSE(tree->getItem(touchOn(item))) << "still bouncing";
    seconds(0.85f);
    EXPECT_FALSE(item->isTouchLocked());
    EXPECT_NEAR(item->getRotation(), 360, 0.01f) << "one full turn in all";
    // The reach is about 100 points along each axis, taken separately. An offset of 101 in x
    // misses, while (99, -99) hits although it is some 140 points away, so the area is a square
    // and not a circle.
    EXPECT_FALSE(tree->getItem(touchOn(item) + eng::Vec2(101, 0)));
    EXPECT_TRUE(tree->getItem(touchOn(item) + eng::Vec2(99, -99)));
    EXPECT_FALSE(tree->getItem(touchOn(item))) << "a taken item refuses a second touch";
}

TEST_F(ItemsTest, AFallLastsItsHeightOverEightHundred) {
    std::vector<eng::Ptr<DropItem>> items{DropItem::create(0)};
    // The second value is added to 800, so 799 gives a start height of 1599 and a fall of 1599 /
    // 800, just under 2 s. The checks at 1.95 s and 2.05 s stand on either side of the landing.
    draws({250, 799, 0, 1});
    tree->anmItemFall(items);
    EXPECT_FLOAT_EQ(items[0]->getBasePosition().y, 1599);
    seconds(1.95f);
    EXPECT_GT(items[0]->getPositionY(), 0.5f);
    seconds(0.1f);
    EXPECT_LT(items[0]->getPositionY(), 40.5f) << "bouncing from 0";
}

TEST_F(ItemsTest, OneTouchTakesEveryItemUnderItTheLastAddedFirst) {
    const std::vector<DropItem*> items = drop({0, 1, 2});
    seconds(1.85f);
    // Empties the record of landing sounds, so the count below holds only those of the pick-up.
    takeEffects();
    ASSERT_TRUE(tree->getItem(touchOn(items[0])));
    EXPECT_EQ(takeEffects().size(), 3u + 3u) << "three items, each new: get and new";
    // Each rises after its hop (0.3 s) and its wait (0.2, 0.4, 0.57 s) and is gone 0.5 s later.
    const struct {
        // Hop, wait and rise add up to 0.3 + 0.2 + 0.5 = 1.0 s, then 1.2 s, then 1.37 s for the
        // last item. The steps fall just before and after these moments.
        float at;
        int left;
    } removals[] = {{0.95f, 3}, {1.05f, 2}, {1.25f, 1}, {1.35f, 1}, {1.42f, 0}};
    float elapsed = 0;
    for (const auto& step : removals) {
        // The table holds times since the touch, so only the difference from the step before is
        // run.
        seconds(step.at - elapsed);
        elapsed = step.at;
        EXPECT_EQ(tree->countItem(), step.left) << "at " << step.at << " s";
    }
    // Taken items move from one count to the other: the run's total rises to 3 and the charge's
    // falls back to 0.
    EXPECT_EQ(run()->getiGetItemCount(), 3);
    EXPECT_EQ(run()->getiOneChargeGetItemCount(), 0);
}

TEST_F(ItemsTest, OnlyTheFirstUncollectedOrdinaryItemOfAKindIsNew) {
    std::vector<bool> collected(kKinds, false);
    collected[1] = true;
    run()->setTotalCollectItemKind(collected);
    // Entries for ids 0 and 1 only, so id 2 lies past the end of the list.
    auto beyond = std::vector<bool>(2, false);
    // In order: a new kind, the same kind again, one already collected, trash, and another new
    // kind.
    const std::vector<DropItem*> items = drop({0, 0, 1, kTrash, 2});
    EXPECT_NE(items[0]->getSpriteNew(), nullptr);
    EXPECT_EQ(items[1]->getSpriteNew(), nullptr) << "the second of the kind";
    EXPECT_EQ(items[2]->getSpriteNew(), nullptr) << "already collected";
    EXPECT_EQ(items[3]->getSpriteNew(), nullptr) << "trash";
    EXPECT_NE(items[4]->getSpriteNew(), nullptr);
    // The kind is noted as collected when its item falls, before any touch, which is why the
    // second item of kind 0 gets no mark.
    EXPECT_TRUE(run()->getTotalCollectItemKind()[0]);
    EXPECT_FALSE(run()->getTotalCollectItemKind()[kTrash]);

    // An id beyond the collected entries gets no mark and leaves them as they were.
    run()->setTotalCollectItemKind(beyond);
    const std::vector<DropItem*> late = drop({2});
    EXPECT_EQ(late[0]->getSpriteNew(), nullptr);
    EXPECT_EQ(run()->getTotalCollectItemKind(), beyond);

    // The mark follows its item and goes with it.
    eng::Sprite* mark = items[0]->getSpriteNew();
    // Half way through the fall, so the mark is compared with a moving item and not one at rest.
    seconds(0.5f);
    const eng::Vec2 centre = items[0]->getPosition();
    EXPECT_NEAR(mark->getPositionX(), centre.x, 0.5f);
    EXPECT_NEAR(mark->getPositionY(), centre.y, 0.5f);
    EXPECT_EQ(mark->getName(), "new");
    tree->deleteItem(items[0]);
    // Both marks are called "new" and the search gives the first match. Finding the mark of the
    // last item means that the first item's mark went with it.
    EXPECT_EQ(tree->getNodeItem()->getChildByName("new"), items[4]->getSpriteNew());
    tree->deleteItem(items[0]);  // not in the list any more: nothing happens
    // Five items and the late one made six; the first deletion took one away and the second none.
    EXPECT_EQ(tree->countItem(), 5);
    tree->deleteAllItem();
    EXPECT_EQ(tree->countItem(), 0);
    EXPECT_TRUE(tree->getNodeItem()->getChildren().empty());
    // An empty list is accepted and adds nothing.
    tree->anmItemFall({});
    EXPECT_EQ(tree->countItem(), 0);
}

TEST_F(ItemsTest, TheDropletWaitsForTheItemsOfItsHitThenFliesOff) {
    DropItem* item = drop({0}).at(0);
    // The droplet's fall is given three values, where an item's is given four.
    draws({250, 0, 1});
    tree->anmSizukuFall();
    ASSERT_EQ(tree->countItem(), 2);
    // The droplet joins the same list as the items, at the end, and is told apart by its type.
    auto* droplet = dynamic_cast<Sizuku*>(tree->getDropItems().back());
    ASSERT_NE(droplet, nullptr);
    EXPECT_EQ(run()->getiOneChargeGetItemCount(), 1) << "the droplet is not an item of the charge";
    seconds(1.85f);
    // The droplet comes to rest at 20, while an ordinary item rests at 0.
    EXPECT_NEAR(droplet->getPositionY(), 20, 0.01f);
    EXPECT_FLOAT_EQ(droplet->getRotation(), 0);

    // The droplet is touched directly and not through the tree, because a touch through the tree
    // would take the item lying under the same point as well.
    ASSERT_TRUE(droplet->getItem(touchOn(droplet), 0));
    EXPECT_EQ(run()->getdropState(), DROP_STATE_TOUCHED);
    seconds(1);
    EXPECT_EQ(run()->getdropState(), DROP_STATE_TOUCHED) << "an item of the hit still lies there";

    // With a wait of 0.2 s the take lasts 0.3 + 0.2 + 0.5 = 1.0 s. Only when the item is gone can
    // the droplet leave.
    ASSERT_TRUE(item->getItem(touchOn(item), 0.2f));
    seconds(1.0f);  // its take ends at 1.0 s; the next poll starts the flight
    seconds(0.1f);
    EXPECT_EQ(run()->getdropState(), DROP_STATE_RISING);
    // The droplet is still rising 4.0 s after the item was touched and has arrived by 4.15 s, so
    // the flight takes about 3 s.
    seconds(2.9f);
    EXPECT_EQ(run()->getdropState(), DROP_STATE_RISING);
    seconds(0.15f);
    EXPECT_EQ(run()->getdropState(), DROP_STATE_ARRIVED);
    EXPECT_GT(droplet->getPositionY(), 2400);
    // The item is gone, so the one entry left is the droplet, which is not removed when it
    // arrives.
    EXPECT_EQ(tree->countItem(), 1) << "the droplet stays on the list";
}

TEST_F(ItemsTest, ADropletTouchedWithNothingLeftStartsOnTheFirstPoll) {
    draws({250, 0, 1});
    tree->anmSizukuFall();
    auto* droplet = dynamic_cast<Sizuku*>(tree->getDropItems().back());
    seconds(1.85f);
    ASSERT_TRUE(tree->getItem(touchOn(droplet)));
    // Even with nothing to wait for, the flight does not start in the touch itself. It begins at
    // the first poll, which comes after the fifth frame and by the seventh.
    frames(5);
    EXPECT_EQ(run()->getdropState(), DROP_STATE_TOUCHED);
    frames(2);
    EXPECT_EQ(run()->getdropState(), DROP_STATE_RISING);
}

}  // namespace
