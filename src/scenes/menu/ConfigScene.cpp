#include "scenes/menu/ConfigScene.h"

#include "app/bridge/AppPlatform.h"
#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "scenes/SceneKit.h"
#include "ui/HeaderCommon.h"
#include "ui/Routes.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"

namespace {
enum Story { kOpening, kEnding, kTrueEnding };
constexpr float kFirstRow = 330, kRowPitch = 65;
constexpr int kRows = 11;
constexpr uint8_t kFrameOpacity = 200;
// The web view leaves this much of the design area's height for the header,
// the heading and the return button. It is sized from the design area, where
// they stand, not from the window: on a taller screen the window's height
// would lift the page over them and hide the return button under it.
constexpr float kWebMargin = 180;
constexpr int kReturnZ = 1;
}  // namespace

eng::Ptr<eng::Scene> ConfigScene::createScene() { return scenekit::sceneOf<ConfigScene>(); }

bool ConfigScene::init() {
    if (!BaseScene::initBack("back_config.png")) return false;
    setName("ConfigScene");
    PlayData* play = PlayData::getInstance();
    const SCENE_ENUM previous = play->getPrevScene();
    if (previous == SCENE_OPENING || previous == SCENE_ENDING || previous == SCENE_TRUE_ENDING)
        scenekit::restartMusicIfSoundOn("menu.mp3");
    play->setPrevScene(SCENE_CONFIG);
    webViewFlg = false;

    auto heading = eng::Sprite::create("heading_config.png");
    scenekit::slideInHeading(*heading);
    auto tabs = TabLayer::create();
    tabs->setCurrentView(TAB_CONFIG);
    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);

    setIndexY();
    createBtn();
    addChild(heading);
    addChild(tabs);
    addChild(header);
    return true;
}

void ConfigScene::setIndexY() {
    indexY.clear();
    for (int i = 0; i < kRows; ++i) indexY.push_back(kFirstRow - kRowPitch * static_cast<float>(i));
}

eng::Ptr<eng::MenuItemSprite> ConfigScene::createMIS(const std::string& text) {
    auto frame = eng::Sprite::create("btn_frame.png");
    frame->setOpacity(kFrameOpacity);
    auto caption = eng::Label::createWithBitmapFont("rounded_m.fnt", text, eng::TextHAlignment::left);
    caption->setScale(0.5f);
    const eng::Size size = frame->getContentSize();
    // A clear box of the frame's size for both looks: the button shows no pressed state.
    auto box = [&size] {
        auto sprite = eng::Sprite::create();
        sprite->setTextureRect({0, 0, size.width, size.height});
        sprite->setOpacity(0);
        return sprite;
    };
    auto item = eng::MenuItemSprite::create(box(), box());
    frame->setPosition(size.width / 2, size.height / 2);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(size.width / 2, size.height / 2 - 3);
    item->addChild(frame, -2);
    item->addChild(caption, -1);
    return item;
}

void ConfigScene::createBtn() {
    GameData* data = GameData::getInstance();
    const bool soundFlag = BgmPlayer::getInstance()->getSoundOn();
    struct Row {
        const char* caption;
        bool shown;
        std::function<void()> tap;
    };
    const std::vector<Row> rows = {
        {"サウンドON", soundFlag, [this] { soundOff(); }},
        {"サウンドOFF", !soundFlag, [this] { soundOn(); }},
        {"言語", false, [] { BgmPlayer::getInstance()->playSeIfOn("button.mp3"); }},
        {"公式サイト", true, [this] { page("/"); }},
        {"アプリを評価する", true,
         [] {
             AppPlatform::ToTheStor();
             BgmPlayer::getInstance()->playSeIfOn("button.mp3");
         }},
        {"オープニング", true, [this] { replay(kOpening); }},
        {"エンディング", data->getProgress(PROGRESS_ENDING), [this] { replay(kEnding); }},
        {"真エンディング", data->getProgress(PROGRESS_TRUE_END), [this] { replay(kTrueEnding); }},
        {"ヘルプ", true, [this] { page("/help/"); }},
        {"クレジット", true, [this] { page("/credit/"); }},
        {"利用規約", true, [this] { page("/terms/"); }},
        {"特定商取引法", true, [this] { page("/law/"); }},
        {"プライバシーポリシー", true, [this] { page("/privacy/"); }},
    };
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    buttons.clear();
    size_t row = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto item = createMIS(rows[i].caption);
        item->setCallback([tap = rows[i].tap](eng::MenuItem*) { tap(); });
        item->setVisible(rows[i].shown);
        item->setPosition(ViewPoint::center(0, indexY[std::min(row, indexY.size() - 1)]));
        // The sound pair shares one row, and the hidden language button takes none.
        const bool soundPair = i <= 1;
        if (i == 1 || (!soundPair && i != 2 && rows[i].shown)) ++row;
        menu->addItem(item);
        buttons.push_back(item);
    }
    addChild(menu);
}

void ConfigScene::soundOff() {
    BgmPlayer* player = BgmPlayer::getInstance();
    player->setSoundOn(false);
    player->setBgmVolume(0);
    GameData::getInstance()->setSound(false);
    buttons[0]->setVisible(false);
    buttons[1]->setVisible(true);
}

void ConfigScene::soundOn() {
    BgmPlayer* player = BgmPlayer::getInstance();
    player->setSoundOn(true);
    player->setBgmVolume(1);
    GameData::getInstance()->setSound(true);
    buttons[0]->setVisible(true);
    buttons[1]->setVisible(false);
    player->stopBgm();
    player->playBgm("menu.mp3", true);
    player->setSoundOn(true);
    player->playSe("button.mp3", false);
}

void ConfigScene::page(const std::string& path) {
    openWebView(siteAddress() + path);
    BgmPlayer::getInstance()->playSeIfOn("button.mp3");
}

void ConfigScene::replay(int story) {
    BgmPlayer::getInstance()->playSeIfOn("button.mp3");
    PlayData::getInstance()->setPrevScene(SCENE_CONFIG);
    switch (story) {
        case kOpening: openOpening(eng::Transition::fade(2)); break;
        case kEnding: openEnding(eng::Transition::fade(5)); break;
        default: openMessage(0, eng::Transition::fade(5)); break;
    }
}

void ConfigScene::openWebView(const std::string& url) {
    if (webViewFlg) return;
    returnButton = TapSprite::create("btn_return_up.png", "btn_return_down.png");
    const eng::Size size = returnButton->getContentSize();
    returnButton->setPosition(ViewPoint::topRight(-size.width * 0.5f, -size.height * 1.6f));
    returnButton->setEndedCallback([this](eng::Node*) { closeWebView(); });
    // Above the page, so that the page never takes the touches meant for it.
    addChild(returnButton, kReturnZ);
    webViewFlg = true;

    webView = eng::WebView::create();
    webView->loadURL(url);
    webView->reload();
    webView->setAnchorPoint({0.5f, 0.5f});
    webView->setContentSize({ViewPoint::kDesignWidth, ViewPoint::getVisibleSize().height - kWebMargin});
    webView->setPosition(ViewPoint::bottom(0, -600));
    // On the phone the page is a view of its own over the game and takes every
    // touch on it; here it is drawn by the game, so it claims them itself, and
    // the rows and tabs it covers stay out of reach until it closes.
    auto pageTouches = eng::TouchListener::create();
    pageTouches->setSwallowTouches(true);
    pageTouches->onTouchBegan = [page = webView.get()](const eng::Touch& touch) {
        const eng::Vec2 at = page->convertToNodeSpace(touch.getLocation());
        const eng::Size area = page->getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x <= area.width && at.y <= area.height;
    };
    webView->addTouchListener(pageTouches);
    addChild(webView);
    webView->runAction(eng::moveTo(kWebSlideTime, ViewPoint::center(0, -110)));
}

void ConfigScene::closeWebView() {
    if (webView) {
        webView->stopAllActions();
        removeChild(webView.get(), true);
    }
    if (returnButton) {
        returnButton->stopAllActions();
        removeChild(returnButton.get(), true);
    }
    webViewFlg = false;
}
