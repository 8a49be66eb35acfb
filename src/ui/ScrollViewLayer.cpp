/*
 * Wraps a vertical scroll view and keeps a bar in step with it. setContainer() and setSize() work
 * out the heights, go to the top of the content and size the bar. From then on
 * scrollViewDidScroll() places the plain bar and, after setScrollBar(), the custom knob. A bar
 * drag runs the other way: onTouchMoved() turns the finger's height into a content offset. The
 * touch handlers also keep makeScroll, which tells a drag from a tap.
 */
#include "ui/ScrollViewLayer.h"

#include <glm/geometric.hpp>

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

eng::Ptr<ScrollViewLayer> ScrollViewLayer::create(eng::Size viewSize, const std::string& barImage) {
    return eng::createWith<ScrollViewLayer>([&](ScrollViewLayer& l) { return l.init(viewSize, barImage); });
}

ScrollViewLayer::~ScrollViewLayer() {
    // The scroll view is shared and may outlive this layer, so it must not keep a pointer to it.
    if (scrollView) scrollView->setDelegate(nullptr);
}

namespace {
// The plain bar: the whole picture, stretched by its middle third. Lists
// pass a picture file; a frame of a loaded sheet of that name does as well.
eng::Ptr<eng::Scale9Sprite> makeBar(const std::string& image) {
    if (eng::SpriteFrameCache::instance().hasSpriteFrame(image)) {
        const eng::Size s = eng::SpriteFrameCache::instance().getSpriteFrameByName(image)->getOriginalSize();
        // The middle third is the part that stretches: a 30 by 90 frame gives the rectangle {10,
        // 30, 10, 30}, and the corners keep their shape.
        return eng::Scale9Sprite::createWithSpriteFrameName(image,
                                                            {s.width / 3, s.height / 3, s.width / 3, s.height / 3});
    }
    eng::Size s;
    if (auto texture = eng::TextureCache::instance().addImage(image)) s = texture->getContentSize();
    return eng::Scale9Sprite::create(image, {0, 0, s.width, s.height},
                                     {s.width / 3, s.height / 3, s.width / 3, s.height / 3});
}
}  // namespace

bool ScrollViewLayer::init(eng::Size size, const std::string& barImage) {
    if (!Node::init()) return false;
    scrollView = eng::ScrollView::create(size);
    if (!scrollView) return false;
    // Comes after the scroll view is made, so this reaches the scroll view and not the node; see
    // setAnchorPoint().
    setAnchorPoint({0.5f, 0.5f});
    viewSize = size;
    scrollView->setDirection(eng::ScrollView::Direction::vertical);
    scrollView->setDelegate(this);
    addChild(scrollView);

    bar = makeBar(barImage);
    // An empty sprite replaces a bar that could not be made, as the other methods use bar
    // unchecked.
    if (!bar) bar = eng::create<eng::Scale9Sprite>();
    bar->setAnchorPoint({0.5f, 0.5f});
    addChild(bar);

    touchListener = eng::TouchListener::create();
    touchListener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touchListener->onTouchMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touchListener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    touchListener->onTouchCancelled = [this](const eng::Touch& t) { onTouchCancelled(t); };
    addTouchListener(touchListener);
    barTouched = false;
    makeScroll = false;
    return true;
}

// Before init() has made the scroll view the anchor goes to the node itself, afterwards to the
// scroll view. The bar takes the new anchor into account at the next scrollViewDidScroll().
void ScrollViewLayer::setAnchorPoint(eng::Vec2 anchor) {
    if (!scrollView) {
        Node::setAnchorPoint(anchor);
        return;
    }
    scrollView->setIgnoreAnchorPointForPosition(false);
    scrollView->setAnchorPoint(anchor);
}

void ScrollViewLayer::setBounce(bool bounce) { scrollView->setBounceable(bounce); }

// The bar is to the view as the view is to the content: a view of 400 over content of 1000 gives
// 160. Content that fits gives the full view height, which also avoids dividing by a zero content
// height.
float ScrollViewLayer::plainBarHeight() const {
    return viewHeight < containerHeight ? viewHeight * viewHeight / containerHeight : viewHeight;
}

void ScrollViewLayer::setContainer(eng::Ptr<eng::Node> content) {
    if (!content) return;
    const eng::Size contentSize = content->getContentSize();
    scrollView->setContainer(content);
    scrollView->setContentSize(contentSize);
    viewHeight = scrollView->getViewSize().height;
    containerHeight = contentSize.height;
    maxOffset = containerHeight - viewHeight;
    // The content's origin is at its bottom, so its top shows at -maxOffset: content of 1000 in a
    // view of 400 starts at -600 and ends at 0. Shorter content of 300 gets +100, which lines it
    // up with the top.
    scrollView->setContentOffset({0, -maxOffset}, false);
    barSize = {kBarWidth, plainBarHeight()};
    bar->setPreferredSize(barSize);
    // Needs the heights and the bar's new size set above, as the bar's place is worked out from
    // them.
    scrollViewDidScroll(scrollView.get());
    scrollRange = -scrollView->getContentOffset().y;
    heightRatio = viewHeight > 0 ? containerHeight / viewHeight : 1;
    scheduleUpdate();
}

void ScrollViewLayer::scrollViewDidScroll(eng::ScrollView* view) {
    if (!view) return;
    offsetY = view->getContentOffset().y;
    // Distance from the top of the content: with maxOffset 600, an offset of -600 gives 0 and an
    // offset of 0 gives 600.
    scrolled = maxOffset + offsetY;
    const bool fits = containerHeight <= viewHeight;

    if (hasCustomBar && barTrack && barKnob) {
        // The share scrolled, 0 at the top and 1 at the end; it stays 0 where there is no range to
        // divide by.
        const float t = fits || scrollRange == 0 ? 0 : scrolled / scrollRange;
        const float trackHeight = barTrack->getContentSize().height;
        const float knobHeight = barKnob->getContentSize().height;
        // The knob hangs from its top edge inside the track: with a track of 400 and a knob of
        // 100, t = 0 puts it at 400, t = 0.5 at 250 and t = 1 at 100.
        barKnob->setPositionY(trackHeight - (trackHeight - knobHeight) * t);
    }

    const eng::Vec2 anchor = view->getAnchorPoint();
    barX = view->getPositionX() + viewSize.width * anchor.x;
    const float bottom = view->getPositionY() - viewSize.height * anchor.y;
    // Lifts the position from the bar's lower edge to its anchor, 80 for a centred bar of 160.
    const float b = bar->getContentSize().height * bar->getAnchorPoint().y;
    if (fits || offsetY > 0) {
        // Past the end of the content the bar rests at the bottom. Past the top neither branch
        // applies and it keeps its last place.
        bar->setPosition(barX, bottom + b);
    } else if (offsetY >= -maxOffset) {
        // For a view of 400 and content of 1000 the bar's lower edge stands 240 above the bottom
        // at the start and 0 after scrolling 600.
        bar->setPosition(barX, bottom + b + viewHeight - viewHeight * viewHeight / containerHeight -
                                   viewHeight * scrolled / containerHeight);
    }
}

void ScrollViewLayer::setScrollBar(const std::string& trackFrame, const std::string& knobFrame, eng::Vec2 position) {
    hasCustomBar = true;
    // The plain bar is hidden but still placed and sized, since its box remains the handle that
    // onTouchBegan() tests.
    bar->setVisible(false);
    barTrack = eng::Sprite::createWithSpriteFrameName(trackFrame);
    barKnob = eng::Sprite::createWithSpriteFrameName(knobFrame);
    barTrack->setPosition(position);
    barKnob->setPosition(barTrack->getContentSize().width / 2, barTrack->getContentSize().height);
    addChild(barTrack);
    barTrack->addChild(barKnob);
    barTrack->setAnchorPoint({0.5f, 1});
    barKnob->setAnchorPoint({0.5f, 1});
    // The knob follows the offset shown now.
    scrollViewDidScroll(scrollView.get());
}

bool ScrollViewLayer::onTouchBegan(const eng::Touch& touch) {
    // The tag tells where the latest touch began: 1 inside the scroll view, 0 outside it.
    setTag(1);
    touchBeganPoint = convertTouchToNodeSpace(touch);
    if (!scrollView->getBoundingBox().containsPoint(touchBeganPoint)) {
        touchListener->setSwallowTouches(true);
        setTag(0);
        return false;
    }
    // The circle of kBarReach around the finger makes a narrow bar easier to grab.
    if (bar->getBoundingBox().intersectsCircle(touchBeganPoint, kBarReach)) barTouched = true;
    touchListener->setSwallowTouches(true);
    return true;
}

void ScrollViewLayer::onTouchMoved(const eng::Touch& touch) {
    const eng::Vec2 point = convertTouchToNodeSpace(touch);
    // Stays set even if the finger comes back to its start; release() clears it after a delay.
    if (glm::length(point - touchBeganPoint) > kDragDistance) makeScroll = true;
    if (!barTouched) return;

    const float H = scrollView->getViewSize().height;
    const float A = scrollView->getAnchorPoint().y;
    const float Y = scrollView->getPositionY();
    const float h = bar->getContentSize().height;
    const float a = bar->getAnchorPoint().y;
    // Highest and lowest place of the bar's anchor that keep the whole bar in the view. For a
    // centred view of 400 at y 0 and a centred bar of 160 they are 120 and -120.
    const float top = (1 - A) * H + Y - h * (1 - a);
    const float low = Y - H * A + h * a;
    // The inner max keeps the bounds in order, which std::clamp requires, when the bar is taller
    // than the view.
    bar->setPositionY(std::clamp(point.y, low, std::max(low, top)));
    // One unit of finger travel moves the content by heightRatio units. With content of 1000 and a
    // view of 400 the ratio is 2.5, so a finger at y -40 turns the top offset of -600 into -500.
    scrollView->setContentOffset({0, -maxOffset - point.y * heightRatio}, false);
}

void ScrollViewLayer::onTouchEnded(const eng::Touch&) {
    // A bar drag leaves the content where the bar put it, without a glide.
    if (barTouched) scrollView->stopMotion();
    release();
}

void ScrollViewLayer::onTouchCancelled(const eng::Touch&) { release(); }

// Every touch, on the bar or not, is a tap again shortly after it ends.
void ScrollViewLayer::release() {
    touchListener->setSwallowTouches(false);
    barTouched = false;
    // makeScroll outlasts the touch for a moment, so that code handling the same lift can still
    // see that it was a drag.
    runAction(eng::sequence(eng::delay(kTapGuardTime), eng::call([this] { makeScroll = false; })));
}

void ScrollViewLayer::update(float) { upsateBarScale(); }

// Widens the track one step per frame while the bar is held and narrows it again afterwards. A
// step may pass the limit by less than its own size; the next frame then sets the limit exactly.
void ScrollViewLayer::upsateBarScale() {
    if (!hasCustomBar || !barTrack) return;
    float scale = barTrack->getScaleX();
    if (barTouched)
        scale = scale < kHeldTrackScale ? scale + kTrackScaleStep : kHeldTrackScale;
    else
        scale = scale > 1.0f ? scale - kTrackScaleStep : 1.0f;
    barTrack->setScaleX(scale);
}

void ScrollViewLayer::setSize(eng::Size size, eng::Size containerSize) {
    viewSize = size;
    scrollView->setViewSize(size);
    viewHeight = size.height;
    containerHeight = containerSize.height;
    // The derived values are renewed before the offset is set, because the offset and the bar's
    // place depend on them. The content returns to its top.
    maxOffset = containerHeight - viewHeight;
    heightRatio = viewHeight > 0 ? containerHeight / viewHeight : 1;
    scrollView->setContentSize(containerSize);
    scrollView->setContentOffset({0, -maxOffset}, false);
    scrollViewDidScroll(scrollView.get());
    setBarSizeAndPosition();
}

void ScrollViewLayer::setBarSizeAndPosition() {
    barSize = {kBarWidth, plainBarHeight()};
    bar->setPreferredSize(barSize);
    // Puts the top edge of the centred bar at y 0: a bar of 160 sits at -80. It replaces the
    // height that scrollViewDidScroll() has just set, while the x stays.
    bar->setPositionY(-barSize.height / 2);
}

// Jumps without animation; y runs from -maxOffset at the top of the content to 0 at its end.
void ScrollViewLayer::setContentOffset(eng::Vec2 offset) { scrollView->setContentOffset(offset, false); }
