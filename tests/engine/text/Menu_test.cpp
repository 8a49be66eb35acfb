/*
 * Sends touches through a scene to a menu and checks which item's callback runs and what passes on
 * to a listener behind. The fixture records callbacks in fired and senders, and touches that get
 * past the menu in reachedBehind, so a test can tell a swallowed touch from one that was let
 * through. The scene and the touch dispatcher belong to the one director, which is reset after a
 * test. The last two tests need no scene and check the item types alone.
 */
#include "engine/text/Menu.h"

#include <gtest/gtest.h>

#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/support/TextFixtures.h"

namespace eng {
namespace {

// A scene with a listener behind everything that counts the touches that
// reach it, and a menu of two 40 x 40 items at (50, 50) and (150, 50).
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are cleared here, and not just initialized, because one test calls SetUp
        // again for each of its cases.
        reachedBehind = 0;
        fired.clear();
        senders.clear();
        scene = test::startScene();
        auto floor = Node::create();
        floor->setContentSize({640, 1136});
        scene->addChild(floor);
        behind = TouchListener::create();
        behind->onTouchBegan = [this](const Touch&) {
            ++reachedBehind;
            return true;
        };
        // The listener is tied to the floor node, which joins the scene before the menu and so
        // lies behind it; the menu is offered a touch first.
        Director::getInstance()->getEventDispatcher().addTouchListener(behind, floor.get());

        first = makeItem("first");
        second = makeItem("second");
        first->setPosition(50, 50);
        second->setPosition(150, 50);
        menu = Menu::createWithItems({first, second});
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    Ptr<MenuItemSprite> makeItem(const std::string& name) {
        auto normal = Sprite::create();
        // The sprites have no picture; the rectangle alone gives them, and so the item, a size
        // that can be hit.
        normal->setTextureRect({0, 0, 40, 40});
        auto pressed = Sprite::create();
        pressed->setTextureRect({0, 0, 40, 40});
        return MenuItemSprite::create(normal, pressed, [this, name](MenuItem* sender) {
            fired.push_back(name);
            senders.push_back(sender);
        });
    }

public:
    // Public because the arrange functions below reach these through a MenuTest&. A test body is a
    // class derived from MenuTest, and C++ does not let it use protected members through a
    // reference to the base.
    Ptr<Scene> scene;
    Ptr<TouchListener> behind;
    int reachedBehind = 0;
    Ptr<Menu> menu;
    Ptr<MenuItemSprite> first, second;
    std::vector<std::string> fired;
    std::vector<MenuItem*> senders;
};

TEST_F(MenuTest, ReleaseOnTheItemRunsItsCallbackAndSwallowsTheTouch) {
    test::tap(*scene, 155, 60);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    EXPECT_EQ(senders, std::vector<MenuItem*>{second.get()});
    EXPECT_EQ(reachedBehind, 0);
}

TEST_F(MenuTest, ShowsTheSelectedImageOnlyWhileTheFingerIsOnTheItem) {
    // The first number is the phase of the touch, 0 for begin, 1 for move and 2 for end; the
    // second stays 1, so the three calls are one finger.
    test::touch(*scene, 0, 1, 50, 50);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(first->getSelectedImage()->isVisible());
    EXPECT_FALSE(first->getNormalImage()->isVisible());
    EXPECT_TRUE(fired.empty());  // nothing before the release

    test::touch(*scene, 1, 1, 100, 50);  // off the item: released look, no callback
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(first->getNormalImage()->isVisible());
    // The finger is lifted away from the item it pressed, which cancels the press.
    test::touch(*scene, 2, 1, 100, 50);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, HiddenDisabledOrUnderAHiddenParentIsNotPressed) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> arrange;
    };
    const Case cases[] = {
        {"hidden item", [](MenuTest& t) { t.first->setVisible(false); }},
        {"disabled item", [](MenuTest& t) { t.first->setEnabled(false); }},
        {"hidden menu", [](MenuTest& t) { t.menu->setVisible(false); }},
        {"hidden holder",
         [](MenuTest& t) {
             auto holder = Node::create();
             t.scene->addChild(holder);
             // The fixture's own pointer keeps the menu alive while it has no parent.
             t.menu->removeFromParent(false);
             holder->addChild(t.menu);
             holder->setVisible(false);
         }},
    };
    for (const Case& c : cases) {
        // Each case changes the scene for good, so it gets a new one, with the records back at
        // zero.
        SetUp();
        c.arrange(*this);
        test::tap(*scene, 50, 50);
        EXPECT_TRUE(fired.empty()) << c.name;
        EXPECT_EQ(reachedBehind, 1) << c.name << ": the touch should pass to what lies behind";
        TearDown();
    }
}

TEST_F(MenuTest, FrontMostItemWinsWhereItemsOverlap) {
    second->setPosition(60, 50);  // overlaps the first; added later, so in front
    // x 70 lies on both items, so only their order decides: the later child at first, then the one
    // with the higher z order.
    test::tap(*scene, 70, 50);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    second->setLocalZOrder(-1);  // now behind the first
    test::tap(*scene, 70, 50);
    EXPECT_EQ(fired, (std::vector<std::string>{"second", "first"}));
}

TEST_F(MenuTest, ItemMayRemoveTheMenuFromItsCallback) {
    // This replaces the callback that fills fired. The menu leaves the scene while it is still
    // handling the touch, and must get through that.
    first->setCallback([this](MenuItem*) { menu->removeFromParent(); });
    test::tap(*scene, 50, 50);
    EXPECT_EQ(menu->getParent(), nullptr);
    test::tap(*scene, 50, 50);
    // The first tap was swallowed by the menu; only the second, with the menu gone, reaches the
    // listener behind.
    EXPECT_EQ(reachedBehind, 1);
}

TEST(MenuItemSprite, OneNodeMayBeBothImages) {
    auto box = Sprite::create();
    box->setTextureRect({0, 0, 30, 20});
    auto item = MenuItemSprite::create(box, box);
    ASSERT_TRUE(item);
    // The shared node is added once, not once for each role.
    EXPECT_EQ(item->getChildren().size(), 1u);
    EXPECT_EQ(item->getContentSize(), Size(30, 20));
    // Pressing swaps the normal image for the selected one; with one node in both roles, hiding
    // the normal image must not leave the item blank.
    item->selected();
    EXPECT_TRUE(box->isVisible());
    item->setSelectedImage(nullptr);
    EXPECT_EQ(box->getParent(), item.get());  // still the normal image
}

TEST(MenuItemLabel, TakesTheLabelsSizeAndGrowsWhilePressed) {
    // The text is empty, so the size comes from the given box and not from any glyphs.
    auto label = Label::createWithSystemFont("", "", 20, {120, 40});
    auto item = MenuItemLabel::create(label);
    EXPECT_EQ(item->getContentSize(), Size(120, 40));
    item->selected();
    EXPECT_FLOAT_EQ(label->getScale(), MenuItemLabel::kSelectedScale);
    item->unselected();
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), (Color3B{126, 126, 126}));
}

}  // namespace
}  // namespace eng
