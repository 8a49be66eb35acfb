// One card of the desktop host: a dimmed screen with a cream window holding
// a title, a text and pill buttons, in the game's look. It takes every touch
// while it is up, so nothing under it is touched; a button's answer runs once,
// when the finger is lifted on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/LayerColor.h"

namespace eng {
class Label;
class Menu;
class MenuItem;
}  // namespace eng

class HostCard : public eng::LayerColor {
public:
    // The windows in the host's sheet: "small" for a line or two and one row
    // of buttons, "tall" for longer texts and two rows.
    enum class Window { small, tall };
    struct Button {
        std::string id;  // the picture: host_btn_<id>_up.png
        std::function<void()> pressed;
    };

    static constexpr const char* kSheet = "host.plist";
    static constexpr const char* kFont = "MTLmr3m.ttf";

    static eng::Ptr<HostCard> create(Window window, const std::string& title, const std::string& text,
                                     std::vector<Button> buttons);
    bool initCard(Window window, const std::string& title, const std::string& text, std::vector<Button> buttons);

    void setText(const std::string& text);
    const std::string& getTitle() const;
    const std::string& getText() const;
    // The ids of the buttons, in the order given.
    std::vector<std::string> buttonIds() const;
    // The centre of a button in world points ((-1, -1) when there is none).
    eng::Vec2 buttonCentre(const std::string& id) const;
    // True once a button has been pressed; later presses do nothing.
    bool isAnswered() const { return answered_; }

private:
    eng::Ptr<eng::Label> title_, text_;
    eng::Ptr<eng::Menu> menu_;
    std::vector<std::pair<std::string, eng::MenuItem*>> items_;
    bool answered_ = false;
};
