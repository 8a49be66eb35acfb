// The game's vertical scroll list: the engine's scroll view with a scroll bar
// (a plain bar, or a track with a knob) that follows the scroll position and
// that the player can drag to scroll. It also tells the list's buttons
// whether the touch that just ended was a drag (isMakeScroll), so that a drag
// across the list never counts as a tap. Its node tag is 1 while the current
// touch began inside the view and 0 when it began outside.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/ScrollView.h"

class ScrollViewLayer : public eng::Node, public eng::ScrollViewDelegate {
public:
    // A finger that moves further than this from where it went down drags.
    static constexpr float kDragDistance = 10;
    // How near the plain bar a touch must land to take hold of it.
    static constexpr float kBarReach = 50;
    static constexpr float kBarWidth = 10;
    // makeScroll is cleared this long after a touch ends.
    static constexpr float kTapGuardTime = 0.1f;
    static constexpr float kHeldTrackScale = 1.3f;
    static constexpr float kTrackScaleStep = 0.02f;

    static eng::Ptr<ScrollViewLayer> create(eng::Size viewSize, const std::string& barImage);
    ~ScrollViewLayer() override;

    virtual bool init(eng::Size viewSize, const std::string& barImage);
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // The scroll view's anchor, honoured for its position ((0.5, 1) hangs the
    // view below the layer's origin). The layer's own anchor is untouched.
    void setAnchorPoint(eng::Vec2 anchor) override;
    void setBounce(bool bounce);
    // Installs the content and shows its top.
    void setContainer(eng::Ptr<eng::Node> content);
    // Replaces the plain bar by a track with a knob, both sprite frames.
    void setScrollBar(const std::string& trackFrame, const std::string& knobFrame, eng::Vec2 position);
    bool isMakeScroll() const { return makeScroll; }

    void setSize(eng::Size viewSize, eng::Size containerSize);
    void setBarSizeAndPosition();
    void setContentOffset(eng::Vec2 offset);

    eng::ScrollView* getScrollView() const { return scrollView.get(); }
    eng::Scale9Sprite* getBar() const { return bar.get(); }
    eng::Sprite* getBarTrack() const { return barTrack.get(); }
    eng::Sprite* getBarKnob() const { return barKnob.get(); }
    bool isBarTouched() const { return barTouched; }

    // The track's widening while the bar is held (custom bar only).
    void update(float dt) override;

private:
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onTouchCancelled(const eng::Touch& touch);
    void release();
    void upsateBarScale();
    float plainBarHeight() const;

    eng::Ptr<eng::ScrollView> scrollView;
    eng::Ptr<eng::Scale9Sprite> bar;
    eng::Size barSize;
    eng::Size viewSize;
    float viewHeight = 0;
    float containerHeight = 0;
    float maxOffset = 0;
    float heightRatio = 1;
    float offsetY = 0;
    float scrolled = 0;
    float barX = 0;
    bool barTouched = false;
    eng::Ptr<eng::TouchListener> touchListener;
    bool makeScroll = false;
    eng::Vec2 touchBeganPoint{0, 0};
    eng::Ptr<eng::Sprite> barTrack;
    eng::Ptr<eng::Sprite> barKnob;
    bool hasCustomBar = false;
    float scrollRange = 0;
};
