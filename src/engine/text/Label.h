// A line or block of text in the scene graph, in one of two kinds:
//  - bitmap font: glyphs of a .fnt page picture, one quad each, drawn in one
//    batch per page; the size is in the font's pixels (one pixel one point);
//  - system font: a TrueType face rendered once into a texture (again after
//    every change) at the pixel density of the screen, so that it stays sharp
//    when the design area is scaled up.
// Both wrap to a width (Japanese at any character under the line-start rules,
// English at spaces), break at newlines and align lines left, centre or right.
// The text is drawn in white tinted by the node's colour (and, for the system
// font, the text colour); opacity and colour cascade to children.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class BitmapFont;
struct SystemFontFace;

enum class TextHAlignment { left, center, right };
enum class TextVAlignment { top, center, bottom };

class Label : public Node {
public:
    // A bitmap-font label. maxLineWidth 0 means no wrapping. A missing font
    // is reported and gives an empty label.
    static Ptr<Label> createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                           TextHAlignment alignment = TextHAlignment::left, float maxLineWidth = 0);
    // A system-font label of `fontSize` points. fontName: a font file found
    // through the search paths, or any other name (say "" or "Arial") for the
    // default face. dimensions: the box the text is laid out in; a width of 0
    // means no wrapping and a height of 0 fits the text.
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                           Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::left,
                                           TextVAlignment vAlignment = TextVAlignment::top);

    bool initWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                            float maxLineWidth);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment);

    bool isBitmapFont() const { return bitmap_; }

    // UTF-8 text; "\n" starts a new line.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    // The lines as laid out, after wrapping.
    std::vector<std::string> getLines() const;

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The layout box: width 0 = no wrapping, height 0 = as tall as the text.
    void setDimensions(float width, float height);
    void setDimensions(Size size) { setDimensions(size.width, size.height); }
    Size getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    float getMaxLineWidth() const { return dimensions_.width; }

    // Distance between baselines in points; 0 restores the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    // System font only: the face and its size in points.
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    // The text colour, multiplied with the node's displayed colour and opacity.
    void setTextColor(Color4B colour) { textColour_ = colour; }
    Color4B getTextColor() const { return textColour_; }

    // Bitmap font only: the font, or null when it is missing.
    const Ptr<BitmapFont>& getBitmapFont() const { return font_; }

    // One glyph as laid out, in the label's own space (bitmap font only).
    struct Glyph {
        char32_t character = 0;
        Rect box;  // points, y up
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // top-left and bottom-right texture coordinates
    };
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
    // The rendered picture (system font only; built on demand), and the
    // number of pixels per point it was rendered at.
    const Ptr<Texture>& getRenderedTexture();
    float getRenderedScale() const { return renderedScale_; }

    void draw(Renderer& renderer, const Mat4& transform) override;

    // The pixels per point that system-font labels render at; by default the
    // director's content scale. Labels render again when it changes.
    static void setRenderScale(float scale);
    static float getRenderScale();

private:
    void layout();
    void layoutBitmap();
    void layoutSystem();
    void renderSystemTexture(float scale);
    float alignedX(float lineWidth, float boxWidth) const;

    bool bitmap_ = true;
    std::string text_;
    std::vector<std::u32string> lines_;
    TextHAlignment hAlign_ = TextHAlignment::left;
    TextVAlignment vAlign_ = TextVAlignment::top;
    Size dimensions_;
    float lineHeight_ = 0;  // 0: the font's own

    // bitmap font
    std::string fntFile_;
    Ptr<BitmapFont> font_;
    std::vector<Glyph> glyphs_;
    std::vector<Vertex> scratch_;

    // system font
    std::string fontName_;
    float fontSize_ = 12;
    Color4B textColour_{255, 255, 255, 255};
    Ptr<Texture> texture_;
    float renderedScale_ = 0;
    bool textureDirty_ = true;
};

}  // namespace eng
