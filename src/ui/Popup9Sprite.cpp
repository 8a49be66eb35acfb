/*
 * Builds a modal popup from a dim layer, a resizable window and a listener that claims each touch.
 * init() leaves the window at reduced scale, and show() bounces it to full size and may pause the
 * director. A lifted touch removes the popup and ends the pause if hiding by touch is on.
 */
#include "ui/Popup9Sprite.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "ui/Popup.h"
#include "ui/ViewPoint.h"

bool Popup9Sprite::init() {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    blindLayer = eng::LayerColor::create(Popup::kDim);
    addChild(blindLayer);
    window = eng::Scale9Sprite::create("window.png", {0, 0, 410, 409});
    // An empty frame stands in when the picture fails, so later code can use the window without a
    // null check.
    if (!window) window = eng::create<eng::Scale9Sprite>();
    window->setPosition(ViewPoint::center(0, 0));
    window->setScale(kStartScale);
    addChild(window);

    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    listener->onTouchEnded = [this](const eng::Touch&) {
        if (!hideByTouchFlg) return;
        hide();
        // hide() may drop the last reference to the popup, so no member is touched from here on.
        eng::Director* director = eng::Director::getInstance();
        if (director->isPaused()) director->resume();
    };
    addTouchListener(listener);
    return true;
}

void Popup9Sprite::show() {
    setVisible(true);
    window->runAction(eng::bounceOut(eng::scaleTo(Popup::kShowTime, 1.0f)));
    // The pause comes at 0.25 s, after the 0.2 s bounce, because a paused loop would freeze the
    // window half grown.
    if (pauseByShowFlg)
        runAction(
            eng::sequence(eng::delay(Popup::kPauseDelay), eng::call([] { eng::Director::getInstance()->pause(); })));
}

void Popup9Sprite::addObject(eng::Ptr<eng::Node> node) {
    if (node) window->addChild(std::move(node));
}

void Popup9Sprite::setPopupSize(eng::Size size) { window->setPreferredSize(size); }
