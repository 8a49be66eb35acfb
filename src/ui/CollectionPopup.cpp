/*
 * Puts up a dimmed window that the caller then fills through the setters. init() stores whether
 * the entry is obtained and its kind, and the setters read these to choose between the real
 * content and its masked form. What the setters make becomes a child of the window sprite, so it
 * moves and goes with it. They add and do not replace, so each part is set once per window.
 */
#include "ui/CollectionPopup.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Animation.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "ui/Number.h"
#include "ui/TapSprite.h"
#include "ui/ViewPoint.h"

namespace {
constexpr eng::Color4B kDim{0, 0, 0, 127};
// This mark itself takes three bytes in UTF-8, so a masked text of three-byte characters keeps its
// byte length.
constexpr const char* kHidden = "？";
constexpr const char* kNameFont = "rounded_m.fnt";
constexpr float kNameScale = 0.55f;
// Names longer than this many bytes are shrunk to the width of kNameChars characters.
constexpr size_t kLongName = 26;
constexpr float kNameChars = 8;
// These places are in the window sprite's own coordinates, not the screen's.
constexpr eng::Vec2 kReturnButton{320, 130}, kNamePlace{420, 580}, kStagePlace{420, 530};
constexpr eng::Vec2 kCountTitle{340, 460}, kCountPlace{480, 477}, kExpPlace{100, 430}, kPicturePlace{180, 550};
constexpr float kExpFontSize = 30, kExpWidth = 460, kHiddenExpSize = 120;
}  // namespace

eng::Ptr<CollectionPopup> CollectionPopup::create(CollectionPopupKind kind, bool obtained) {
    return eng::createWith<CollectionPopup>([&](CollectionPopup& p) { return p.init(kind, obtained); });
}

bool CollectionPopup::init(CollectionPopupKind kind, bool obtained) {
    addChild(eng::LayerColor::create(kDim));
    windowSprite = eng::Sprite::createWithSpriteFrameName("collection_pop_up.png");
    windowSprite->setPosition(ViewPoint::center(0, 0));
    addChild(windowSprite);

    auto back = TapSprite::createWithSpriteFrameName("collection_btn_return_up.png", "collection_btn_return_down.png");
    back->setPosition(kReturnButton);
    // The button closes the window whatever hideByTouchFlg says, and leaves the director's pause
    // state alone.
    back->setEndedCallback([this](eng::Node*) { removeFromParent(); });
    windowSprite->addChild(back);

    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // Claiming the touch here is what makes its end arrive at the handler below.
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    listener->onTouchEnded = [this](const eng::Touch&) {
        // Off unless the caller turns it on; until then a tap beside the button is taken and has
        // no effect.
        if (!getHideByTouchFlg()) return;
        removeFromParent();
        // From here on only the director is used, because the removal may have freed this popup.
        eng::Director* director = eng::Director::getInstance();
        if (director->isPaused()) director->resume();
    };
    addTouchListener(listener);

    setHideByTouchFlg(false);
    obtainedFlg = obtained;
    popupKind = kind;
    return true;
}

std::string CollectionPopup::shownText(const std::string& text) const {
    if (obtainedFlg) return text;
    // Counts bytes, not characters: 9 bytes give three marks, 10 or 11 still give three, and a
    // text under 3 bytes gives an empty string.
    const size_t n = text.size() / 3;
    eng::log(eng::LogLevel::debug, "collection", std::to_string(n));
    std::string hidden;
    for (size_t i = 0; i < n; ++i) hidden += kHidden;
    return hidden;
}

// Above the limit the scale falls as the name grows, so the total width stays that of eight
// characters at the normal scale. 30 bytes are ten characters: 8 / 10 * 0.55 = 0.44. 24 bytes are
// exactly eight characters, and 25 or 26 bytes keep the full scale too. The integer division drops
// any odd bytes.
float CollectionPopup::nameScale(size_t bytes) {
    if (bytes <= kLongName) return kNameScale;
    return kNameChars / static_cast<float>(bytes / 3) * kNameScale;
}

void CollectionPopup::addNameLabel(const std::string& name, float scale, eng::Vec2 position) {
    auto label = eng::Label::createWithBitmapFont(kNameFont, name, eng::TextHAlignment::left, 0);
    label->setScale(scale);
    // Scaling works about the anchor, so a shrunk name stays centred on its place and keeps its
    // bottom edge.
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(position);
    windowSprite->addChild(label);
}

void CollectionPopup::setName(const std::string& name) {
    // Masked first, then measured, so the scale fits the text that is really drawn.
    const std::string text = shownText(name);
    addNameLabel(text, nameScale(text.size()), kNamePlace);
}

// The caller's scale is used as it is; long names are not shrunk here.
void CollectionPopup::setNameByParam(const std::string& name, float scale, eng::Vec2 position) {
    addNameLabel(shownText(name), scale, position);
}

void CollectionPopup::setStageName(const std::string& stageName) {
    auto label = eng::Label::createWithSystemFont(shownText(stageName), "", 26);
    label->setColor(eng::colors::black);
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(kStagePlace);
    windowSprite->addChild(label);
}

// Does not look at obtainedFlg, so the count is never masked.
void CollectionPopup::setNumber(int count) {
    auto title = eng::Label::createWithSystemFont("獲得数", "", 34);
    title->setColor(eng::colors::black);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(kCountTitle);
    windowSprite->addChild(title);

    // Large enough for any 32-bit int: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%i", count);
    auto number = Number::create(std::string(digits), "ui_num.png", 23, 34, 48);
    // Anchored at the left, so further digits extend to the right, away from the title.
    number->setAnchorPoint({0, 0});
    number->setPosition(kCountPlace);
    windowSprite->addChild(number);
}

void CollectionPopup::addExpLabel(const std::string& text, float fontSize, eng::Vec2 position) {
    eng::Ptr<eng::Label> label;
    // A known entry's text wraps at kExpWidth and hangs from its top-left corner. For an unknown
    // one the text, font size and position passed in are all ignored, and one big mark stands on
    // the window's middle line, a little below half height: in a 600 by 800 window at (300, 360).
    if (obtainedFlg) {
        label = eng::Label::createWithSystemFont(text, "", fontSize, {kExpWidth, 0});
        label->setAnchorPoint({0, 1});
        label->setPosition(position);
    } else {
        const eng::Size window = getWindowSize();
        label = eng::Label::createWithSystemFont(kHidden, "", kHiddenExpSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(window.width * 0.5f, window.height * 0.45f);
    }
    label->setColor(eng::colors::black);
    windowSprite->addChild(label);
}

void CollectionPopup::setExp(const std::string& text) { addExpLabel(text, kExpFontSize, kExpPlace); }

void CollectionPopup::setExp(const std::string& text, int fontSize, eng::Vec2 position) {
    addExpLabel(text, static_cast<float>(fontSize), position);
}

eng::Ptr<eng::Sprite> CollectionPopup::addPicture(const std::string& frameName, float scale, eng::Vec2 position) {
    auto picture = eng::Sprite::createWithSpriteFrameName(frameName);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(position);
    picture->setScale(scale);
    // A black tint takes the colour out of each pixel but keeps its transparency, which leaves the
    // outline of the picture.
    if (!obtainedFlg) picture->setColor(eng::colors::black);
    windowSprite->addChild(picture);
    return picture;
}

void CollectionPopup::setImage(const std::string& frameName) {
    // Only tree drops are reduced; the other kinds keep their frame's own size.
    addPicture(frameName, popupKind == COLLECTION_KIND_DROP_OF_TREES ? 0.7f : 1.0f, kPicturePlace);
}

void CollectionPopup::setImageByParam(const std::string& frameName, float scale, eng::Vec2 position) {
    addPicture(frameName, scale, position);
}

void CollectionPopup::setAnimationGraphic(const std::string& firstFrame, const std::string& secondFrame) {
    // The still picture is the second frame, and that is what a masked entry keeps. The half scale
    // applies to every kind, unlike in setImage().
    auto picture = addPicture(secondFrame, 0.5f, kPicturePlace);
    if (!obtainedFlg) return;
    auto animation = eng::Animation::createWithFrameNames({firstFrame, secondFrame}, 1.0f);
    picture->runAction(eng::repeatForever(eng::animate(animation)));
}
