/*
 * Moves a column of pictures upward by a fixed step in each update until the last one is off the
 * screen. Only the first picture is really moved; stackPages() derives the places of the others
 * from it. Touches do nothing but switch the speed that update() reads, and transitionFlg, shared
 * with the skip button, keeps the scroll from leaving once an exit has begun.
 */
#include "scenes/story/StoryScroll.h"

#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "ui/TapSprite.h"
#include "ui/ViewPoint.h"

void StoryScroll::buildScroll(const std::string& background, const std::vector<std::string>& pageFiles) {
    scrollSpeed = kRestSpeed;
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(listener);

    auto back = eng::Sprite::create(background);
    back->setPosition(ViewPoint::center(0, 0));
    addChild(back);

    auto dim = eng::LayerColor::create({0, 0, 0, kDimOpacity});
    // The layer is made with its final opacity, so it is cleared here for the fade to have
    // something to climb from.
    dim->setOpacity(0);
    addChild(dim);
    dim->runAction(eng::fadeTo(kDimFadeTime, kDimOpacity));

    pages.clear();
    addPages(pageFiles);
}

void StoryScroll::addPages(const std::vector<std::string>& pageFiles) {
    // Taken before the loop fills the list: only the call that adds the first picture sets the
    // starting place, and later calls keep the scroll where it is.
    const bool first = pages.empty();
    for (const std::string& file : pageFiles) {
        auto page = eng::Sprite::create(file);
        // With the anchor at the top centre, a page's y is its top edge; stacking and the end test
        // both count on that.
        page->setAnchorPoint({0.5f, 1});
        addChild(page);
        pages.push_back(page);
    }
    if (first && !pages.empty()) pages.front()->setPosition(ViewPoint::bottom(0, -kStartBelow));
    stackPages();
}

// Works from the top down, since each place depends on the one before. A first page at y -100 and
// 1000 high puts the second at -1100.
void StoryScroll::stackPages() {
    for (size_t i = 1; i < pages.size(); ++i) {
        const eng::Sprite& above = *pages[i - 1];
        pages[i]->setPosition(above.getPositionX(), above.getPositionY() - above.getContentSize().height);
    }
}

void StoryScroll::addSkipButton() {
    auto button = TapSprite::create("skip.png");
    const eng::Size size = button->getContentSize();
    button->setPosition(ViewPoint::bottomRight(-size.width * 0.5f, size.height * 0.5f));
    button->setEndedCallback([this](eng::Node*) {
        // Set before skip(), so that an update during the fade does not call leave() a second
        // time.
        transitionFlg = true;
        skip();
    });
    addChild(button);
    skipButton = button;
}

void StoryScroll::update(float) {
    if (pages.empty()) return;
    eng::Sprite& first = *pages.front();
    first.setPositionY(first.getPositionY() + static_cast<float>(scrollSpeed));
    stackPages();
    const eng::Sprite& last = *pages.back();
    // The last page is gone when its bottom edge passes the screen's top. With a 960 high screen
    // and an 800 high page, its y must exceed 1760.
    const float top = eng::Director::getInstance()->getWinSize().height + last.getContentSize().height;
    if (last.getPositionY() > top && !transitionFlg) {
        transitionFlg = true;
        leave();
    }
}

bool StoryScroll::onTouchBegan(const eng::Touch&) {
    scrollSpeed = kHeldSpeed;
    return true;
}

void StoryScroll::onTouchMoved(const eng::Touch&) { scrollSpeed = kHeldSpeed; }

void StoryScroll::onTouchEnded(const eng::Touch&) { scrollSpeed = kRestSpeed; }
