// Menus: a node that owns a set of items and takes touches for them through
// one listener. A touch is claimed (and swallowed) only when it goes down on
// an enabled item that is shown, with every node above it shown too; the item
// looks selected while the finger stays on it, and its callback runs when the
// finger is lifted there. Items are made from images (normal, selected,
// disabled) or from a label.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace eng {

class Label;
class MenuItem;

using MenuCallback = std::function<void(MenuItem* sender)>;

// The base item: an area of its content size that can be pressed. Anchor in
// the middle.
class MenuItem : public Node {
public:
    static Ptr<MenuItem> create(MenuCallback callback = {});
    bool initWithCallback(MenuCallback callback);

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Runs the callback (when enabled).
    virtual void activate();
    // The pressed look on and off.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Whether a world point falls on the item (its content box, edges included).
    bool hitTest(Vec2 world) const;

protected:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item shown by up to three nodes (usually sprites): the normal one, the
// selected one while pressed and the disabled one while disabled; a missing
// image falls back to the normal one. The item takes the normal image's size.
class MenuItemSprite : public MenuItem {
public:
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled = nullptr,
                                      MenuCallback callback = {});
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, MenuCallback callback) {
        return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
    }
    // Images from picture files, and from frames of loaded sheets; "" for none.
    static Ptr<MenuItemSprite> createWithFiles(const std::string& normal, const std::string& selected,
                                               const std::string& disabled = "", MenuCallback callback = {});
    static Ptr<MenuItemSprite> createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                          const std::string& disabled = "", MenuCallback callback = {});
    bool initWithImages(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, MenuCallback callback);

    void setNormalImage(Ptr<Node> image);
    void setSelectedImage(Ptr<Node> image);
    void setDisabledImage(Ptr<Node> image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Ptr<Node>& slot, Ptr<Node> image);
    void showImages();
    Ptr<Node> normal_, selectedImage_, disabled_;
};

// An item showing a label (any node, usually a Label): it grows a little while
// pressed and turns grey while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.1f;

    static Ptr<MenuItemLabel> create(Ptr<Node> label, MenuCallback callback = {});
    bool initWithLabel(Ptr<Node> label, MenuCallback callback);

    void setLabel(Ptr<Node> label);
    Node* getLabel() const { return label_.get(); }
    void setDisabledColor(Color3B colour) { disabledColour_ = colour; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Ptr<Node> label_;
    Color3B normalColour_ = colors::white;
    Color3B disabledColour_{126, 126, 126};
};

// The menu: its origin sits at its position (like a layer) and its items are
// placed in its space. It takes touches while it is in the running scene.
class Menu : public Node {
public:
    static Ptr<Menu> create();
    static Ptr<Menu> createWithItems(std::initializer_list<Ptr<MenuItem>> items);
    bool init() override;

    void addItem(Ptr<MenuItem> item) { addChild(std::move(item)); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The item that a touch at this world point would press, front-most
    // first; null when none (hidden, disabled or not a menu item).
    MenuItem* itemForTouch(Vec2 world) const;
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    const Ptr<TouchListener>& getTouchListener() const { return listener_; }

    void onEnter() override;
    void onExit() override;

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

    Ptr<TouchListener> listener_;
    Ptr<MenuItem> selectedItem_;
    int touchId_ = -1;
    bool enabled_ = true;
};

}  // namespace eng
