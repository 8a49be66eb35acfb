/*
 * Builds the whole card in one pass, from the dimming layer up to the buttons. Places are worked
 * out from the centre of the visible area and the size in windowSize: the title hangs from the
 * window's top, the button rows stack up from its bottom, and the text is centred in the gap.
 * initCard also records each button's id and menu item in items_, which buttonIds and buttonCentre
 * read later. The title and text methods use their labels unchecked, so they need an initCard that
 * returned true.
 */
#include "hosts/desktop/HostCard.h"

#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/Menu.h"

namespace {
constexpr eng::Color4B kDim{0, 0, 0, 110};
constexpr eng::Color4B kInk{0x5b, 0x3a, 0x29, 255};  // the game's brown outline
constexpr float kTitleSize = 38;
constexpr float kTextSize = 27;
constexpr float kTextWidth = 460;
constexpr float kButtonScale = 0.92f;
constexpr float kButtonSpacing = 262;  // between the centres of two buttons in a row
constexpr float kRowHeight = 96;
constexpr float kBottomRow = 78;  // from the window's lower edge to the first row's centre
constexpr float kTitleFromTop = 66;

// The layout measures from these numbers, not from the sprite, so a window picture of another size
// needs them changed too.
eng::Size windowSize(HostCard::Window window) {
    return window == HostCard::Window::small ? eng::Size{560, 380} : eng::Size{560, 600};
}
const char* windowFrame(HostCard::Window window) {
    return window == HostCard::Window::small ? "host_card_small.png" : "host_card_tall.png";
}
}  // namespace

eng::Ptr<HostCard> HostCard::create(Window window, const std::string& title, const std::string& text,
                                    std::vector<Button> buttons) {
    return eng::createWith<HostCard>(
        [&](HostCard& card) { return card.initCard(window, title, text, std::move(buttons)); });
}

bool HostCard::initCard(Window window, const std::string& title, const std::string& text, std::vector<Button> buttons) {
    if (!initWithColor(kDim)) return false;
    // The sheet may have been purged with the scene that last showed a card.
    auto& frames = eng::SpriteFrameCache::instance();
    // The window's frame stands for the whole sheet: if it is cached, the button pictures are
    // taken to be there as well.
    if (!frames.hasSpriteFrame(windowFrame(window))) frames.addSpriteFramesWithFile(kSheet);

    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // Claims a touch at any position, with no test against the window, so taps on the dimmed area
    // are taken too.
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    addTouchListener(listener);

    const eng::Rect visible = eng::Director::getInstance()->getVisibleRect();
    const eng::Vec2 centre{visible.midX(), visible.midY()};
    const eng::Size size = windowSize(window);

    auto frame = eng::Sprite::createWithSpriteFrameName(windowFrame(window));
    frame->setPosition(centre);
    addChild(frame);

    title_ = eng::Label::createWithSystemFont(title, kFont, kTitleSize, {kTextWidth, 0}, eng::TextHAlignment::center);
    title_->setTextColor(kInk);
    title_->setAnchorPoint({0.5f, 1});
    title_->setPosition(centre.x, centre.y + size.height / 2 - kTitleFromTop + kTitleSize / 2);
    addChild(title_);

    // Rounds up: three buttons need two rows. The count is a signed int, so with no buttons rows -
    // 1 below is -1 and does not wrap.
    const int rows = static_cast<int>((buttons.size() + 1) / 2);
    // The upper edge of the top row. In the tall window with two rows it is 300 - 78 - 96 - 48 =
    // 78 below the centre.
    const float buttonsTop = centre.y - size.height / 2 + kBottomRow + (rows - 1) * kRowHeight + kRowHeight / 2;
    // Allows for one line of title, 1.4 * 38 = 53.2, instead of measuring the label.
    const float titleBottom = title_->getPositionY() - kTitleSize * 1.4f;
    text_ = eng::Label::createWithSystemFont(text, kFont, kTextSize, {kTextWidth, 0}, eng::TextHAlignment::center);
    text_->setTextColor(kInk);
    text_->setAnchorPoint({0.5f, 0.5f});
    text_->setPosition(centre.x, (titleBottom + buttonsTop) / 2);
    addChild(text_);

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);
    // Rows from the top: the first two buttons share the top row; an odd
    // button out sits alone in the middle of the last row.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int row = static_cast<int>(i / 2);
        // Of three buttons, i = 2 is last and even, so it is alone; of four, i = 3 is odd and
        // keeps its place on the right.
        const bool alone = i + 1 == buttons.size() && i % 2 == 0;
        const float x = alone ? centre.x : centre.x + (i % 2 == 0 ? -0.5f : 0.5f) * kButtonSpacing;
        const float y = centre.y - size.height / 2 + kBottomRow + (rows - 1 - row) * kRowHeight;
        // The closure needs its own copy, since the list ends with this call. Only the handler is
        // moved out; the id is still read below.
        auto pressed = std::move(buttons[i].pressed);
        auto item = eng::MenuItemSprite::createWithSpriteFrameNames("host_btn_" + buttons[i].id + "_up.png",
                                                                    "host_btn_" + buttons[i].id + "_down.png", "",
                                                                    [this, pressed](eng::MenuItem*) {
                                                                        if (answered_) return;
                                                                        // Set before the handler runs, so a press that
                                                                        // arrives during it is ignored. The handler comes
                                                                        // last, and no member is used after it.
                                                                        answered_ = true;
                                                                        if (pressed) pressed();
                                                                    });
        item->setScale(kButtonScale);
        item->setPosition(x, y);
        // A plain pointer that does not keep the item alive; it is good only as long as the item
        // itself, which goes into the menu next.
        items_.emplace_back(buttons[i].id, item.get());
        menu_->addItem(item);
    }
    return true;
}

void HostCard::setText(const std::string& text) {
    if (text != text_->getString()) text_->setString(text);
}

const std::string& HostCard::getTitle() const { return title_->getString(); }
const std::string& HostCard::getText() const { return text_->getString(); }

std::vector<std::string> HostCard::buttonIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, item] : items_) ids.push_back(id);
    return ids;
}

eng::Vec2 HostCard::buttonCentre(const std::string& id) const {
    for (const auto& [name, item] : items_)
        if (name == id) return item->convertToWorldSpace(item->getAnchorPointInPoints());
    return {-1, -1};
}
