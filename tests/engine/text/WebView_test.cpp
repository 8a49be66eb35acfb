/*
 * Checks when a web view hands its address to the browser and what it draws. The fixture puts a
 * recording function in place of the URL opener, so opened lists the addresses in order and no
 * browser is started. A load opens at once if the view is shown, a hidden view waits until it is
 * shown, and the address label shows the text whether or not it was opened. The last test uses the
 * render fixture and looks at pixels instead.
 */
#include "engine/widgets/WebView.h"

#include <gtest/gtest.h>

#include "engine/platform/OpenURL.h"
#include "engine/render/support/RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/support/TextFixtures.h"

namespace eng {
namespace {

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useSystemFontAssets();
        setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        view = WebView::create();
        view->setContentSize({640, 956});
    }
    void TearDown() override {
        // The recorder captured this fixture, so it has to go before the fixture does.
        setUrlOpener({});
        Director::getInstance()->reset();
    }
    Ptr<WebView> view;
    std::vector<std::string> opened;
};

TEST_F(WebViewTest, HandsOnlyHttpAndHttpsAddressesToTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (Case c : {Case{"https://tepo.example/help/", true}, Case{"HTTP://tepo.example", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"ftp://tepo.example/", false}, Case{"https://", false}, Case{"tepo.example/help/", false}}) {
        opened.clear();
        // A new view per case starts its open count from zero. It is in no scene and no frame
        // runs, so the opening happens inside loadURL itself.
        auto v = WebView::create();
        v->loadURL(c.url);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(v->getOpenCount(), c.opens ? 1 : 0) << c.url;
        EXPECT_EQ(v->getAddressLabel()->getString(), c.url);  // shown either way
    }
}

TEST_F(WebViewTest, OpensOncePerLoadNotOnReloadOrLaterFrames) {
    auto scene = test::startScene();
    scene->addChild(view);
    view->loadURL("https://tepo.example/terms/");
    view->reload();
    for (int i = 0; i < 5; ++i) Director::getInstance()->stepFrame(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://tepo.example/terms/"});
    EXPECT_EQ(view->getAddressLabel()->getString(), "https://tepo.example/terms/");
    view->loadURL("https://tepo.example/law/");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(view->getOpenCount(), 2);
}

TEST_F(WebViewTest, ShowingAfterALoadIsAnOpening) {
    view->setVisible(false);
    view->loadURL("https://tepo.example/");
    EXPECT_TRUE(opened.empty());
    // The address loaded while hidden goes out now; hiding and showing again below sends the same
    // one a second time.
    view->setVisible(true);
    view->setVisible(true);  // already shown: nothing new
    EXPECT_EQ(opened.size(), 1u);
    view->setVisible(false);
    view->setVisible(true);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WebViewTest, WrapsALongAddressInsideThePanel) {
    view->setContentSize({300, 400});
    view->loadURL("https://tepo.example/a/very/long/path/that/does/not/fit/on/one/line/of/the/panel/");
    Label* address = view->getAddressLabel();
    EXPECT_GT(address->getStringNumLines(), 1);
    EXPECT_LE(address->getContentSize().width, 300 - 2 * 16);
    Rect box = address->getBoundingBox();
    EXPECT_GE(box.minX(), 16);
    EXPECT_LE(box.maxX(), 300 - 16);
}

class WebViewPixels : public test::RenderFixture {};

TEST_F(WebViewPixels, DrawsARoundedCreamPanelWithABrownRim) {
    auto root = Node::create();
    auto view = WebView::create();
    view->setAnchorPoint({0, 0});
    view->setContentSize({64, 64});
    root->addChild(view);
    auto image = drawFrame(*root);
    Color4B cream = WebView::kPanelColour, rim = WebView::kBorderColour;
    EXPECT_PIXEL(image, 32, 32, cream);
    // The panel runs from 16 to 48 on both axes, so (17, 17) falls in its corner while (32, 17)
    // falls in the rim.
    EXPECT_PIXEL(image, 32, 17, rim);     // the rim along the bottom edge (16..20)
    EXPECT_PIXEL(image, 8, 32, kBlack);   // outside the margin
    EXPECT_PIXEL(image, 17, 17, kBlack);  // the rounded corner is cut away
}

}  // namespace
}  // namespace eng
