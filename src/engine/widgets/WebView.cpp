/*
 * Draws a bordered panel with a note and an address, and passes the address to openURL when a load
 * or a change to visible calls for it. Both loadURL and setVisible lead to open(), with loaded_
 * recording that there is something to open. Text and size changes go through layoutPanel, which
 * rebuilds the panel's triangles in node space and places the two labels. draw() then transforms
 * and fades a copy of those triangles each time it is called.
 */
#include "engine/widgets/WebView.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/OpenURL.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace eng {
namespace {

constexpr float kMargin = 16;       // panel inset from the view's edges
constexpr float kRadius = 28;       // corner radius
constexpr float kBorder = 4;        // brown rim
constexpr float kPadding = 36;      // text inset from the panel's edges
constexpr float kAddressSize = 30;  // points
constexpr float kNoteSize = 26;
constexpr int kCornerSegments = 10;

const char* const kOpenedNote = "ブラウザでページを開きます";
const char* const kRefusedNote = "このアドレスは開けません";

// A rounded rectangle as a fan of triangles around its middle.
void addRoundedRect(Rect r, float radius, Color4B colour, std::vector<Vertex>& vertices,
                    std::vector<uint16_t>& indices) {
    // A radius larger than half a side would make the corners overlap: a panel 40 wide and 100
    // high gets 20 in place of 28.
    radius = std::max(0.0f, std::min({radius, r.size.width * 0.5f, r.size.height * 0.5f}));
    // Indices count from the vertices already present, so several rectangles can share one pair of
    // buffers. They are 16 bits wide, which limits the total vertex count.
    auto centre = static_cast<uint16_t>(vertices.size());
    vertices.push_back(Vertex{r.midX(), r.midY(), colour, 0, 0});
    const Vec2 corners[4] = {{r.maxX() - radius, r.maxY() - radius},
                             {r.minX() + radius, r.maxY() - radius},
                             {r.minX() + radius, r.minY() + radius},
                             {r.maxX() - radius, r.minY() + radius}};
    auto first = static_cast<uint16_t>(vertices.size());
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s <= kCornerSegments; ++s) {
            // Corner c sweeps the quarter turn that starts at c * 90 degrees, so the corner list
            // must stay in this counter-clockwise order from the upper right. Each corner gives 11
            // points, both ends included.
            float angle = (static_cast<float>(c) + static_cast<float>(s) / kCornerSegments) * 1.5707964f;
            vertices.push_back(
                Vertex{corners[c].x + radius * std::cos(angle), corners[c].y + radius * std::sin(angle), colour, 0, 0});
        }
    }
    auto last = static_cast<uint16_t>(vertices.size() - 1);
    for (uint16_t i = first; i < last; ++i) indices.insert(indices.end(), {centre, i, static_cast<uint16_t>(i + 1)});
    // Joins the last rim point to the first; without it a wedge would be missing on the right
    // side.
    indices.insert(indices.end(), {centre, last, first});
}

}  // namespace

Ptr<WebView> WebView::create() { return eng::create<WebView>(); }

bool WebView::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    note_ = Label::createWithSystemFont("", "", kNoteSize, {}, TextHAlignment::center);
    address_ = Label::createWithSystemFont("", "", kAddressSize, {}, TextHAlignment::center);
    for (const auto& label : {note_, address_}) {
        if (!label) return false;
        label->setColor(kTextColour);
        addChild(label);
    }
    layoutPanel();
    return true;
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
    loaded_ = true;
    address_->setString(url);
    note_->setString(isWebAddress(url) ? kOpenedNote : kRefusedNote);
    // New text can change the labels' heights, so they are placed again.
    layoutPanel();
    // While the view is hidden the address waits, and the next change to visible opens it.
    if (isVisible()) open();
}

void WebView::reload() {}

void WebView::setVisible(bool visible) {
    bool wasVisible = isVisible();
    Node::setVisible(visible);
    // Only the change from hidden to shown counts, so repeated setVisible(true) calls open
    // nothing. Since loaded_ is never cleared, hiding and showing again opens the page once more.
    if (visible && !wasVisible && loaded_) open();
}

void WebView::open() {
    // openURL refuses (and logs) anything but an http or https address.
    if (isWebAddress(url_)) ++openCount_;
    openURL(url_);
}

void WebView::setContentSize(Size size) {
    Node::setContentSize(size);
    layoutPanel();
}

void WebView::layoutPanel() {
    fill_.clear();
    indices_.clear();
    Size size = contentSize_;
    Rect panel(kMargin, kMargin, size.width - 2 * kMargin, size.height - 2 * kMargin);
    // A view too small for the rim leaves the buffers empty, and draw() then returns early.
    if (panel.size.width > 2 * kBorder && panel.size.height > 2 * kBorder) {
        addRoundedRect(panel, kRadius, kBorderColour, fill_, indices_);
        Rect inner(panel.minX() + kBorder, panel.minY() + kBorder, panel.size.width - 2 * kBorder,
                   panel.size.height - 2 * kBorder);
        // Painted over the first rectangle, leaving a rim 4 wide. The radius shrinks by the same
        // 4, from 28 to 24, so both arcs share a centre and the rim stays even round the corners.
        addRoundedRect(inner, kRadius - kBorder, kPanelColour, fill_, indices_);
    }
    // Until init has made the labels, a size change only rebuilds the panel.
    if (!address_) return;
    float textWidth = std::max(0.0f, panel.size.width - 2 * kPadding);
    // Widths are set before the heights are read below, because wrapping decides how tall the text
    // is.
    address_->setDimensions(textWidth, 0);
    note_->setDimensions(textWidth, 0);
    // The note above the middle, the address (wrapped) below it.
    float gap = 24;
    float block = note_->getContentSize().height + gap + address_->getContentSize().height;
    // Centres the two labels as one block. In a view 300 high with labels of 30 and 60, the block
    // is 114 and top is 207; the note ends at 177 and the address runs from 153 to 93.
    float top = size.height * 0.5f + block * 0.5f;
    note_->setAnchorPoint({0.5f, 1});
    note_->setPosition(size.width * 0.5f, top);
    address_->setAnchorPoint({0.5f, 1});
    address_->setPosition(size.width * 0.5f, top - note_->getContentSize().height - gap);
}

void WebView::draw(Renderer& renderer, const Mat4& transform) {
    if (fill_.empty()) return;
    // Works on a copy, as transforming fill_ itself would add each frame's transform and fade to
    // the last. Keeping the copy as a member reuses its memory.
    scratch_ = fill_;
    float opacity = static_cast<float>(displayedOpacity_) / 255.0f;
    for (Vertex& v : scratch_) {
        Vec2 p = transformPoint(transform, {v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        // Premultiplied: every channel scales with the opacity.
        v.colour = Color4B(static_cast<uint8_t>(std::lround(v.colour.r * opacity)),
                           static_cast<uint8_t>(std::lround(v.colour.g * opacity)),
                           static_cast<uint8_t>(std::lround(v.colour.b * opacity)),
                           static_cast<uint8_t>(std::lround(v.colour.a * opacity)));
    }
    renderer.drawTriangles(nullptr, blend::premultiplied, scratch_.data(), static_cast<int>(scratch_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace eng
