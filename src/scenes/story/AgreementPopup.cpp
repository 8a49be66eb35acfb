/*
 * Shows the agreement window over a dim and reports consent through a callback. init leaves the
 * window invisible at scale 0 with both buttons dead, so nothing can be pressed until show has
 * grown it. The agree button passes init's callback to hide, which shrinks the window, runs the
 * callback and removes the popup.
 */
#include "scenes/story/AgreementPopup.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/OpenURL.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "scenes/SceneKit.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"

eng::Ptr<AgreementPopup> AgreementPopup::create(std::function<void()> callback) {
    return eng::create<AgreementPopup>(std::move(callback));
}

bool AgreementPopup::init(std::function<void()> callback) {
    if (!eng::Node::init()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    setContentSize(win);
    addChild(eng::LayerColor::create({0, 0, 0, 127}, win.width, win.height));

    spWindow = eng::Sprite::create("win_agreement.png");
    spWindow->setPosition(ViewPoint::center(0, 0));
    addChild(spWindow);
    const eng::Size window = spWindow->getContentSize();

    btnTerms = TapSprite::create("btn_terms_up.png", "btn_terms_down.png");
    btnTerms->setPosition(window.width * 0.5f, window.height * 0.45f);
    btnTerms->setEndedCallback([this](eng::Node*) { openTerms(); });
    btnTerms->setTouchable(false);
    spWindow->addChild(btnTerms);

    btnAgree = TapSprite::create("btn_agree_up.png", "btn_agree_down.png");
    btnAgree->setPosition(window.width * 0.5f, window.height * 0.25f);
    btnAgree->setEndedCallback([this, callback](eng::Node*) {
        playEffect("button.mp3");
        hide(callback);
        btnAgree->setTouchable(false);
    });
    btnAgree->setTouchable(false);
    spWindow->addChild(btnAgree);

    // Claims touches from creation on, before show has run, so the scene below gets none while the
    // window is still hidden.
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    addTouchListener(listener);

    spWindow->setScale(0);
    spWindow->setVisible(false);
    return true;
}

void AgreementPopup::show() {
    spWindow->setVisible(true);
    // The window waits 0.5 s and grows for 0.5 s, so the buttons come alive one second after the
    // call, once it has its full size.
    spWindow->runAction(
        eng::sequence(eng::delay(kOpenDelay), eng::backOut(eng::scaleTo(kGrowTime, 1)), eng::call([this] {
                          btnTerms->setTouchable(true);
                          btnAgree->setTouchable(true);
                      })));
}

void AgreementPopup::hide(std::function<void()> callback) {
    // Switched off before the animation starts, so a second tap during the closing second can't
    // start another hide and run the callback twice.
    btnTerms->setTouchable(false);
    btnAgree->setTouchable(false);
    // The popup goes in the last step; its action keeps it alive until then.
    auto keep = self();
    spWindow->runAction(eng::sequence(eng::backIn(eng::scaleTo(kShrinkTime, 0)), eng::delay(kCloseWait),
                                      eng::call([this, keep, callback] {
                                          spWindow->setVisible(false);
                                          // The callback may be empty. It runs while the popup is
                                          // still in its parent; removal comes last.
                                          if (callback) callback();
                                          removeFromParent();
                                      })));
}

void AgreementPopup::openTerms() {
    // If the page can't be opened the button stays touchable and can be tried again at once.
    if (!eng::openURL(siteAddress() + "/terms/")) return;
    // Drops an earlier rest timer, so the three seconds count from the latest opening.
    btnTerms->stopAllActions();
    btnTerms->setTouchable(false);
    TapSprite* button = btnTerms.get();
    btnTerms->runAction(eng::sequence(eng::delay(kTermsRest), eng::call([button] { button->setTouchable(true); })));
}
