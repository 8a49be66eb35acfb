// Places the game's 640 by 1136 design area in the middle of the visible area
// and gives nine anchors on it (the centre, the middle of each edge and the
// four corners), each plus an offset in points. Every screen lays out its
// nodes through these, so that one layout fits wider and taller screens.
//
// The visible area is read once, at the first call, and kept: the first use
// must come after the design resolution is set.
#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/storage/PlistValue.h"

class ViewPoint {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;

    static ViewPoint* getInstance();

    static eng::Vec2 top(float dx, float dy);
    static eng::Vec2 center(float dx, float dy);
    static eng::Vec2 bottom(float dx, float dy);
    static eng::Vec2 left(float dx, float dy);
    static eng::Vec2 right(float dx, float dy);
    static eng::Vec2 topLeft(float dx, float dy);
    static eng::Vec2 bottomLeft(float dx, float dy);
    static eng::Vec2 topRight(float dx, float dy);
    static eng::Vec2 bottomRight(float dx, float dy);

    // The usable area: the visible area cut to whole points and capped at the
    // design size (not the engine's whole visible size).
    static eng::Size getVisibleSize();
    // The anchor and offset named by an entry of "layout.plist"; (0, 0) for an
    // unknown anchor. The second name is not used.
    static eng::Vec2 getLocation(const std::string& name, const std::string& second);

    // Where the usable area's lower-left corner lies in the visible area.
    eng::Vec2 getOffset() const { return offset; }

    // Measures again from the engine's visible size now. Only for tests that
    // try several screens in one process; the game measures once.
    static void remeasure();

private:
    ViewPoint() = default;
    void measure();

    eng::Size size;
    eng::Vec2 offset{0, 0};
    eng::PlistDict layoutMap;
};
