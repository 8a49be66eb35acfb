/*
 * Builds the window back to front: the dim, the back, the message, the two buttons, then the line
 * picture over them. The two functions given to create pass through init and addButton into the
 * callback of their own button. A popup gives one answer, because the tap that runs it has already
 * taken the popup out of its parent.
 */
#include "home/TepoGPopup.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "ui/ViewPoint.h"

eng::Ptr<TepoGPopup> TepoGPopup::create(std::function<void()> onWatch, std::function<void()> onDecline) {
    return eng::createWith<TepoGPopup>([&](TepoGPopup& p) { return p.init(std::move(onWatch), std::move(onDecline)); });
}

bool TepoGPopup::init(std::function<void()> onWatch, std::function<void()> onDecline) {
    if (!eng::Node::init()) return false;
    addChild(eng::LayerColor::create(kDim));
    // Adds a picture at once, so the order of the calls below is the drawing order.
    const auto picture = [this](const char* frame, eng::Vec2 at) {
        auto sprite = eng::Sprite::createWithSpriteFrameName(frame);
        sprite->setPosition(at);
        addChild(sprite);
    };
    picture("popup_back_present.png", ViewPoint::center(0, 0));
    picture("message_present_in.png", ViewPoint::center(0, 60));
    watchButton = addButton("btn_present_get_up.png", "btn_present_get_down.png", ViewPoint::center(-125, -56),
                            std::move(onWatch));
    declineButton = addButton("btn_present_noget_up.png", "btn_present_noget_down.png", ViewPoint::center(125, -64),
                              std::move(onDecline));
    picture("popup_line_present.png", ViewPoint::center(0, 0));

    // Nothing under the offer can be touched while it is up.
    touchListener = eng::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->setModal(true);
    // Claims every touch, wherever it falls, so that swallowing applies to the whole screen and
    // not just to the window.
    touchListener->onTouchBegan = [](const eng::Touch&) { return true; };
    addTouchListener(touchListener);
    return true;
}

eng::Ptr<TapSprite> TepoGPopup::addButton(const char* up, const char* down, eng::Vec2 at,
                                          std::function<void()> answer) {
    auto button = TapSprite::createWithSpriteFrameName(up, down);
    button->setPosition(at);
    button->setEndedCallback([this, answer](eng::Node*) {
        // The answer is this copy's: the offer is gone before it runs.
        const std::function<void()> run = answer;
        // This can drop the last reference to the popup, and with it the button and this very
        // callback. After it neither `this` nor `answer` may be used, only the local copy.
        removeFromParent();
        // An empty answer is accepted; the button then just closes the window.
        if (run) run();
    });
    addChild(button);
    return button;
}
