/*
 * Builds three overlay windows from a dimming layer, pictures and tap buttons, all placed relative
 * to the centre of the view. The pause and final-attack windows share a closing button, which
 * detaches the window and then runs the caller's callback. The droplet window works differently:
 * it slides in, unlocks its OK button from update(), and on a press runs the callback first and
 * fades out afterwards. Children are added from back to front, so the order of calls in each
 * init() decides what covers what.
 */
#include "challenge/scene/ChallengeWindows.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "ui/ParticleAnimation.h"
#include "ui/SlideAnimation.h"
#include "ui/ViewPoint.h"

namespace {
// An alpha of 127 out of 255 leaves the stage about half visible.
constexpr eng::Color4B kDim{0, 0, 0, 127};
constexpr float kButtonX = 125;

// The window owns the picture; the returned pointer is for use only while the picture remains its
// child.
eng::Sprite* addPicture(eng::Node* window, const std::string& frame, eng::Vec2 offset) {
    auto picture = eng::Sprite::createWithSpriteFrameName(frame);
    picture->setPosition(ViewPoint::center(offset.x, offset.y));
    window->addChild(picture);
    return picture.get();
}

// A button that takes its window away and then runs the caller's callback.
// The button's own action holds the callback, so it outlives the window.
TapSprite* addClosingButton(eng::Node* window, const std::string& up, const std::string& down, eng::Vec2 offset,
                            std::function<void()> callback) {
    auto button = TapSprite::createWithSpriteFrameName(up, down);
    button->setPosition(ViewPoint::center(offset.x, offset.y));
    // The window owns the button and the button owns this callback, so a strong pointer to the
    // window here would form a cycle and keep it from being freed.
    button->setEndedCallback([held = window->weak(), callback = std::move(callback)](eng::Node*) {
        // A second press on the way out finds the window gone already.
        eng::Ptr<eng::Node> shown = held.lock();
        if (!shown || !shown->getParent()) return;
        // The local strong pointer keeps the window alive until the callback returns, although it
        // has already left the scene. Removing it first lets the callback open something else in
        // its place.
        shown->removeFromParent();
        if (callback) callback();
    });
    window->addChild(button);
    return button.get();
}

// Claims and swallows every touch that begins, so nothing beneath reacts.
void blockTouches(eng::Node* window) {
    // The listener is attached to the window, and its handler accepts each touch without doing
    // anything with it.
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    window->addTouchListener(listener);
}
}  // namespace

// ---- pause -------------------------------------------------------------------

eng::Ptr<PausePopup> PausePopup::create(std::function<void()> onContinue, std::function<void()> onReturn) {
    return eng::createWith<PausePopup>(
        [&](PausePopup& p) { return p.init(std::move(onContinue), std::move(onReturn)); });
}

bool PausePopup::init(std::function<void()> onContinue, std::function<void()> onReturn) {
    if (!Node::init()) return false;
    // Added first so that it lies beneath the pictures and buttons.
    addChild(eng::LayerColor::create(kDim));
    addPicture(this, "popup_pause.png", {0, 0});
    addPicture(this, "message_pause.png", {0, 0});
    continueButton =
        addClosingButton(this, "btn_continue_up.png", "btn_continue_down.png", {-kButtonX, -80}, std::move(onContinue));
    returnButton =
        addClosingButton(this, "btn_return_up.png", "btn_return_down.png", {kButtonX, -80}, std::move(onReturn));
    blockTouches(this);
    return true;
}

// ---- final attack ------------------------------------------------------------

eng::Ptr<FinalPopup> FinalPopup::create(std::function<void()> onGet, std::function<void()> onNoGet) {
    return eng::createWith<FinalPopup>([&](FinalPopup& p) { return p.init(std::move(onGet), std::move(onNoGet)); });
}

bool FinalPopup::init(std::function<void()> onGet, std::function<void()> onNoGet) {
    if (!Node::init()) return false;
    addChild(eng::LayerColor::create(kDim));
    addPicture(this, "popup_fairam_back.png", {0, 0});
    addPicture(this, "message_fairam_red.png", {0, 100});
    addPicture(this, "message_fairam_white.png", {0, 30});
    getButton = addClosingButton(this, "btn_fairam_up.png", "btn_fairam_down.png", {-kButtonX, -56}, std::move(onGet));
    noGetButton = addClosingButton(this, "btn_fairam_noget_up.png", "btn_fairam_noget_down.png", {kButtonX, -64},
                                   std::move(onNoGet));
    // The frame's line runs over the buttons too.
    addPicture(this, "popup_fairam_line.png", {0, 0});
    return true;
}

// ---- droplet -------------------------------------------------------------------

eng::Ptr<StageClearPopup> StageClearPopup::create(eng::Ptr<eng::Sprite> reward, std::function<void()> onOk) {
    return eng::createWith<StageClearPopup>(
        [&](StageClearPopup& p) { return p.init(std::move(reward), std::move(onOk)); });
}

bool StageClearPopup::init(eng::Ptr<eng::Sprite> reward, std::function<void()> onOk) {
    if (!Node::init()) return false;
    auto dim = eng::LayerColor::create(kDim);
    addChild(dim);
    eng::Sprite* window = addPicture(this, "popup_clear.png", {0, 0});
    eng::Sprite* heading = addPicture(this, "message_clear_droplet.png", {0, 250});
    // Without a reward the window still opens, only with no droplet or particles.
    if (reward) {
        reward->setPosition(ViewPoint::center(0, 50));
        addChild(reward);
        for (float x : {0.4f, 0.6f}) ParticleAnimation::addEffect(reward.get(), "par_effect1.png", {x, 0.4f}, -1);
    }
    eng::Sprite* bonus = addPicture(this, "message_clear_bonus.png", {0, -150});

    auto button = TapSprite::createWithSpriteFrameName("btn_ok_challenge_up.png", "btn_ok_challenge_down.png");
    button->setPosition(ViewPoint::center(0, -250));
    // Stays locked until update() sees the button fully faded in.
    button->setTouchable(false);
    spButton = button.get();
    button->setEndedCallback([this, onOk = std::move(onOk)](eng::Node*) {
        // Taps that were already on their way when OK was pressed find it shut.
        if (!spButton->isTouchable()) return;
        // Locked before onOk runs, so a second tap cannot run it again.
        spButton->setTouchable(false);
        // Keeps the window alive through the rest of this handler, even if onOk takes it off the
        // scene.
        eng::Ptr<eng::Node> keep = self();
        if (onOk) onOk();
        // The children fade in 0.3 s and the window removes itself after 0.5 s, so they have
        // vanished before it goes.
        for (const auto& child : getChildren()) child->runAction(eng::fadeOut(0.3f));
        runAction(eng::sequence(eng::fadeOut(kFadeOutTime), eng::removeSelf()));
    });
    addChild(button);
    blockTouches(this);

    // Only the droplet shows while the window slides in; the rest fades in after.
    const std::vector<FadeParam> fades = {
        {dim.get(), kFadeInTime, 0, kDim.a}, {window, kFadeInTime, 0, 255},   {heading, kFadeInTime, 0, 255},
        {bonus, kFadeInTime, 0, 255},        {spButton, kFadeInTime, 0, 255},
    };
    // Starts 1000 above its resting place. The slide takes 2 s, the pause 0.5 s and the fade 1 s,
    // which gives the 3.5 s before OK works. The dim fades only to kDim.a, the others to 255.
    setPosition(0, 1000);
    SlideAnimation::fadeFromSlide(kSlideTime, 3, this, {0, 0}, kFadeDelay, fades);
    scheduleUpdate();
    return true;
}

void StageClearPopup::update(float) {
    // 255 is the end value of the button's fade, so equality marks its completion.
    if (spButton->getOpacity() == 255) {
        spButton->setTouchable(true);
        // Has to stop after the first success: the button is still at 255 when OK is pressed, and
        // another update would unlock it again.
        unscheduleUpdate();
    }
}
