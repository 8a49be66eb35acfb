/*
 * Lays out and draws text either from a bitmap font or from a system font. A change to the text or
 * its metrics runs layout, which breaks the lines and sets the content size. For a bitmap font
 * layout also places a box per glyph, and draw sends these as quads, page by page. For a system
 * font layout only marks the texture stale; it is rendered when next asked for and drawn as one
 * quad. System text is measured in pixels at the render scale and divided back to points, so a new
 * scale means a new layout.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/core/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/LineBreak.h"
#include "engine/text/SystemFont.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {
// One setting for all labels. Changing it touches no label directly: a system-font label notices
// the new scale when its texture is next asked for.
float& renderScaleSetting() {
    static float scale = 0;  // 0: follow the director
    return scale;
}
}  // namespace

void Label::setRenderScale(float scale) { renderScaleSetting() = scale; }

float Label::getRenderScale() {
    float scale = renderScaleSetting();
    if (scale > 0) return scale;
    scale = Director::getInstance()->getScaleInPixels();
    // The result is always above zero, since layout divides by it.
    return scale > 0 ? scale : 1.0f;
}

Ptr<Label> Label::createWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                                       float maxLineWidth) {
    return createWith<Label>([&](Label& l) { return l.initWithBitmapFont(fntFile, text, alignment, maxLineWidth); });
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<Label>(
        [&](Label& l) { return l.initWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment); });
}

bool Label::initWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                               float maxLineWidth) {
    if (!Node::init()) return false;
    bitmap_ = true;
    fntFile_ = fntFile;
    // A font that fails to load does not fail the label: it keeps its text and lines but has no
    // glyphs to draw.
    font_ = BitmapFont::get(fntFile);
    text_ = text;
    hAlign_ = alignment;
    // A zero dimension means the box takes its size from the text on that axis; negative input is
    // treated as zero.
    dimensions_ = {std::max(0.0f, maxLineWidth), 0};
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Layout reads the font, text, alignment and dimensions, so it has to come after they are all
    // set.
    layout();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                               TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    bitmap_ = false;
    text_ = text;
    fontName_ = fontName;
    // A size of zero or less becomes 12, whereas setSystemFontSize ignores such a value and keeps
    // the old size.
    fontSize_ = fontSize > 0 ? fontSize : 12;
    dimensions_ = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

std::vector<std::string> Label::getLines() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(utf8::encode(line));
    return out;
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    layout();
}

void Label::setDimensions(float width, float height) {
    Size d{std::max(0.0f, width), std::max(0.0f, height)};
    if (d == dimensions_) return;
    dimensions_ = d;
    layout();
}

void Label::setLineHeight(float height) {
    // Zero or less goes back to the font's own line height.
    lineHeight_ = std::max(0.0f, height);
    layout();
}

float Label::getLineHeight() const {
    if (lineHeight_ > 0) return lineHeight_;
    if (bitmap_) return font_ ? static_cast<float>(font_->getFile().lineHeight) : 0;
    // The face is picked in pixels and its skip divided back to points: size 12 at scale 2 uses a
    // 24 pixel face, and a skip of 30 pixels gives 15.
    float scale = getRenderScale();
    return static_cast<float>(SystemFont::lineSkip(SystemFont::face(fontName_, std::lround(fontSize_ * scale)))) /
           scale;
}

void Label::setSystemFontName(const std::string& name) {
    if (bitmap_ || name == fontName_) return;
    fontName_ = name;
    layout();
}

void Label::setSystemFontSize(float size) {
    if (bitmap_ || size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    layout();
}

// In a box 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned. A line
// wider than the box gets a negative start and hangs over the edge.
float Label::alignedX(float lineWidth, float boxWidth) const {
    switch (hAlign_) {
        case TextHAlignment::left: return 0;
        case TextHAlignment::center: return (boxWidth - lineWidth) * 0.5f;
        case TextHAlignment::right: return boxWidth - lineWidth;
    }
    return 0;
}

void Label::layout() {
    if (bitmap_)
        layoutBitmap();
    else
        layoutSystem();
}

void Label::layoutBitmap() {
    glyphs_.clear();
    std::u32string chars = utf8::decode(text_);
    if (!font_) {
        // Without a font there is nothing to measure, so no width limit is passed; the lines still
        // exist for getLines, and the size is just the requested dimensions.
        lines_ = breakLines(chars, 0, {});
        setContentSize({dimensions_.width, dimensions_.height});
        return;
    }
    const FntFile& file = font_->getFile();
    for (char32_t c : chars) {
        // Line-end characters are left out because a font need not have glyphs for them.
        if (c != U'\n' && c != U'\r' && !file.glyph(c)) reportMissing("glyph", fntFile_ + ":" + utf8::encode(c));
    }
    lines_ = breakLines(chars, dimensions_.width, [&](std::u32string_view s) { return font_->measure(s); });

    float lineHeight = getLineHeight();
    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines_) {
        widths.push_back(font_->measure(line));
        widest = std::max(widest, widths.back());
    }
    float boxW = dimensions_.width > 0 ? dimensions_.width : widest;
    float textH = lineHeight * static_cast<float>(lines_.size());
    float boxH = dimensions_.height > 0 ? dimensions_.height : textH;
    // Here y runs up from the bottom of the box, and top is the upper edge of the first line. With
    // a box of 100 and text of 40, top is 100 for top alignment, 70 for centre and 40 for bottom.
    float top = boxH;
    if (vAlign_ == TextVAlignment::center)
        top = boxH - (boxH - textH) * 0.5f;
    else if (vAlign_ == TextVAlignment::bottom)
        top = textH;

    for (size_t i = 0; i < lines_.size(); ++i) {
        float lineTop = top - lineHeight * static_cast<float>(i);
        float pen = alignedX(widths[i], boxW);
        char32_t previous = 0;
        for (char32_t c : lines_[i]) {
            const FntGlyph* g = file.glyph(c);
            if (!g) continue;
            // Kerning and skipped characters follow the same rules as BitmapFont::measure; if the
            // two differed, aligned lines would sit off their computed place.
            if (previous) pen += static_cast<float>(file.kerningBetween(previous, c));
            previous = c;
            // A glyph with an empty box, as a space may have, adds no quad but still moves the
            // pen.
            if (g->width > 0 && g->height > 0) {
                Glyph out;
                out.character = c;
                out.page = g->page;
                // The font's y offset runs down from the line top, so it is subtracted: line top
                // 40, offset 5 and height 20 give a box from 15 to 35.
                out.box = Rect(pen + static_cast<float>(g->xOffset),
                               lineTop - static_cast<float>(g->yOffset) - static_cast<float>(g->height),
                               static_cast<float>(g->width), static_cast<float>(g->height));
                const Ptr<Texture>& page = font_->getPage(g->page);
                // The loaded picture's real size is used, so the coordinates match the texture
                // even if the .fnt states another size; the stated size only serves when the page
                // is null.
                float pw = page ? static_cast<float>(page->getPixelsWide()) : static_cast<float>(file.scaleW);
                float ph = page ? static_cast<float>(page->getPixelsHigh()) : static_cast<float>(file.scaleH);
                out.u0 = static_cast<float>(g->x) / pw;
                out.v0 = static_cast<float>(g->y) / ph;
                out.u1 = static_cast<float>(g->x + g->width) / pw;
                out.v1 = static_cast<float>(g->y + g->height) / ph;
                glyphs_.push_back(out);
            }
            pen += static_cast<float>(g->xAdvance);
        }
    }
    setContentSize({boxW, boxH});
}

void Label::layoutSystem() {
    float scale = getRenderScale();
    SystemFontFace* face = SystemFont::face(fontName_, static_cast<int>(std::lround(fontSize_ * scale)));
    std::u32string chars = utf8::decode(text_);
    // Measuring at the pixel size and dividing by the scale keeps line breaks in step with the
    // text as it will be rendered.
    auto measure = [&](std::u32string_view s) { return static_cast<float>(SystemFont::lineWidth(face, s)) / scale; };
    lines_ = breakLines(chars, face ? dimensions_.width : 0, measure);
    float widest = 0;
    for (const auto& line : lines_) widest = std::max(widest, measure(line));
    float lineHeight = lineHeight_ > 0 ? lineHeight_ : static_cast<float>(SystemFont::lineSkip(face)) / scale;
    float textH = text_.empty() || !face ? 0 : lineHeight * static_cast<float>(lines_.size());
    // Rounded up so that fractions of a point do not cut off the text's edge; a dimension that was
    // set is used as it is.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : std::ceil(widest),
                    dimensions_.height > 0 ? dimensions_.height : std::ceil(textH)});
    // Rendering waits until the texture is needed, so several changes in a row cost one render.
    textureDirty_ = true;
}

void Label::renderSystemTexture(float scale) {
    // Flag and scale are recorded before the early return, so a label with nothing to show is not
    // tried again until its layout or the scale changes.
    textureDirty_ = false;
    renderedScale_ = scale;
    texture_ = nullptr;
    SystemFontFace* face = SystemFont::face(fontName_, static_cast<int>(std::lround(fontSize_ * scale)));
    int w = static_cast<int>(std::ceil(contentSize_.width * scale));
    int h = static_cast<int>(std::ceil(contentSize_.height * scale));
    if (!face || w <= 0 || h <= 0 || text_.empty()) return;

    int skip = lineHeight_ > 0 ? static_cast<int>(std::lround(lineHeight_ * scale)) : SystemFont::lineSkip(face);
    int textH = skip * static_cast<int>(lines_.size());
    // Pixel rows run down, unlike in layoutBitmap. With a height of 100 and text of 40, the first
    // line starts at row 0 for top, 30 for centre and 60 for bottom.
    int top = 0;
    if (vAlign_ == TextVAlignment::center)
        top = (h - textH) / 2;
    else if (vAlign_ == TextVAlignment::bottom)
        top = h - textH;

    // Four bytes per pixel, all zero, so whatever no glyph covers stays transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        int lw = SystemFont::lineWidth(face, lines_[i]);
        int x = 0;
        if (hAlign_ == TextHAlignment::center)
            x = (w - lw) / 2;
        else if (hAlign_ == TextHAlignment::right)
            x = w - lw;
        SystemFont::renderLine(face, lines_[i], x, top + skip * static_cast<int>(i), rgba, w, h);
    }
    texture_ = Texture::createFromPixels(rgba.data(), w, h, false);
}

const Ptr<Texture>& Label::getRenderedTexture() {
    float scale = getRenderScale();
    // The new layout marks the texture stale, so the next test renders it at the new scale. The
    // content size can change here.
    if (!bitmap_ && scale != renderedScale_) layoutSystem();  // metrics follow the pixel size
    if (!bitmap_ && textureDirty_) renderSystemTexture(scale);
    return texture_;
}

void Label::draw(Renderer& renderer, const Mat4& transform) {
    Color3B tint = displayedColor_;
    uint8_t opacity = displayedOpacity_;
    if (bitmap_) {
        if (!font_ || glyphs_.empty()) return;
        Color4B colour = premultipliedColour(tint, opacity);
        // A draw call takes one texture, so glyphs are gathered by page and drawn page by page,
        // not strictly in text order.
        for (int page = 0; page < font_->getPageCount(); ++page) {
            const Ptr<Texture>& texture = font_->getPage(page);
            if (!texture) continue;
            // Clearing keeps the vector's memory for the next page and the next frame.
            scratch_.clear();
            for (const Glyph& g : glyphs_) {
                if (g.page != page) continue;
                // Corners go bottom left, bottom right, top left, top right. The us and vs arrays
                // must keep this order, and bottom corners take v1 because picture rows run down
                // while y runs up.
                Vec2 corners[4] = {{g.box.minX(), g.box.minY()},
                                   {g.box.maxX(), g.box.minY()},
                                   {g.box.minX(), g.box.maxY()},
                                   {g.box.maxX(), g.box.maxY()}};
                float us[4] = {g.u0, g.u1, g.u0, g.u1};
                float vs[4] = {g.v1, g.v1, g.v0, g.v0};
                for (int k = 0; k < 4; ++k) {
                    Vec2 p = transformPoint(transform, corners[k]);
                    scratch_.push_back(Vertex{p.x, p.y, colour, us[k], vs[k]});
                }
            }
            if (!scratch_.empty())
                renderer.drawQuads(texture.get(), blend::premultiplied, scratch_.data(),
                                   static_cast<int>(scratch_.size() / 4));
        }
        return;
    }
    // Has to come before contentSize_ is read below, since it may lay the label out again.
    const Ptr<Texture>& texture = getRenderedTexture();
    if (!texture) return;
    // The texture is rendered without a colour, so the text colour is mixed in here. 255 leaves
    // the other factor unchanged, and 128 with 128 gives 64; the product is an int, so it does not
    // overflow a byte.
    Color3B mixed{static_cast<uint8_t>(tint.r * textColour_.r / 255),
                  static_cast<uint8_t>(tint.g * textColour_.g / 255),
                  static_cast<uint8_t>(tint.b * textColour_.b / 255)};
    Color4B colour = premultipliedColour(mixed, static_cast<uint8_t>(opacity * textColour_.a / 255));
    float w = contentSize_.width, h = contentSize_.height;
    Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    float us[4] = {0, 1, 0, 1};
    float vs[4] = {1, 1, 0, 0};
    Vertex quad[4];
    for (int k = 0; k < 4; ++k) {
        Vec2 p = transformPoint(transform, corners[k]);
        quad[k] = Vertex{p.x, p.y, colour, us[k], vs[k]};
    }
    renderer.drawQuads(texture.get(), blend::premultiplied, quad, 1);
}

}  // namespace eng
