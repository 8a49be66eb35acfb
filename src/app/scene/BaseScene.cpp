#include "app/scene/BaseScene.h"

#include "engine/render/Sprite.h"
#include "ui/ViewPoint.h"

bool BaseScene::init() {
    if (!eng::Layer::init()) return false;
    // Its middle is a clear opening over the design area, which the sprite
    // leaves undrawn as it does every clear part of a large picture.
    auto banner = eng::Sprite::create(kSideBanner);
    banner->setPosition(ViewPoint::center(0, 0));
    addChild(banner, kSideBannerZOrder);
    return true;
}

void BaseScene::onKeyReleased(int keyCode) {
    if (keyCode == kBackKey) back();
}

bool BaseScene::initBack(const char* file) {
    if (!BaseScene::init()) return false;
    auto background = eng::Sprite::create(file);
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background);
    return true;
}

bool BaseScene::initBackWithSpriteFrameName(const char* name) {
    if (!BaseScene::init()) return false;
    auto background = eng::Sprite::createWithSpriteFrameName(name);
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background);
    return true;
}
