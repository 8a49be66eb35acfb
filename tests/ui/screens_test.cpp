// Every widget drawn for real on three screens (a phone of the design's
// proportions, a tablet and a tall phone), for people to look at: one
// picture per screen with a tile per arrangement, written into the build
// tree. Each tile is also checked for the dim and the pictures it must show.
#include <gtest/gtest.h>

#include <functional>

#include "UiTest.h"
#include "data/GameData.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/support/GLContext.h"
#include "engine/text/BitmapFont.h"
#include "ui/CollectionPopup.h"
#include "ui/HeaderCommon.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/Number.h"
#include "ui/OKPopup.h"
#include "ui/Popup.h"
#include "ui/RarityIcon.h"
#include "ui/RollView.h"
#include "ui/ScrollViewLayer.h"
#include "ui/TabLayer.h"
#include "ui/TapMoveSprite.h"
#include "ui/TapSprite.h"
#include "ui/TutorialMessage.h"
#include "ui/ViewPoint.h"

namespace {
// One tile of the sheet. build fills the root of a scene that has just been started, and name both
// labels the failure trace and ends the picture's file name, so two entries must not share one.
struct Arrangement {
    const char* name;
    std::function<void(eng::Node& root)> build;
    int settle;  // frames before the picture is taken
};

// The menu screen's frame: a light background, the header and the tab bar.
void menuFrame(eng::Node& root, int currentTab) {
    // Green is 246 here, and the test tells a bare background from a dimmed one by the green of a
    // single pixel (above 200 or below 180). A darker background would upset both checks.
    root.addChild(eng::LayerColor::create({236, 246, 226, 255}));
    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->hideIcon(HEADER_ICON_DAY);
    root.addChild(header, 5);
    auto tabs = TabLayer::create();
    // A negative currentTab leaves the bar as create() made it, with no call to raise a tab.
    if (currentTab >= 0) tabs->setCurrentView(currentTab);
    // Header and tab bar share order 5, so the masks (11), the modal layer (12) and the windows
    // (20) added by the arrangements are drawn over them.
    root.addChild(tabs, 5);
}

void bars(eng::Node& root) {
    menuFrame(root, TAB_CHALLENGE);
    auto roll = RollView::create();
    roll->setPosition(ViewPoint::center(0, 120));
    roll->setNodeSize({220, 220});
    // The cards stand at x 0, 220, 440, 660 and 880, one step of the width given to setNodeSize. A
    // change to one of the two widths needs the same change in the other.
    for (int i = 0; i < 5; ++i) {
        auto card = TapMoveSprite::createWithSpriteFrameName("item_" + std::to_string(20 + i) + ".png");
        card->setPosition(220.0f * static_cast<float>(i), 0);
        roll->pushContent(card);
    }
    // The centre is chosen and the roll drawn only once all five cards have been pushed.
    roll->initCenterNode(2);
    roll->drawNode();
    root.addChild(roll);

    // Lengths from three digits up to a value that no longer fits in 32 bits, so the picture shows
    // how the spacing and the separators cope with a growing number.
    const long long values[] = {999, 12345, 45678901, 999999999999999999};
    for (int i = 0; i < 4; ++i) {
        auto number = Number::create(values[i], "ui_num.png", 23, 34, 48);
        number->setPosition(ViewPoint::center(-40, -200 - 50.0f * static_cast<float>(i)));
        root.addChild(number);
        // Gives 20, 15, 10 and 5, so the four medals are asked for at different values.
        auto medal = RarityIcon::create(20 - 5 * i);
        medal->setPosition(ViewPoint::center(60 + 60.0f * static_cast<float>(i), -250));
        root.addChild(medal);
    }
    auto ok = TapSprite::create("btn_ok_up.png", "btn_ok_down.png");
    ok->setPosition(ViewPoint::center(-150, -420));
    root.addChild(ok);
    auto pressed = TapSprite::create("btn_ok_up.png", "btn_ok_down.png");
    pressed->setPosition(ViewPoint::center(150, -420));
    // Called directly instead of sending a touch, so the pressed look stays up beside the idle
    // button in the same picture.
    pressed->beganAnimation();
    root.addChild(pressed);
}

void list(eng::Node& root) {
    menuFrame(root, TAB_PICTUREBOOK);
    auto content = eng::Node::create();
    content->setContentSize({520, 1500});
    for (int i = 0; i < 12; ++i) {
        // Row centres run from 1440 down to 120 in steps of 120. The rows therefore cover 60 to
        // 1500 and stay inside the content's height; more rows need a taller content.
        const float y = 1500 - 60 - 120.0f * static_cast<float>(i);
        auto item = eng::Sprite::createWithSpriteFrameName("item_" + std::to_string(i) + ".png");
        item->setPosition(70, y);
        content->addChild(item);
        auto medal = RarityIcon::create(i * 2);
        medal->setPosition(150, y - 20);
        content->addChild(medal);
        // Runs from 0 to 47531, so the column shows a plain zero as well as numbers of four and
        // five digits.
        auto count = Number::create(static_cast<long long>(i) * 4321, "ui_num.png", 23, 34, 48);
        count->setPosition(480, y);
        content->addChild(count);
    }
    auto scroll = ScrollViewLayer::create({540, 760}, "ui_scroll_bar.png");
    scroll->setPosition(ViewPoint::top(0, -110));
    scroll->setAnchorPoint({0.5f, 1});
    scroll->setContainer(content);
    scroll->setBounce(false);
    // The bar's place is given relative to the layer. Subtracting the layer's own point from the
    // wanted screen point cancels the screen's origin and leaves only the distance between them.
    scroll->setScrollBar("ui_scroll_bar_long.png", "ui_scroll_bar.png",
                         ViewPoint::top(290, -110) - ViewPoint::top(0, -110));
    // With 1500 of content in a view of 760, the offset runs from -740 at the top to 0 at the
    // bottom. -300 is 440 points down from the top, so the bar is pictured part of the way along.
    scroll->setContentOffset({0, -300});
    root.addChild(scroll);
}

void popup(eng::Node& root) {
    menuFrame(root, TAB_PICTUREBOOK);
    auto window = Popup::createWhithSprite(eng::Sprite::create("tutorial_13_collect.png"), Popup::kDim);
    window->show();
    window->setHideByTouchFlg(true);
    root.addChild(window, 20);
}

void okPopup(eng::Node& root) {
    menuFrame(root, TAB_HOME);
    // The callback is empty because nothing taps the button before the picture is taken.
    auto message = OKPopup::create("動画を最後まで見ると\nコインがもらえます", 30, [] {});
    message->setModal(true);
    root.addChild(message, 20);
}

// Both variants get the same image, number and texts, so any difference between their two pictures
// comes from the obtained flag alone.
void collection(eng::Node& root, bool obtained) {
    menuFrame(root, TAB_PICTUREBOOK);
    auto window = CollectionPopup::create(CollectionPopup::COLLECTION_KIND_ITEM, obtained);
    window->setImage("item_2.png");
    window->setNumber(12);
    window->setName("青りんご");
    window->setExp("すっぱくて かたい りんご。ひつじは すこし にがてらしい。");
    window->setStageName("はじまりの森");
    root.addChild(window, 20);
}

void circleMask(eng::Node& root) {
    menuFrame(root, TAB_HOME);
    // -82 is the x of the second tab from the left. The mask and the finger are both placed from
    // this one point and so move together.
    const eng::Vec2 tab = ViewPoint::bottom(-82, 40);
    auto mask = MaskDisplayByCircle::create({{70, tab}}, RESPONS_TARGET);
    root.addChild(mask, 11);
    auto finger = IndexFinger::create();
    finger->setPosition(tab + eng::Vec2(110, 60));
    // The finger and the message are children of the mask, not of the root, so they are drawn over
    // its dim and leave the scene with it.
    mask->addChild(finger);
    mask->addChild(TutorialMessage::create(PROGRESS_FIRST_HOME, ViewPoint::center(0, 0)));
}

void rectMask(eng::Node& root) {
    menuFrame(root, TAB_HOME);
    auto mask = MaskDisplayByRect::create({{{260, 90}, ViewPoint::top(200, -50)}}, RESPONS_ANYWHERE);
    root.addChild(mask, 11);
    mask->addChild(TutorialMessage::create(PROGRESS_SECOND_HOME_5, ViewPoint::center(0, 200)));
}

void spriteMask(eng::Node& root) {
    menuFrame(root, TAB_HOME);
    // menuFrame does not hand back the tab bar, so it is looked up by type among the root's direct
    // children. This relies on menuFrame having run first and on the bar not being nested deeper.
    TabLayer* tabs = nullptr;
    for (const auto& child : root.getChildren())
        if (auto* found = dynamic_cast<TabLayer*>(child.get())) tabs = found;
    // Given the tab's sprite itself rather than a point, unlike the circle and rectangle masks.
    auto mask = MaskDisplayBySprite::create({tabs->getTabSpriteVector()[TAB_CHALLENGE]}, RESPONS_TARGET);
    root.addChild(mask, 11);
    auto finger = IndexFinger::create();
    finger->setPosition(ViewPoint::bottom(30, 130));
    finger->setFadeAndSlide();
    mask->addChild(finger);
    mask->addChild(TutorialMessage::create(PROGRESS_SELECT, ViewPoint::center(0, 0)));
}

void modal(eng::Node& root) {
    menuFrame(root, TAB_HOME);
    // The colour passed in is fully clear, yet the test expects this tile to be dimmed like the
    // windows, so the dim has to come from the layer and not from this argument.
    root.addChild(ModalLayerColor::create({0, 0, 0, 0}), 12);
}

// The order matters: the test takes the first two entries as undimmed and all later ones as
// dimmed. The ten entries also fill the sheet of five columns by two rows exactly, so an eleventh
// needs another row.
const Arrangement kArrangements[] = {
    {"bars", bars, 2},
    {"list", list, 2},
    {"popup", popup, 20},
    {"ok_popup", okPopup, 2},
    {"collection", [](eng::Node& r) { collection(r, true); }, 2},
    {"collection_hidden", [](eng::Node& r) { collection(r, false); }, 2},
    {"circle_mask", circleMask, 30},
    {"rect_mask", rectMask, 30},
    {"sprite_mask", spriteMask, 30},
    {"modal", modal, 2},
};

// Shrinks by a whole factor, averaging each block of pixels.
eng::PixelImage shrink(const eng::PixelImage& image, int factor) {
    // The divisions round down, so pixels left over at the right and bottom edges are dropped. The
    // factor must be at least 1.
    eng::PixelImage out;
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Summed in an int because a block overflows a byte: at factor 3 it can reach 9 x
                // 255 = 2295.
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.rgba[(static_cast<size_t>(y * factor + dy) * static_cast<size_t>(image.width) +
                                           static_cast<size_t>(x * factor + dx)) *
                                              4 +
                                          static_cast<size_t>(c)];
                out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4 +
                         static_cast<size_t>(c)] = static_cast<uint8_t>(sum / (factor * factor));
            }
    return out;
}

// Joins the widget set-up with a frame size as the parameter, so the whole test runs once per
// screen.
class ScreensTest : public UiTest, public ::testing::WithParamInterface<eng::Size> {};
}  // namespace

TEST_P(ScreensTest, EveryWidgetIsDrawnOnTheScreen) {
    const eng::Size frameSize = GetParam();
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    // Pictures uploaded into an earlier case's context mean nothing in this one.
    eng::TextureCache::instance().removeAllTextures();
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::BitmapFont::purgeCache();
    // Made after the caches are emptied and before anything is loaded, so every picture used below
    // is uploaded into this context.
    eng::test::GLContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    GameData::getInstance()->setCurrentCoin(123456);
    // The frame cache has just been emptied, so the item sheet is read again for each screen size
    // before an arrangement asks for its frames.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("tex_item.plist");

    // Rounds up, so that no tile is higher than 800 pixels: 1136 gives 2 (568 high), 1024 gives 2
    // (512) and 2400 gives 3 (800).
    const int factor = (h + 799) / 800;
    const int tileW = w / factor, tileH = h / factor, columns = 5, rows = 2;
    eng::PixelImage sheet;
    sheet.width = tileW * columns;
    sheet.height = tileH * rows;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 255);
    const std::string folder = picturesFolder("ui_screens");
    const std::string size = std::to_string(w) + "x" + std::to_string(h);

    int index = 0;
    for (const Arrangement& arrangement : kArrangements) {
        SCOPED_TRACE(arrangement.name);
        // Starts a new scene for each tile and replaces root, so nothing is carried over from the
        // arrangement before.
        runScene("ShowcaseLayer", frameSize);
        arrangement.build(*root);
        frames(arrangement.settle);
        const eng::PixelImage shot = gl.drawDirector({0, 0, 0, 255});
        EXPECT_TRUE(eng::test::writePng(folder + size + "_" + arrangement.name + ".png", w, h, shot.rgba));

        // The light background shows in the middle of the bars and the list,
        // and is dimmed wherever a window or a mask is up.
        const eng::Color4B middle = shot.at(w / 2, h / 2 + h / 20);
        // Holds only while the two undimmed arrangements, bars and list, come first in the table.
        const bool dimmed = index >= 2;
        if (!dimmed) {
            EXPECT_GT(middle.g, 200) << eng::test::describe(middle);
        }
        // Close to the left edge at half height, where the windows do not reach. If the dim is
        // black, it must cover more than about a quarter to bring 246 below 180.
        const eng::Color4B corner = shot.at(4, h / 2);
        if (dimmed) {
            EXPECT_LT(corner.g, 180) << eng::test::describe(corner);
        }

        const eng::PixelImage tile = shrink(shot, factor);
        // Tiles fill a row from left to right: index 7 lands in column 2 of row 1, which is pixel
        // (640, 568) for tiles of 320 by 568.
        const int ox = (index % columns) * tileW, oy = (index / columns) * tileH;
        // Copied row by row, because neighbouring rows of a tile lie a whole sheet width apart in
        // the sheet.
        for (int y = 0; y < tileH; ++y)
            std::copy_n(
                &tile.rgba[static_cast<size_t>(y) * static_cast<size_t>(tile.width) * 4],
                static_cast<size_t>(tileW) * 4,
                &sheet.rgba[(static_cast<size_t>(oy + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(ox)) *
                            4]);
        ++index;
    }
    EXPECT_TRUE(eng::test::writePng(folder + size + ".png", sheet.width, sheet.height, sheet.rgba));
}

// The heights over widths are about 1.78, 1.33 and 2.22, so both resolution policies that runScene
// chooses between are used.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensTest,
                         ::testing::Values(eng::Size{640, 1136}, eng::Size{768, 1024}, eng::Size{1080, 2400}),
                         [](const auto& tested) {
                             // The casts to int keep a decimal point out of the name, since
                             // googletest accepts only letters, digits and underscores there.
                             return std::to_string(static_cast<int>(tested.param.width)) + "x" +
                                    std::to_string(static_cast<int>(tested.param.height));
                         });
