// A solid rectangle of one colour, by default over the whole visible area: the
// dim layers behind popups and masks. Its colour's alpha is its opacity, so
// fades act on it; fully transparent, it draws nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    LayerColor();
    // The visible area of the director.
    static Ptr<LayerColor> create(Color4B colour);
    static Ptr<LayerColor> create(Color4B colour, float width, float height);

    bool init() override;
    bool initWithColor(Color4B colour);
    bool initWithColor(Color4B colour, float width, float height);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    BlendFunc blend_ = blend::premultiplied;
};

}  // namespace eng
