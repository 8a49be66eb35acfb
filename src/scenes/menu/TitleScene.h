// The title screen: a background, the floating logo and the blinking prompt
// over the opening music; any tap goes home.
#pragma once

#include "app/scene/BaseScene.h"
#include "engine/scene/Scene.h"

class TitleScene : public BaseScene {
public:
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<TitleScene> create() { return eng::create<TitleScene>(); }
    bool init() override;
    void back() override {}
};
