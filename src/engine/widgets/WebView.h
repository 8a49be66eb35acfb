// A page inside the game's rectangle. Pages are not rendered here: the view
// shows the address on a rounded cream panel and hands it to the system's
// browser, once per opening. An opening is a loadURL while the view is shown,
// or showing the view (setVisible(true)) after a load while it was hidden;
// reload and later frames open nothing. Addresses go out through the
// platform's openURL; only http and https addresses are opened, any other is
// shown with a note and refused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

namespace eng {

class Label;

class WebView : public Node {
public:
    static constexpr Color4B kPanelColour{255, 248, 228, 255};
    static constexpr Color4B kBorderColour{139, 94, 60, 255};
    static constexpr Color3B kTextColour{110, 72, 40};

    static Ptr<WebView> create();
    bool init() override;

    void loadURL(const std::string& url);
    // Shows the same address again; not an opening.
    void reload();
    const std::string& getURL() const { return url_; }
    // How many times this view has handed its address to the browser.
    int getOpenCount() const { return openCount_; }

    void setVisible(bool visible) override;
    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

    Label* getAddressLabel() const { return address_.get(); }
    Label* getNoteLabel() const { return note_.get(); }

private:
    void open();
    void layoutPanel();

    std::string url_;
    bool loaded_ = false;
    int openCount_ = 0;
    Ptr<Label> note_;
    Ptr<Label> address_;
    std::vector<Vertex> fill_;  // triangles of the panel in node space
    std::vector<uint16_t> indices_;
    std::vector<Vertex> scratch_;
};

}  // namespace eng
