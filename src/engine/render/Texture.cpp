/*
 * Turns picture files or raw pixels into GL textures in two stages. The create functions check the
 * size, decode, premultiply the alpha and measure which cells are clear, all without GL calls. The
 * pixels then wait in memory, either in the decoded surface or in a byte vector, until glName is
 * first called; it uploads them and lets them go. Coverage must therefore be measured at creation,
 * while the pixels are still at hand. The side limit is shared by all textures and is atomic.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Turns straight alpha into premultiplied alpha in place; true when every
// pixel is opaque.
bool premultiply(uint8_t* p, size_t pixelCount) {
    bool opaque = true;
    for (size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        // Opaque pixels need no change; a single other one makes the result false.
        if (a == 255) continue;
        opaque = false;
        // Adding 127 rounds to the nearest value: 101 at alpha 128 gives 13055 / 255 = 51.
        p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
    }
    return opaque;
}

std::atomic<int> largest{Texture::kLargestSide};

uint32_t bigEndian(const uint8_t* p, int bytes) {
    // The bytes 0x01 0x02 give 258. At most four bytes fit the result.
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// Smaller pictures are drawn whole: cutting them would save little.
constexpr int kCoverageFrom = 256 * 256;

bool allOpaque(const uint8_t* p, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i)
        if (p[i * 4 + 3] != 255) return false;
    return true;
}
}  // namespace

// Takes the highest alpha of each row per column of cells, then merges it into the rows of cells
// the pixel row touches. A cell is clear only if that maximum is zero. Missing pixels or an empty
// size give back the default coverage.
Coverage Coverage::measure(const uint8_t* rgba, int width, int height) {
    Coverage cover;
    if (!rgba || width <= 0 || height <= 0) return cover;
    // Rounds up, so a width of two cells plus one pixel gives three columns, the last one partly
    // filled.
    cover.columns = (width + kCell - 1) / kCell;
    cover.rows = (height + kCell - 1) / kCell;
    // The most alpha in each cell and the ring of pixels around it, which
    // linear filtering blends into the cell's edge.
    std::vector<uint8_t> most(static_cast<size_t>(cover.columns) * cover.rows, 0), rowMost(cover.columns);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
        for (int c = 0; c < cover.columns; ++c) {
            // One pixel more on each side takes in the ring, held inside the picture.
            const int x0 = std::max(0, c * kCell - 1), x1 = std::min(width, (c + 1) * kCell + 1);
            uint8_t hi = 0;
            for (int x = x0; x < x1; ++x) hi = std::max(hi, row[static_cast<size_t>(x) * 4 + 3]);
            rowMost[c] = hi;
        }
        // The row lies in its own cell and, on a cell's edge, in the ring of the next one.
        const int r = y / kCell;
        // Pixel row kCell opens cell row 1 and is also the ring below cell row 0; pixel row kCell
        // - 1 closes cell row 0 and is the ring above cell row 1.
        const int first = (y % kCell == 0 && r > 0) ? r - 1 : r;
        const int last = (y % kCell == kCell - 1 && r + 1 < cover.rows) ? r + 1 : r;
        for (int cell = first; cell <= last; ++cell)
            for (int c = 0; c < cover.columns; ++c) {
                uint8_t& m = most[static_cast<size_t>(cell) * cover.columns + c];
                m = std::max(m, rowMost[c]);
            }
    }
    cover.clear.resize(most.size());
    for (size_t i = 0; i < most.size(); ++i) cover.clear[i] = most[i] == 0 ? 1 : 0;
    return cover;
}

void Texture::measureCoverage() {
    // An opaque picture has no clear cells to find. A 256x256 picture is measured, a 255x256 one
    // is not.
    if (opaque_ || static_cast<long>(width_) * height_ < kCoverageFrom) return;
    coverage_ = Coverage::measure(pixelData(), width_, height_);
}

Texture::~Texture() {
    // Without a current context the name belongs to a context that is gone.
    if (name_ != 0 && SDL_GL_GetCurrentContext() != nullptr) glDeleteTextures(1, &name_);
}

void Texture::SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

// Null once glName has uploaded the pixels, since both stores are then empty.
const uint8_t* Texture::pixelData() const {
    if (surface_) return static_cast<const uint8_t*>(surface_->pixels);
    return pixels_.empty() ? nullptr : pixels_.data();
}

int Texture::largestSide() { return largest.load(); }

void Texture::limitSideTo(int glMaximum) {
    // The limit can only go down, and zero or negative values are ignored.
    if (glMaximum > 0 && glMaximum < largest.load()) largest = glMaximum;
}

// Reads the size from the file header alone, so a huge picture can be refused before memory is
// spent on decoding it. Only PNG and JPEG are recognised; other files, and those cut short, give
// no value.
std::optional<std::pair<int, int>> Texture::declaredSize(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    uint8_t head[24];
    if (!in.read(reinterpret_cast<char*>(head), 2)) return std::nullopt;
    if (head[0] == 0x89 && head[1] == 'P') {
        // The signature, then the first chunk, which is always IHDR.
        static constexpr uint8_t kPng[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        // Two bytes are already read, so 22 more fill the 24: signature, chunk length, chunk type,
        // then width at 16 and height at 20.
        if (!in.read(reinterpret_cast<char*>(head) + 2, 22) || !std::equal(kPng, kPng + 16, head)) return std::nullopt;
        const uint32_t w = bigEndian(head + 16, 4), h = bigEndian(head + 20, 4);
        // Held at INT_MAX, because a larger unsigned value could turn negative as an int.
        return std::pair{static_cast<int>(std::min<uint32_t>(w, INT_MAX)),
                         static_cast<int>(std::min<uint32_t>(h, INT_MAX))};
    }
    if (head[0] != 0xff || head[1] != 0xd8) return std::nullopt;
    // JPEG segments up to the first frame header, which holds the size.
    for (;;) {
        // A marker is 0xff, which may be repeated as fill, followed by a code byte. Anything else
        // here means the segments are out of step.
        int byte = in.get();
        if (byte != 0xff) return std::nullopt;
        while (byte == 0xff) byte = in.get();
        if (byte == EOF) return std::nullopt;
        const int marker = byte;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (!in.read(reinterpret_cast<char*>(head), 2)) return std::nullopt;
        const uint32_t length = bigEndian(head, 2);
        // The length counts its own two bytes, so a smaller value is invalid and would wrap in the
        // subtraction below.
        if (length < 2) return std::nullopt;
        // Codes 0xc0 to 0xcf are frame headers, apart from 0xc4 (Huffman tables), 0xc8 (reserved)
        // and 0xcc (arithmetic coding settings).
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (!in.read(reinterpret_cast<char*>(head), 5)) return std::nullopt;
            // The five bytes are precision, height and width, so the width comes last in the file
            // but first in the pair: 08 01 e0 02 80 gives 640 by 480.
            return std::pair{static_cast<int>(bigEndian(head + 3, 2)), static_cast<int>(bigEndian(head + 1, 2))};
        }
        if (!in.seekg(length - 2, std::ios::cur)) return std::nullopt;
    }
}

Ptr<Texture> Texture::createFromFile(const std::string& fullPath) {
    std::optional<std::pair<int, int>> size = declaredSize(fullPath);
    if (!size) return nullptr;
    const int side = largestSide();
    // Empty sizes are refused here along with those over the limit, before the decoder runs.
    if (size->first <= 0 || size->second <= 0 || size->first > side || size->second > side) {
        log(LogLevel::error, "render",
            "picture " + fullPath + " declares " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                " pixels, more than the renderer takes (" + std::to_string(side) + " a side); it is left out");
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        // The reason went into SDL's error text, kept per thread; SDL frees
        // it only for threads it made itself, so a decoding worker that ends
        // would leave it behind.
        SDL_TLSCleanup();
        return nullptr;
    }
    // Pictures with alpha usually decode as bytes R, G, B, A already; only
    // the others pay for a conversion.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        // Released before the check, so the first surface is freed whether or not the conversion
        // worked.
        SDL_FreeSurface(loaded);
        if (!rgba) return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->path_ = fullPath;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    // If the rows are packed without padding and the surface needs no lock, the texture takes over
    // the surface and no pixels are copied. A picture 3 wide needs 12 bytes a row; with a pitch of
    // 16 it goes through the copy below.
    if (static_cast<size_t>(rgba->pitch) == rowBytes && !SDL_MUSTLOCK(rgba)) {
        // The texture owns the surface from here on, so this path must not free it.
        texture->surface_.reset(rgba);
        auto* pixels = static_cast<uint8_t*>(rgba->pixels);
        texture->opaque_ = premultiply(pixels, static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
        SDL_UnlockSurface(rgba);
        texture->measureCoverage();
        return texture;
    }
    texture->pixels_.reserve(rowBytes * static_cast<size_t>(rgba->h));
    // Copies row by row and leaves out the padding, as the upload expects packed rows.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        texture->pixels_.insert(texture->pixels_.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->opaque_ = premultiply(texture->pixels_.data(), texture->pixels_.size() / 4);
    texture->measureCoverage();
    return texture;
}

// Copies width * height * 4 bytes, so the caller keeps its buffer. Pixels already premultiplied
// are only checked for opacity; multiplying them twice would darken them.
Ptr<Texture> Texture::createFromPixels(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    size_t count = texture->pixels_.size() / 4;
    texture->opaque_ =
        premultiplied ? allOpaque(texture->pixels_.data(), count) : premultiply(texture->pixels_.data(), count);
    texture->measureCoverage();
    return texture;
}

void Texture::setAntiAlias(bool on) {
    if (linear_ == on) return;
    linear_ = on;
    // Only marked here; glName applies the filter when the texture is next used.
    filterDirty_ = true;
}

// Gives the GL name, uploading on the first call, so it needs a current context. It may leave this
// texture bound. Returns 0 when there is nothing to upload or the upload failed.
uint32_t Texture::glName() const {
    if (name_ != 0) {
        if (filterDirty_) {
            glBindTexture(GL_TEXTURE_2D, name_);
            GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            filterDirty_ = false;
        }
        return name_;
    }
    const uint8_t* pixels = pixelData();
    // A failed upload is remembered, so it is neither retried nor logged again on later calls.
    if (uploadFailed_ || !pixels) return 0;
    // Clears errors left by earlier calls, which the check after the upload would otherwise blame
    // on this picture.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL ES 2 without extensions samples textures with sides that are not powers of two only
    // when they clamp to the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    filterDirty_ = false;
    if (glGetError() != GL_NO_ERROR) {
        log(LogLevel::error, "render",
            "cannot upload a " + std::to_string(width_) + "x" + std::to_string(height_) + " picture " + path_);
        glDeleteTextures(1, &name_);
        // Back to zero, because any other value is taken above as an uploaded texture.
        name_ = 0;
        uploadFailed_ = true;
        return 0;
    }
    // GL has its own copy now. clear alone would keep the vector's memory, hence shrink_to_fit.
    surface_.reset();
    pixels_.clear();
    pixels_.shrink_to_fit();
    return name_;
}

}  // namespace eng
