/*
 * Stacks a dim layer, a window picture and a wrapped label, then listens for touches as a modal
 * node. Callbacks are not called from the touch handlers but queued as actions on the message,
 * which is passed to them as their target. Removal is queued the same way, as the last step of the
 * lift.
 */
#include "ui/PopupMessage.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "ui/Popup.h"
#include "ui/ViewPoint.h"

eng::Ptr<PopupMessage> PopupMessage::create(const std::string& text) {
    return eng::createWith<PopupMessage>([&](PopupMessage& p) { return p.init(text); });
}

bool PopupMessage::init(const std::string& text) {
    addChild(eng::LayerColor::create(Popup::kDim));
    auto window = eng::Sprite::create("window.png");
    window->setPosition(ViewPoint::center(0, 0));
    addChild(window);
    auto label = eng::Label::createWithSystemFont(text, "", kFontSize, {kTextWidth, 0}, eng::TextHAlignment::center,
                                                  eng::TextVAlignment::center);
    label->setColor(eng::colors::black);
    label->setPosition(ViewPoint::center(0, 0));
    addChild(label);

    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [this](const eng::Touch&) {
        if (beganCallback) runAction(eng::callWithTarget(beganCallback));
        // The touch is claimed with or without a callback; a refused touch would never report its
        // lift, and the message could not close.
        return true;
    };
    listener->onTouchEnded = [this](const eng::Touch&) {
        // The message goes after its callback has run, not before.
        std::vector<eng::ActionPtr> steps;
        // Both settings are read at the lift, so setters called after create() still count. With
        // neither a callback nor touchHide the list stays empty and no action runs.
        if (endedCallback) steps.push_back(eng::callWithTarget(endedCallback));
        if (touchHide) steps.push_back(eng::removeSelf());
        if (!steps.empty()) runAction(eng::sequence(std::move(steps)));
    };
    addTouchListener(listener);
    return true;
}
