/*
 * Plays pointing motions as action sequences on one child sprite, which init() makes. The methods
 * that start a motion first stop the running one, so a single sequence drives the sprite at a
 * time.
 */
#include "ui/IndexFinger.h"

#include "engine/actions/Actions.h"

namespace {
constexpr float kFadeIn = 0.3f, kFadeOut = 0.5f;
constexpr eng::Vec2 kSlide{400, 0};
constexpr float kSlideTime = 1, kSlideRest = 0.3f;
constexpr eng::Vec2 kTap{15, -5};
constexpr float kTapTime = 0.3f, kTapRest = 1;
}  // namespace

bool IndexFinger::init() {
    indexFinger = eng::Sprite::create(kPicture);
    setContentSize(indexFinger->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    addChild(indexFinger);
    return true;
}

// moveBy is relative, so place() has to undo the 400 points while the finger is faded out; without
// it the second pass would start at 400 and the third at 800.
void IndexFinger::setHorizontalSlide() {
    indexFinger->stopAllActions();
    indexFinger->runAction(
        eng::repeatForever(eng::sequence(eng::fadeIn(kFadeIn), eng::moveBy(kSlideTime, kSlide), eng::fadeOut(kFadeOut),
                                         eng::place({0, 0}), eng::delay(kSlideRest))));
}

void IndexFinger::setHorizontalSlideOnes() {
    indexFinger->stopAllActions();
    eng::Sprite* finger = indexFinger.get();
    indexFinger->runAction(eng::sequence(eng::fadeIn(kFadeIn), eng::moveBy(kSlideTime, kSlide), eng::fadeOut(kFadeOut),
                                         eng::call([finger] {
                                             finger->setOpacity(0);
                                             finger->setPosition(0, 0);
                                             finger->stopAllActions();
                                         }),
                                         eng::delay(kSlideRest)));
}

void IndexFinger::setFadeAndSlide() {
    indexFinger->stopAllActions();
    indexFinger->setOpacity(0);
    // Each call builds a fresh pair of moves. The second is the first negated, (15, -5) and then
    // (-15, 5), so the taps leave no drift from pass to pass.
    auto tap = [] { return eng::sequence(eng::moveBy(kTapTime, kTap), eng::moveBy(kTapTime, -kTap)); };
    indexFinger->runAction(eng::repeatForever(
        eng::sequence(eng::fadeIn(kFadeIn), tap(), tap(), eng::fadeOut(kFadeOut), eng::delay(kTapRest))));
}
