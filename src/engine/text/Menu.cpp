/*
 * Turns touches into presses on buttons, and draws the pressed and disabled looks of those
 * buttons. The menu registers one listener while it is entered; the listener's handlers share
 * touchId_, the finger being followed (-1 for none), and selectedItem_, the item under it. A touch
 * going down claims an item, moves shift the selection, and lifting calls activate(), which runs
 * the item's callback. Items keep the flags selected_ and enabled_ in the base class, and the
 * sprite and label kinds extend the setters to redraw themselves, so an override has to call its
 * base version too.
 */
#include "engine/text/Menu.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

// Shown only when it and every node above it are shown.
bool isShownInTree(const Node* node) {
    // A null node passes the loop untouched and counts as shown, which is how the walk ends above
    // the root.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

// ---- MenuItem -------------------------------------------------------------------

Ptr<MenuItem> MenuItem::create(MenuCallback callback) {
    return createWith<MenuItem>([&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or the whole menu); keep it alive meanwhile.
    auto keep = self();
    // Calls a copy, because the callback may call setCallback() on this item and so replace the
    // function object while it is running.
    auto callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::hitTest(Vec2 world) const {
    // The point is brought into the item's space, where the box starts at (0, 0). For a 120 by 40
    // item, local (130, 20) misses. Growing a pressed label scales the label node and not the
    // item, so the touch area stays the same.
    Vec2 local = convertToNodeSpace(world);
    return Rect({0, 0}, contentSize_).containsPoint(local);
}

// ---- MenuItemSprite ---------------------------------------------------------------

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                           MenuCallback callback) {
    return createWith<MenuItemSprite>(
        [&](MenuItemSprite& item) { return item.initWithImages(normal, selected, disabled, std::move(callback)); });
}

Ptr<MenuItemSprite> MenuItemSprite::createWithFiles(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled, MenuCallback callback) {
    // An empty name gives a null image, which leaves that slot unused.
    auto make = [](const std::string& f) -> Ptr<Node> { return f.empty() ? nullptr : Sprite::create(f); };
    return create(make(normal), make(selected), make(disabled), std::move(callback));
}

Ptr<MenuItemSprite> MenuItemSprite::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                               const std::string& disabled, MenuCallback callback) {
    auto make = [](const std::string& f) -> Ptr<Node> {
        return f.empty() ? nullptr : Sprite::createWithSpriteFrameName(f);
    };
    return create(make(normal), make(selected), make(disabled), std::move(callback));
}

bool MenuItemSprite::initWithImages(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return true;
}

// Swaps the node in one of the three slots, which is passed by reference to the member itself. The
// slot is updated before inUse() runs, so the test sees the new state: if one node is both normal
// and disabled and the disabled one is replaced, the node stays a child for the normal slot.
void MenuItemSprite::replaceImage(Ptr<Node>& slot, Ptr<Node> image) {
    if (slot == image) return;
    Ptr<Node> old = std::move(slot);
    slot = std::move(image);
    // One node may serve as several images; it is a child once.
    auto inUse = [this](const Ptr<Node>& n) { return n == normal_ || n == selectedImage_ || n == disabled_; };
    if (old && !inUse(old)) removeChild(old.get());
    // A node already serving another slot has this item as parent and must not be added again.
    if (slot && slot->getParent() != this) {
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot);
    }
    showImages();
}

void MenuItemSprite::setNormalImage(Ptr<Node> image) {
    replaceImage(normal_, std::move(image));
    // Runs even when the same node is passed again, so the item picks up a size the image has
    // changed to since. Without a normal image the item has an empty size.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}
void MenuItemSprite::setSelectedImage(Ptr<Node> image) { replaceImage(selectedImage_, std::move(image)); }
void MenuItemSprite::setDisabledImage(Ptr<Node> image) { replaceImage(disabled_, std::move(image)); }

// Picks one node from the flags and hides the others. Being disabled wins over being selected: a
// disabled item without a disabled image shows the normal one, even if selected_ is still set.
// Comparing pointers keeps a node that fills several slots visible if any of them is chosen.
void MenuItemSprite::showImages() {
    Node* shown = normal_.get();
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_.get();
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}
void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}
void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

// ---- MenuItemLabel ------------------------------------------------------------------

Ptr<MenuItemLabel> MenuItemLabel::create(Ptr<Node> label, MenuCallback callback) {
    return createWith<MenuItemLabel>(
        [&](MenuItemLabel& item) { return item.initWithLabel(std::move(label), std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Ptr<Node> label, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(std::move(label));
    return true;
}

void MenuItemLabel::setLabel(Ptr<Node> label) {
    if (label_) removeChild(label_.get());
    label_ = std::move(label);
    if (!label_) {
        setContentSize({});
        return;
    }
    // Remembered here for enabling the item again; a colour given to the label later is not
    // recorded.
    normalColour_ = label_->getColor();
    // The label fills the item; it grows about its middle when pressed.
    Size size = label_->getContentSize();
    label_->setAnchorPoint({0.5f, 0.5f});
    // An 80 by 20 label is centred at (40, 10). Pressed at scale 1.1 it measures 88 by 22,
    // reaching 4 points past the left and right edges and 1 past the top and bottom.
    label_->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(label_);
    setContentSize(size);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    if (label_ && enabled_) label_->setScale(kSelectedScale);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    // Does not look at enabled_, so a label whose item was disabled during the press still shrinks
    // back.
    if (label_) label_->setScale(1.0f);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Has to come before the base call, which overwrites the old enabled_ compared here.
    if (label_ && enabled != enabled_) label_->setColor(enabled ? normalColour_ : disabledColour_);
    MenuItem::setEnabled(enabled);
}

// ---- Menu ---------------------------------------------------------------------------

Ptr<Menu> Menu::create() { return eng::create<Menu>(); }

Ptr<Menu> Menu::createWithItems(std::initializer_list<Ptr<MenuItem>> items) {
    auto menu = create();
    if (menu)
        for (const auto& item : items)
            if (item) menu->addItem(item);
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getVisibleSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The handlers hold a plain pointer to the menu; an owning one would form a cycle, since the
    // menu owns the listener.
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchCancelled(t); };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    Director::getInstance()->getEventDispatcher().addTouchListener(listener_, this);
}

void Menu::onExit() {
    Director::getInstance()->getEventDispatcher().removeTouchListener(listener_.get());
    // A press cut short by leaving the scene ends without running the callback. touchId_ must be
    // reset as well, or touchBegan() would refuse every touch after the menu is entered again.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    touchId_ = -1;
    Node::onExit();
}

MenuItem* Menu::itemForTouch(Vec2 world) const {
    if (!isShownInTree(this)) return nullptr;
    // Front-most first: children drawn later lie on top.
    std::vector<Node*> order;
    for (const auto& child : children_) order.push_back(child.get());
    // The stable sort keeps insertion order among equal z values. Children A (z 0), B (z 1), C (z
    // 0) sort to A, C, B and are tested as B, C, A. Hidden or disabled items are passed over, so
    // an item beneath them can take the touch.
    std::stable_sort(order.begin(), order.end(),
                     [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    // While one finger is followed, a second one is turned down.
    if (!enabled_ || touchId_ != -1) return false;
    MenuItem* item = itemForTouch(touch.getLocation());
    if (!item) return false;
    touchId_ = touch.getId();
    selectedItem_ = std::static_pointer_cast<MenuItem>(item->self());
    selectedItem_->selected();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (touch.getId() != touchId_) return;
    MenuItem* item = itemForTouch(touch.getLocation());
    // Also covers a finger that stays off the items, where both sides are null. The touch remains
    // claimed then, so sliding back, or onto another item, selects again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item ? std::static_pointer_cast<MenuItem>(item->self()) : nullptr;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(const Touch& touch) {
    if (touch.getId() != touchId_) return;
    // The press state is cleared before activate(), and no member is used after it, because the
    // callback may remove this menu. The item to run is the one left by the last move; the lifting
    // point is not tested again.
    touchId_ = -1;
    Ptr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // The item may have been hidden or disabled while the finger was down.
    if (item->isEnabled() && isShownInTree(item.get())) item->activate();
}

void Menu::touchCancelled(const Touch& touch) {
    if (touch.getId() != touchId_) return;
    touchId_ = -1;
    // Restores the look as a lift does, but activates nothing.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}  // namespace eng
