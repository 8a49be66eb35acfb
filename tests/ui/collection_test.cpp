// The collection window and the rarity medal: hidden texts of entries not
// obtained, the name's scale rule, pictures and silhouettes, the return
// button, and the medal thresholds.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "ui/CollectionPopup.h"
#include "ui/Number.h"
#include "ui/RarityIcon.h"
#include "ui/TapSprite.h"

namespace {
// Opens collection windows and looks at what their setters add to the window sprite. Since the
// setters name nothing they add, the tests find labels and pictures by type and by the order in
// which they were added.
class CollectionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // These frames are made only if their names are not known yet; the window needs them to be
        // built at all.
        frameIfMissing("collection_pop_up.png", 560, 760);
        frameIfMissing("collection_btn_return_up.png", 200, 70);
        frameIfMissing("collection_btn_return_down.png", 200, 70);
        frame("test_item.png", 120, 120);
        frame("test_rare_a.png", 100, 100);
        frame("test_rare_b.png", 110, 100);
    }
    // Hands out a raw pointer for short test code, while the fixture keeps the reference that
    // makes it valid. The next call drops that reference, so a pointer from an earlier window must
    // not be used after it.
    CollectionPopup* open(CollectionPopup::CollectionPopupKind kind, bool obtained) {
        auto made = CollectionPopup::create(kind, obtained);
        root->addChild(made, 20);
        held = made;
        popup = made.get();
        return popup;
    }
    // The labels and sprites the setters added to the window, in order.
    template <class T>
    std::vector<T*> on() const {
        // Looks at direct children only and takes derived types too, so asking for sprites also
        // finds the return button, which is a TapSprite.
        std::vector<T*> found;
        for (const auto& child : popup->getWindowSprite()->getChildren())
            if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        return found;
    }
    eng::Ptr<CollectionPopup> held;  // so that a closed window can still be asked
    CollectionPopup* popup = nullptr;
};

bool shows(const eng::Sprite* sprite, const std::string& frameName) {
    return sprite->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName(frameName).get());
}

// Repeats whole strings because one Japanese character takes three bytes in UTF-8 and cannot be
// given as a single char.
std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}
}  // namespace

TEST_F(CollectionTest, LongNamesShrinkToTheWidthOfEightCharacters) {
    struct Case {
        int characters;
        float scale;
    };
    for (Case c : {Case{8, 0.55f}, Case{9, 8.0f / 9 * 0.55f}, Case{12, 8.0f / 12 * 0.55f}}) {
        open(CollectionPopup::COLLECTION_KIND_ITEM, true);
        popup->setName(repeat("あ", c.characters));
        ASSERT_EQ(on<eng::Label>().size(), 1u);
        eng::Label* name = on<eng::Label>()[0];
        EXPECT_FLOAT_EQ(name->getScale(), c.scale) << c.characters;
        EXPECT_EQ(name->getPosition(), eng::Vec2(420, 580));
        // Anchored at the middle of its bottom edge, so a shrunken name stays centred on the same
        // line.
        EXPECT_EQ(name->getAnchorPoint(), eng::Vec2(0.5f, 0));
        // Takes the window down before the next pass opens another one over it.
        popup->removeFromParent();
    }
}

// The number of marks is the byte length divided by three, rounded down. Five Japanese characters
// are 15 bytes and give five marks, but four plain letters give one and two letters give none.
TEST_F(CollectionTest, AnEntryNotObtainedShowsOneQuestionMarkPerThreeBytes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"ひつじの毛", repeat("？", 5)},
        {"abcd", "？"},
        {"ab", ""},
        {"", ""},
    };
    open(CollectionPopup::COLLECTION_KIND_ITEM, false);
    for (const Case& c : cases) EXPECT_EQ(popup->shownText(c.text), c.shown) << c.text;

    popup->setName("ひつじの毛");
    popup->setStageName("はじまりの森");
    const auto labels = on<eng::Label>();
    // Two labels, not more: shownText only returns a string and adds nothing to the window.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getString(), repeat("？", 5));
    EXPECT_FLOAT_EQ(labels[0]->getScale(), 0.55f) << "the hidden name keeps the length rule's scale";
    EXPECT_EQ(labels[1]->getString(), repeat("？", 6));
    EXPECT_EQ(labels[1]->getPosition(), eng::Vec2(420, 530));
}

// Both forms of setExp must come to the same result for an entry not obtained: the size and place
// given to the second are ignored in favour of one mark at size 120.
TEST_F(CollectionTest, AnEntryNotObtainedStillShowsItsCountAndOneLargeMarkForItsText) {
    for (int variant = 0; variant < 2; ++variant) {
        open(CollectionPopup::COLLECTION_KIND_RARE_CHARA, false);
        popup->setNumber(7);
        if (variant == 0)
            popup->setExp("せつめい");
        else
            popup->setExp("せつめい", 22, {100, 470});
        const auto labels = on<eng::Label>();
        // The caption and the mark. The count itself is a Number, which is not a Label, so it is
        // looked for separately below.
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0]->getString(), "獲得数");
        EXPECT_EQ(labels[1]->getString(), "？");
        EXPECT_FLOAT_EQ(labels[1]->getSystemFontSize(), 120);
        const eng::Size window = popup->getWindowSize();
        // The mark is placed by the window's size and not at a fixed point, so it follows a change
        // of the background picture.
        EXPECT_EQ(labels[1]->getPosition(), eng::Vec2(window.width * 0.5f, window.height * 0.45f));
        bool countShown = false;
        for (const auto& child : popup->getWindowSprite()->getChildren())
            if (auto* number = dynamic_cast<Number*>(child.get()))
                countShown = number->getLabelNum()->getString() == "7" && number->getPosition() == eng::Vec2(480, 477);
        EXPECT_TRUE(countShown);
        popup->removeFromParent();
    }
}

TEST_F(CollectionTest, AnObtainedExplanationWrapsFromTheTopLeft) {
    open(CollectionPopup::COLLECTION_KIND_ITEM, true);
    popup->setExp("ながい せつめい");
    const auto labels = on<eng::Label>();
    ASSERT_EQ(labels.size(), 1u);
    // With the anchor at the top left, a longer text grows downwards from a fixed first line.
    EXPECT_EQ(labels[0]->getAnchorPoint(), eng::Vec2(0, 1));
    EXPECT_EQ(labels[0]->getPosition(), eng::Vec2(100, 430));
    EXPECT_FLOAT_EQ(labels[0]->getDimensions().width, 460);
    EXPECT_EQ(labels[0]->getColor(), eng::colors::black);
}

// A silhouette is the same picture tinted black, which keeps its outline. Being obtained decides
// only the colour, and the kind decides only the scale.
TEST_F(CollectionTest, PicturesAreSilhouettesUntilObtainedAndDropletsAreSmaller) {
    struct Case {
        CollectionPopup::CollectionPopupKind kind;
        bool obtained;
        float scale;
        eng::Color3B colour;
    };
    const Case cases[] = {
        {CollectionPopup::COLLECTION_KIND_ITEM, true, 1.0f, eng::colors::white},
        {CollectionPopup::COLLECTION_KIND_ITEM, false, 1.0f, eng::colors::black},
        {CollectionPopup::COLLECTION_KIND_DROP_OF_TREES, true, 0.7f, eng::colors::white},
    };
    for (const Case& c : cases) {
        open(c.kind, c.obtained);
        popup->setImage("test_item.png");
        const auto sprites = on<eng::Sprite>();
        // The button is there from the window's creation, so it comes first and the picture is at
        // index 1.
        ASSERT_EQ(sprites.size(), 2u) << "the return button and the picture";
        EXPECT_FLOAT_EQ(sprites[1]->getScale(), c.scale);
        EXPECT_EQ(sprites[1]->getColor(), c.colour);
        EXPECT_EQ(sprites[1]->getPosition(), eng::Vec2(180, 550));
        popup->removeFromParent();
    }
}

TEST_F(CollectionTest, ARareCharacterAnimatesOnlyOnceObtained) {
    open(CollectionPopup::COLLECTION_KIND_RARE_CHARA, true);
    popup->setAnimationGraphic("test_rare_a.png", "test_rare_b.png");
    // The picture was added last, so it is the last sprite found.
    eng::Sprite* picture = on<eng::Sprite>().back();
    EXPECT_TRUE(shows(picture, "test_rare_b.png"));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.5f);
    // The first frame already switches from the second picture to the first; after that they
    // change places every 60 frames, or once a second.
    frames(1);
    EXPECT_TRUE(shows(picture, "test_rare_a.png"));
    frames(60);
    EXPECT_TRUE(shows(picture, "test_rare_b.png"));
    frames(60);
    EXPECT_TRUE(shows(picture, "test_rare_a.png"));
    popup->removeFromParent();

    open(CollectionPopup::COLLECTION_KIND_RARE_CHARA, false);
    popup->setAnimationGraphic("test_rare_a.png", "test_rare_b.png");
    // Asked for again because this is a new window; the earlier pointer belongs to the one just
    // replaced.
    picture = on<eng::Sprite>().back();
    frames(90);
    EXPECT_TRUE(shows(picture, "test_rare_b.png"));
    EXPECT_EQ(picture->getColor(), eng::colors::black);
}

// The window takes touches over the whole screen and not only over its own picture, and a tap
// outside it does not close it.
TEST_F(CollectionTest, TheReturnButtonClosesTheWindowWhichSwallowsEveryOtherTouch) {
    frame("test_below.png", 80, 80);
    int below = 0;
    auto button = TapSprite::createWithSpriteFrameName("test_below.png");
    button->setPosition(40, 40);
    button->setEndedCallback([&](eng::Node*) { ++below; });
    root->addChild(button);
    // Opened at order 20, above the button, which was added without one.
    open(CollectionPopup::COLLECTION_KIND_ITEM, true);
    frames(1);
    tap({40, 40});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(popup->getParent(), root.get());

    const auto sprites = on<TapSprite>();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->getPosition(), eng::Vec2(320, 130));
    // The button's position is in its parent's space, so its middle is converted to a screen point
    // before the tap.
    tap(sprites[0]->convertToWorldSpace(
        {sprites[0]->getContentSize().width / 2, sprites[0]->getContentSize().height / 2}));
    // The window can still be asked after it has closed because the fixture holds a reference to
    // it.
    EXPECT_EQ(popup->getParent(), nullptr);
}

// The cases stand on both sides of each step: 20 and up is rainbow, 17 to 19 gold, 12 to 16
// silver, 7 to 11 copper, and anything lower, negative numbers included, gets the plain icon.
TEST(RarityIconChoice, FollowsTheThresholds) {
    const std::pair<int, const char*> cases[] = {
        {25, "icon_rare_rainbow.png"}, {20, "icon_rare_rainbow.png"}, {19, "icon_rare_gold.png"},
        {17, "icon_rare_gold.png"},    {16, "icon_rare_silver.png"},  {12, "icon_rare_silver.png"},
        {11, "icon_rare_copper.png"},  {7, "icon_rare_copper.png"},   {6, "icon_rare_non.png"},
        {0, "icon_rare_non.png"},      {-3, "icon_rare_non.png"},
    };
    for (const auto& [rarity, medal] : cases) EXPECT_EQ(RarityIcon::getIconFileName(rarity), medal) << rarity;
}

TEST_F(UiTest, ARarityIconCentresItsMedalInItsOwnSize) {
    // The frame must carry the gold medal's name, since a rarity of 18 falls in the range from 17
    // to 19.
    frame("icon_rare_gold.png", 40, 44);
    auto icon = RarityIcon::create(18);
    // The icon takes over the medal's size, so a parent can lay it out like a plain sprite, and
    // the medal sits at half of it: (20, 22).
    EXPECT_EQ(icon->getContentSize(), eng::Size(40, 44));
    ASSERT_EQ(icon->getChildren().size(), 1u);
    EXPECT_EQ(icon->getChildren()[0]->getPosition(), eng::Vec2(20, 22));
}
