// A picture in GPU memory, always with premultiplied alpha. Pixels are kept on
// the CPU side until the first draw uploads them, so pictures can be loaded
// and measured without a GL context (tests, tools).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

struct SDL_Surface;

namespace eng {

// A large picture cut into square cells, each marked clear when it and the
// ring of pixels around it that filtering reads are wholly transparent: a
// sprite leaves such cells out, and a software rasterizer is spared the
// blending of nothing over much of the screen.
struct Coverage {
    static constexpr int kCell = 32;  // pixels
    int columns = 0, rows = 0;
    std::vector<uint8_t> clear;  // row by row, top row first; 1 for a clear cell

    bool isClear(int column, int row) const { return clear[static_cast<size_t>(row) * columns + column] != 0; }
    // Measures straight or premultiplied RGBA rows, top row first.
    static Coverage measure(const uint8_t* rgba, int width, int height);
};

class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG or JPEG with straight alpha; the colours are premultiplied here.
    // Null when the file cannot be read or decoded, or when its header
    // declares a picture wider or higher than largestSide() (said in the log
    // before any pixel is decoded); the caller reports it as missing.
    static Ptr<Texture> createFromFile(const std::string& fullPath);

    // The widest and highest picture the renderer takes: a fixed limit,
    // lowered to the GL maximum once a renderer has read it.
    static constexpr int kLargestSide = 4096;
    static int largestSide();
    static void limitSideTo(int glMaximum);
    // Width and height as the file's header declares them; none when the
    // file is not a PNG or JPEG or its header is cut short.
    static std::optional<std::pair<int, int>> declaredSize(const std::string& fullPath);
    // RGBA rows, top row first.
    static Ptr<Texture> createFromPixels(const uint8_t* rgba, int width, int height, bool premultiplied);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One pixel is one point.
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The file it came from, or "" for pictures made from pixels.
    const std::string& getPath() const { return path_; }
    // True when every pixel is fully opaque; the renderer then skips blending.
    bool isOpaque() const { return opaque_; }

    // Where a large picture is clear; null for small or wholly opaque pictures.
    const Coverage* coverage() const { return coverage_.clear.empty() ? nullptr : &coverage_; }

    // Linear filtering (the default) or nearest.
    void setAntiAlias(bool on);

    // The GL texture name, uploading the pixels on first use (needs a current
    // GL context). 0 when the upload failed.
    uint32_t glName() const;

private:
    int width_ = 0, height_ = 0;
    std::string path_;
    bool opaque_ = false;
    Coverage coverage_;
    void measureCoverage();
    bool linear_ = true;
    mutable bool filterDirty_ = false;
    // The pixels until uploaded: a decoded picture keeps the decoder's own
    // rows when they are packed, so a large picture is held once, not twice.
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    mutable std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    mutable std::vector<uint8_t> pixels_;
    const uint8_t* pixelData() const;
    mutable uint32_t name_ = 0;
    mutable bool uploadFailed_ = false;
};

}  // namespace eng
