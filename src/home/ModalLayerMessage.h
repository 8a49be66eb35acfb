// The woolliness panel across the lower part of the home screen: a dim with
// a picture of how woolly the sheep is. While it is up it takes every touch
// that begins on the dim, so that the buttons under it rest until the sheep
// has been shorn; touches above its top edge go on, so the sheep standing
// there can still be shorn.
#pragma once

#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

// The woolliness pictures, "hairy_message_<value>.png".
enum MESSAGE_LEVEL {
    MESSAGE_LEVEL_HAIRY_S = 1,  // 1 to 3 tufts
    MESSAGE_LEVEL_HAIRY_M = 2,  // 4 to 6
    MESSAGE_LEVEL_HAIRY_L = 3,  // 7 and more
};

class ModalLayerMessage : public eng::Layer {
public:
    static constexpr uint8_t kDimAlpha = 158;

    // `size` is that of the dim, from the layer's lower-left corner.
    static eng::Ptr<ModalLayerMessage> create(eng::Size size, MESSAGE_LEVEL level);
    bool init(eng::Size size, MESSAGE_LEVEL level);

    // Visible and taking touches, or neither.
    void openView();
    void closeView();
    bool isView() const { return isVisible(); }
    void setMessage(MESSAGE_LEVEL level);

    // Claims every touch; swallows those that begin on the dim.
    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);

    static std::string pictureOf(MESSAGE_LEVEL level);
    eng::Sprite* getMessageSprite() const { return spMessage.get(); }
    bool isTakingTouches() const { return touchListener && touchListener->isEnabled(); }

private:
    eng::Ptr<eng::Sprite> spMessage;
    float fViewHeight = 0;
    eng::Ptr<eng::TouchListener> touchListener;
};
