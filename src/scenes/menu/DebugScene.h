// A developer screen for setting saved values in one tap: a column of rows,
// each a two-way switch between two actions on the game data. The header's
// hidden "debug" item is its only entrance.
#pragma once

#include <functional>
#include <string>

#include "app/scene/BaseScene.h"
#include "engine/scene/Scene.h"

class DebugScene : public BaseScene {
public:
    static constexpr float kFontSize = 50;
    static constexpr uint8_t kDimOpacity = 80;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<DebugScene> create() { return eng::create<DebugScene>(); }
    bool init() override;
    void update(float) override {}
    void back() override {}

    void createButton(const std::string& text, std::function<void()> fullAction, std::function<void()> dimAction,
                      bool fullShown);
    void calcIndent(float height);

    virtual float getIndent_X() const { return indent_X; }
    virtual float getIndent_y() const { return indent_y; }
    virtual bool getInitFlg() const { return initFlg; }

    // The wool row's action: three more wool, at most ten.
    static void addThreeWool();

private:
    float indent_X = 0;
    float indent_y = 0;
    bool initFlg = false;
};
