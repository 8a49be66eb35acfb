/*
 * Keeps one instance, made on first use, that holds the usable area's size, its offset in the
 * visible area and the entries of the layout file. measure fills all three, the anchor functions
 * add size and offset up into positions, and getLocation picks an anchor by the name in an entry.
 * Positions are returned as plain values, so those handed out before remeasure keep the old
 * measurements.
 */
#include "ui/ViewPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using eng::Size;
using eng::Vec2;

namespace {
ViewPoint* g_instance = nullptr;
}

ViewPoint* ViewPoint::getInstance() {
    if (!g_instance) {
        g_instance = new ViewPoint();
        g_instance->measure();
    }
    return g_instance;
}

// If this is the first use, getInstance has just measured too; measure resets its fields first, so
// running it twice does no harm.
void ViewPoint::remeasure() { getInstance()->measure(); }

void ViewPoint::measure() {
    size = {};
    offset = {0, 0};
    layoutMap.clear();
    const Size visible = eng::Director::getInstance()->getVisibleSize();
    // Half the surplus, cut to whole points: a width of 852 gives (852 - 640) / 2 = 106, and 641
    // gives 0.5, cut to 0. A side no longer than the design gets 0, so the usable area then starts
    // at the edge of the visible one.
    offset.x = visible.width > kDesignWidth ? std::trunc((visible.width - kDesignWidth) / 2) : 0.0f;
    offset.y = visible.height > kDesignHeight ? std::trunc((visible.height - kDesignHeight) / 2) : 0.0f;
    // When no dictionary comes back the map stays empty, as cleared above, and getLocation answers
    // (0, 0) for every name.
    if (auto dict = eng::FileUtils::instance().getDictFromFile("layout.plist")) layoutMap = std::move(*dict);
    size = {std::min(std::trunc(visible.width), kDesignWidth), std::min(std::trunc(visible.height), kDesignHeight)};
    char line[80];
    std::snprintf(line, sizeof line, "visibleSize = %f,%f", size.width, size.height);
    eng::log(eng::LogLevel::debug, "ViewPoint", line);
}

// y grows upwards, so the top edge is offset plus height. With 852 by 1136 visible, top(0, -50) is
// (106 + 320, 0 + 1136 - 50) = (426, 1086).
Vec2 ViewPoint::top(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + v->size.width / 2 + dx, v->offset.y + v->size.height + dy};
}
Vec2 ViewPoint::center(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + v->size.width / 2 + dx, v->offset.y + v->size.height / 2 + dy};
}
Vec2 ViewPoint::bottom(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + v->size.width / 2 + dx, v->offset.y + dy};
}
Vec2 ViewPoint::left(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + dx, v->offset.y + v->size.height / 2 + dy};
}
Vec2 ViewPoint::right(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + v->size.width + dx, v->offset.y + v->size.height / 2 + dy};
}
Vec2 ViewPoint::topLeft(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + dx, v->offset.y + v->size.height + dy};
}
Vec2 ViewPoint::bottomLeft(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + dx, v->offset.y + dy};
}
Vec2 ViewPoint::topRight(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + v->size.width + dx, v->offset.y + v->size.height + dy};
}
Vec2 ViewPoint::bottomRight(float dx, float dy) {
    const ViewPoint* v = getInstance();
    return {v->offset.x + v->size.width + dx, v->offset.y + dy};
}

Size ViewPoint::getVisibleSize() { return getInstance()->size; }

Vec2 ViewPoint::getLocation(const std::string& name, const std::string& /*second*/) {
    const ViewPoint* v = getInstance();
    auto entry = v->layoutMap.find(name);
    // This (0, 0) is the corner of the visible area, without the offset, so on a wide screen it
    // differs from bottomLeft(0, 0).
    if (entry == v->layoutMap.end() || !entry->second.asDict()) return {0, 0};
    const eng::PlistDict& d = *entry->second.asDict();
    auto text = [&](const char* key) -> std::string {
        auto it = d.find(key);
        return it != d.end() && it->second.asString() ? *it->second.asString() : std::string();
    };
    // A missing key, or a value that yields no integer, counts as 0 and leaves the position on the
    // anchor itself in that direction.
    auto number = [&](const char* key) -> float {
        auto it = d.find(key);
        return it != d.end() ? static_cast<float>(it->second.asInt().value_or(0)) : 0.0f;
    };
    const std::string point = text("point");
    const float x = number("x"), y = number("y");
    if (point == "topLeft") return topLeft(x, y);
    if (point == "top") return top(x, y);
    if (point == "topRight") return topRight(x, y);
    if (point == "left") return left(x, y);
    if (point == "center") return center(x, y);
    if (point == "right") return right(x, y);
    if (point == "bottomLeft") return bottomLeft(x, y);
    if (point == "bottom") return bottom(x, y);
    if (point == "bottomRight") return bottomRight(x, y);
    return {0, 0};
}
