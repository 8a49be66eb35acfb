/*
 * Sets up a screen with a backdrop, a moving logo and a blinking prompt, and leaves it for home at
 * the end of a touch. init does all the work: pictures are requested first, then the music is
 * settled, then the nodes and the listener are added. After that the endless actions and the touch
 * callbacks carry the screen.
 */
#include "scenes/menu/TitleScene.h"

#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "scenes/SceneKit.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"

namespace {
constexpr float kLogoBob = 20;
constexpr float kBlinkTime = 1;
}  // namespace

eng::Ptr<eng::Scene> TitleScene::createScene() { return scenekit::sceneOf<TitleScene>(); }

bool TitleScene::init() {
    // The first screen after the launch: its pictures, the side banner
    // among them, are decoded side by side.
    eng::TextureCache::instance().prefetch(
        {kSideBanner, "tex_title.png", "back_title.png", "title_logo.png", "message_touch_screen.png"});
    if (!BaseScene::init()) return false;
    scenekit::loadSheet("tex_title.plist", "tex_title.png");

    // After the first-run opening its music is already playing.
    PlayData* play = PlayData::getInstance();
    // The previous scene must be read before the next line overwrites it, or the test would always
    // see the title and restart the opening's music.
    if (play->getPrevScene() != SCENE_OPENING) scenekit::restartMusicIfSoundOn("opening.mp3");
    play->setPrevScene(SCENE_TITLE);

    auto background = eng::Sprite::create("back_title.png");
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background);

    auto logo = eng::Sprite::create("title_logo.png");
    logo->setPosition(ViewPoint::bottom(0, logo->getContentSize().height * 0.8f));
    addChild(logo);
    // The two relative moves cancel out, 20 down and 20 up in two seconds, so the logo does not
    // drift.
    logo->runAction(eng::repeatForever(eng::sequence(eng::moveBy(1, {0, -kLogoBob}), eng::moveBy(1, {0, kLogoBob}))));

    auto prompt = eng::Sprite::create("message_touch_screen.png");
    prompt->setPosition(ViewPoint::center(0, 100));
    addChild(prompt);
    prompt->runAction(eng::repeatForever(eng::sequence(eng::fadeIn(kBlinkTime), eng::fadeOut(kBlinkTime))));

    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    listener->onTouchEnded = [](const eng::Touch&) {
        scenekit::purgeCaches();
        openHome();
    };
    addTouchListener(listener);
    return true;
}
