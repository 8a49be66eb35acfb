/*
 * Builds a dimmed message window whose parts are all children of the popup, placed by offsets from
 * the view's centre. The touch listener blocks what lies beneath, and setModal() switches it
 * together with the OK button.
 */
#include "ui/OKPopup.h"

#include "engine/render/LayerColor.h"
#include "engine/text/Label.h"
#include "ui/ViewPoint.h"

eng::Ptr<OKPopup> OKPopup::create(const std::string& text, int fontSize, std::function<void()> onOk) {
    return eng::createWith<OKPopup>([&](OKPopup& p) { return p.init(text, fontSize, std::move(onOk)); });
}

bool OKPopup::init(const std::string& text, int fontSize, std::function<void()> onOk) {
    addChild(eng::LayerColor::create(kDim));
    auto window = eng::Sprite::create(kWindow);
    window->setPosition(ViewPoint::center(0, 0));
    addChild(window);
    const float height = window->getContentSize().height;

    auto label = eng::Label::createWithSystemFont(text, "", static_cast<float>(fontSize));
    label->setHorizontalAlignment(eng::TextHAlignment::center);
    // Dark, to read on the light window.
    label->setColor(kTextColour);
    // The offsets scale with the window picture: at a height of 400 the text sits 40 above the
    // centre and the button 100 below it.
    label->setPosition(ViewPoint::center(0, height * 0.1f));
    addChild(label);

    okButton = TapSprite::create("btn_ok_up.png", "btn_ok_down.png");
    okButton->setEndedCallback([this, onOk](eng::Node*) {
        // The callback runs while the popup is still in the scene. Removal comes last because it
        // may release the popup, and with it the button that owns this closure.
        if (onOk) onOk();
        removeFromParent();
    });
    okButton->setTouchable(false);
    okButton->setPosition(ViewPoint::center(0, -height / 4));
    addChild(okButton);

    touchListener = eng::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->setModal(true);
    touchListener->onTouchBegan = [](const eng::Touch&) { return true; };
    addTouchListener(touchListener);
    return true;
}

void OKPopup::setModal(bool modal) {
    touchListener->setSwallowTouches(modal);
    touchListener->setModal(modal);
    okButton->setTouchable(modal);
}

// Uses a fixed size of 26, not the size given to init. The label is not kept in a member, so its
// text cannot be changed later through this class.
void OKPopup::addText(const std::string& text) {
    auto label = eng::Label::createWithSystemFont(text, "", 26);
    label->setHorizontalAlignment(eng::TextHAlignment::center);
    label->setColor(kTextColour);
    label->setPosition(ViewPoint::center(0, 0));
    addChild(label);
}
