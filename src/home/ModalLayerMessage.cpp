/*
 * Builds a dim with a picture on it and one touch listener, whose swallowing is decided afresh as
 * each touch begins. openView and closeView switch visibility and the listener together, so that a
 * hidden panel does not hold back touches. init has to succeed before the view is opened, closed
 * or given a message, since those use the sprite and listener it makes.
 */
#include "home/ModalLayerMessage.h"

#include <string>

#include "engine/render/LayerColor.h"

eng::Ptr<ModalLayerMessage> ModalLayerMessage::create(eng::Size size, MESSAGE_LEVEL level) {
    return eng::createWith<ModalLayerMessage>([&](ModalLayerMessage& m) { return m.init(size, level); });
}

std::string ModalLayerMessage::pictureOf(MESSAGE_LEVEL level) {
    return "hairy_message_" + std::to_string(static_cast<int>(level)) + ".png";
}

bool ModalLayerMessage::init(eng::Size size, MESSAGE_LEVEL level) {
    if (!eng::Layer::init()) return false;
    setContentSize(size);
    fViewHeight = size.height;

    auto dim = eng::LayerColor::create({0, 0, 0, kDimAlpha}, size.width, size.height);
    dim->setPosition(0, 0);
    addChild(dim);

    touchListener = eng::TouchListener::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](const eng::Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchEnded = [this](const eng::Touch& touch) { onTouchEnded(touch); };
    addTouchListener(touchListener);

    spMessage = eng::Sprite::createWithSpriteFrameName(pictureOf(level));
    spMessage->setPosition(size.width * 0.5f, size.height * 0.75f);
    dim->addChild(spMessage);
    return true;
}

void ModalLayerMessage::openView() {
    setVisible(true);
    touchListener->setEnabled(true);
}

void ModalLayerMessage::closeView() {
    setVisible(false);
    touchListener->setEnabled(false);
}

void ModalLayerMessage::setMessage(MESSAGE_LEVEL level) { spMessage->setSpriteFrame(pictureOf(level)); }

bool ModalLayerMessage::onTouchBegan(const eng::Touch& touch) {
    // The edge itself counts as the dim: with a height of 400, a touch at y 400 is swallowed and
    // one at 401 goes on. The test compares a touch location with a height, so it fits a layer
    // whose lower edge is at y 0.
    touchListener->setSwallowTouches(touch.getLocation().y <= fViewHeight);
    return true;
}

void ModalLayerMessage::onTouchEnded(const eng::Touch&) {}
