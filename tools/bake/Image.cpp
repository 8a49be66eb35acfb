/*
 * Works on premultiplied pixels in memory: finds the visible part, copies, blends and hashes, and
 * moves pictures between memory, Cairo surfaces and PNG files. Copying and drawing skip pixels
 * that fall outside either picture, so positions may lie partly off the edge. Reading goes through
 * Cairo and keeps the pixels premultiplied; writing undoes that before rows go to libpng. The
 * libpng helper reports failure by its return value, which the writer turns into an exception.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace bake {

namespace {
// Straight RGBA rows into an open file; false when the PNG library fails.
bool writeRgbaPng(FILE* file, const uint8_t* rgba, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must come before the writing calls, since libpng leaves a failed call by longjmp. `png` and
    // `info` do not change afterwards, so the cleanup can still use them.
    if (setjmp(png_jmpbuf(png)) != 0) {  // the library's errors come back here
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Drawn pictures are runs of flat colour that compress as well unfiltered,
    // and unfiltered rows decode in about two thirds of the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

Box Image::opaqueBox() const {
    // Starts inside out, so the first visible pixel sets all four sides: a lone pixel at (3, 5)
    // gives {3, 5, 1, 1}. If maxX is still -1 at the end, none was found.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            if (alpha(row[x]) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {0, 0, 1, 1};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Image::crop(const Box& b) const {
    // Starts transparent and has the size of `b`, so parts of the box outside this picture stay
    // transparent.
    Image out(b.w, b.h);
    for (int y = 0; y < b.h; ++y) {
        int sy = b.y + y;
        if (sy < 0 || sy >= height) continue;
        for (int x = 0; x < b.w; ++x) {
            int sx = b.x + x;
            if (sx >= 0 && sx < width) out.at(x, y) = at(sx, sy);
        }
    }
    return out;
}

void Image::blitExtruded(const Image& src, int x, int y, int extrude) {
    for (int dy = -extrude; dy < src.height + extrude; ++dy) {
        int ty = y + dy;
        if (ty < 0 || ty >= height) continue;
        // Clamping repeats the edge: for a height of 3 and an extrude of 2, dy runs from -2 to 4
        // and reads rows 0, 0, 0, 1, 2, 2, 2. `src` needs at least one pixel, or the upper bound
        // falls below 0.
        int sy = std::clamp(dy, 0, src.height - 1);
        for (int dx = -extrude; dx < src.width + extrude; ++dx) {
            int tx = x + dx;
            if (tx < 0 || tx >= width) continue;
            at(tx, ty) = src.at(std::clamp(dx, 0, src.width - 1), sy);
        }
    }
}

void Image::drawOver(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= width) continue;
            uint32_t s = src.at(sx, sy);
            uint32_t a = alpha(s);
            if (a == 0) continue;
            uint32_t d = at(tx, ty);
            uint32_t out = 0;
            for (int c = 0; c < 32; c += 8) {
                uint32_t sc = (s >> c) & 0xff, dc = (d >> c) & 0xff;
                // The source is already multiplied by its alpha, so only the target is scaled; 127
                // rounds the division. With alpha 128, 128 over 255 gives 128 + 127 = 255.
                uint32_t v = sc + (dc * (255 - a) + 127) / 255;
                out |= std::min<uint32_t>(v, 255) << c;
            }
            at(tx, ty) = out;
        }
    }
}

uint64_t Image::contentHash() const {
    Hasher h;
    // The size is part of the hash, so blank pictures of 2 by 3 and 3 by 2 feed it different data.
    h.add(static_cast<uint64_t>(width)).add(static_cast<uint64_t>(height));
    h.add(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(uint32_t)));
    return h.value();
}

cairo_surface_t* Image::surface() {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                               width, height, width * 4);
}

Image Image::fromSurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Image out(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(out.width) * 4);
    return out;
}

Image Image::readPng(const fs::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw BakeError(path.string(), "not a readable PNG");
    }
    // A PNG may load in another Cairo format, such as RGB24 when it has no alpha. Painting it into
    // ARGB32 gives the four-byte pixels that fromSurface copies.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                       cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    Image out = fromSurface(argb);
    cairo_surface_destroy(argb);
    cairo_surface_destroy(s);
    return out;
}

void Image::writePng(const fs::path& path) const {
    fs::create_directories(path.parent_path());
    // Written under a temporary name and renamed last, so a failed write throws before it replaces
    // an earlier picture.
    fs::path tmp = path;
    tmp += ".tmp";
    // Straight RGBA rows, as Cairo would write them.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        const uint32_t a = p >> 24;
        uint8_t* out = &rgba[i * 4];
        // Undoes the premultiplication with rounding: a channel of 64 at alpha 128 becomes (16320
        // + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
        auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a); };
        out[0] = straight((p >> 16) & 0xff);
        out[1] = straight((p >> 8) & 0xff);
        out[2] = straight(p & 0xff);
        out[3] = static_cast<uint8_t>(a);
    }
    FILE* file = std::fopen(tmp.c_str(), "wb");
    if (!file) throw BakeError(path.string(), "cannot be written");
    const bool written = writeRgbaPng(file, rgba.data(), width, height);
    // Closing flushes buffered bytes and can fail itself. It comes first in the test so that the
    // file is closed even when libpng failed.
    if (std::fclose(file) != 0 || !written) throw BakeError(path.string(), "cannot be written");
    fs::rename(tmp, path);
}

}  // namespace bake
