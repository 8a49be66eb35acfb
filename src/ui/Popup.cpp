/*
 * Shows a window sprite over a dim layer and blocks touches behind it. Setup leaves the window at
 * scale 0; show() bounces it up to popupScaleX and popupScaleY, and hide() fades the whole popup
 * and removes it. The shortenPopupSize() calls change those scales, so they belong between
 * creation and show().
 */
#include "ui/Popup.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "ui/ViewPoint.h"

eng::Ptr<Popup> Popup::createWhithSprite(eng::Ptr<eng::Sprite> window, eng::Color4B dim) {
    auto popup = eng::createWith<Popup>([&](Popup& p) { return p.initWhithSprite(window, dim); });
    if (popup) popup->popupLayer = popup.get();
    return popup;
}

eng::Ptr<Popup> Popup::create() {
    auto popup = eng::create<Popup>();
    if (popup) popup->popupLayer = popup.get();
    return popup;
}

// The flags are assigned here and not in initWhithSprite(), so the other creator leaves them as
// the class declares them.
bool Popup::init() {
    hideByTouchFlg = false;
    pauseByShowFlg = false;
    return initWhithSprite(eng::Sprite::create("window.png"), kDim);
}

bool Popup::initWhithSprite(eng::Ptr<eng::Sprite> window, eng::Color4B dim) {
    if (!Layer::init()) return false;
    // A null window becomes an empty sprite, so later uses of windowSprite need no check.
    if (!window) window = eng::Sprite::create();
    // Lets the fade in hide(), which runs on the popup itself, reach the dim and the window.
    setCascadeOpacityEnabled(true);
    blindLayer = eng::LayerColor::create(dim);
    addChild(blindLayer);
    windowSprite = std::move(window);
    windowSprite->setPosition(ViewPoint::center(0, 0));
    windowSprite->setScale(0);
    addChild(windowSprite);
    setContentSize(windowSprite->getContentSize());

    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    listener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(listener);
    popupScaleX = 1;
    popupScaleY = 1;
    return true;
}

void Popup::show() {
    if (popupLayer) popupLayer->setVisible(true);
    windowSprite->runAction(eng::bounceOut(eng::scaleTo(kShowTime, popupScaleX, popupScaleY)));
    // The pause is delayed to give the bounce time to play before the loop stops.
    if (getPauseByShowFlg())
        runAction(eng::sequence(eng::delay(kPauseDelay), eng::call([] { eng::Director::getInstance()->pause(); })));
}

void Popup::hide() { runAction(eng::sequence(eng::fadeOut(kHideTime), eng::removeSelf())); }

bool Popup::onTouchBegan(const eng::Touch&) { return true; }

void Popup::onTouchEnded(const eng::Touch&) {
    if (!getHideByTouchFlg()) return;
    hide();
    eng::Director* director = eng::Director::getInstance();
    // The fade needs a running loop to finish. hide() does not resume by itself, so code that
    // calls it directly on a paused game has to do so.
    if (director->isPaused()) director->resume();
}

// Each axis shrinks on its own and is never enlarged: an 800 by 600 window with a limit of 400 by
// 600 gets scales 0.5 and 1.
void Popup::shortenPopupSize(eng::Size limit) {
    const eng::Size window = windowSprite->getContentSize();
    popupScaleX = window.width > limit.width ? limit.width / window.width : 1.0f;
    popupScaleY = window.height > limit.height ? limit.height / window.height : 1.0f;
    applyShrink();
}

void Popup::shortenPopupSize(float scale) {
    popupScaleX = popupScaleY = scale < 1.0f ? scale : 1.0f;
    applyShrink();
}

// Expects the content size to be the full window size still, as it multiplies whatever is there.
void Popup::applyShrink() {
    const eng::Size size = getContentSize();
    setContentSize({size.width * popupScaleX, size.height * popupScaleY});
}

// Adds half of what shrinking took off each axis. An 800 by 600 window at scale 0.5 has a content
// size of 400 by 300, so (0, 0) becomes (200, 150). At scale 1 the point is unchanged; neither
// scale may be 0.
eng::Vec2 Popup::getLocationOnWindow(eng::Vec2 point) const {
    const eng::Size size = getContentSize();
    return {point.x + (size.width / popupScaleX - size.width) / 2,
            point.y + (size.height / popupScaleY - size.height) / 2};
}
