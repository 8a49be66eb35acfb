// A picture in memory, in Cairo's premultiplied ARGB32 layout, with the
// operations that sheets need: trimming, extruded copies and PNG files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common.h"

namespace bake {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // row-major, premultiplied ARGB as Cairo keeps it

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    static uint8_t alpha(uint32_t p) { return static_cast<uint8_t>(p >> 24); }

    // The smallest box holding every pixel that is not fully transparent; a
    // blank picture gives a 1 by 1 box at its top-left corner.
    Box opaqueBox() const;
    Image crop(const Box& b) const;
    // Copies `src` to (x, y) and repeats its outermost pixels `extrude` times
    // outwards on every side, so that filtering at the frame's edge samples
    // the frame itself and not its neighbour.
    void blitExtruded(const Image& src, int x, int y, int extrude);
    // Draws `src` over this picture (premultiplied "over").
    void drawOver(const Image& src, int x, int y);
    uint64_t contentHash() const;

    // A Cairo surface that shares this picture's pixels; the caller destroys it.
    cairo_surface_t* surface();
    static Image fromSurface(cairo_surface_t* s);
    static Image readPng(const fs::path& path);
    // Straight-alpha RGBA PNG.
    void writePng(const fs::path& path) const;
};

}  // namespace bake
