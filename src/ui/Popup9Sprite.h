// A twin of Popup whose window is a nine-slice frame cut from "window.png",
// so it can take any size: the same dim, flags, touch rule and bounce-in,
// but hidden at once without a fade. Nodes added with addObject sit on the
// window.
#pragma once

#include "engine/input/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Layer.h"

class Popup9Sprite : public eng::Layer {
public:
    static constexpr float kStartScale = 0.6f;

    static eng::Ptr<Popup9Sprite> create() { return eng::create<Popup9Sprite>(); }
    bool init() override;

    void show();
    void hide() { removeFromParent(); }
    void addObject(eng::Ptr<eng::Node> node);
    void setPopupSize(eng::Size size);

    bool getHideByTouchFlg() const { return hideByTouchFlg; }
    void setHideByTouchFlg(bool on) { hideByTouchFlg = on; }
    bool getPauseByShowFlg() const { return pauseByShowFlg; }
    void setPauseByShowFlg(bool on) { pauseByShowFlg = on; }
    eng::Scale9Sprite* getWindow() const { return window.get(); }

private:
    eng::Ptr<eng::LayerColor> blindLayer;
    eng::Ptr<eng::Scale9Sprite> window;
    bool hideByTouchFlg = false;
    bool pauseByShowFlg = false;
};
