/*
 * Starts actions on nodes that belong to the caller and returns at once; a null node is ignored,
 * and only the cut-in removes its node when done.
 */
#include "ui/EffectAnimations.h"

#include "engine/actions/Actions.h"

void AccelerateAnimation::startAnimation(eng::Node* node) {
    if (!node) return;
    // The two squash steps of 0.25 s fill the 0.5 s of the hops, so both end together.
    node->runAction(eng::spawn(eng::jumpBy(0.5f, {0, 0}, 30, 2),
                               eng::sequence(eng::scaleTo(0.25f, 0.8f, 1.0f), eng::scaleTo(0.25f, 1.0f, 1.0f))));
}

void AccelerateAnimation::blinkAnimation(eng::Node* node) {
    if (!node) return;
    // One blink: hidden for the first half of its tenth of a second, shown for the second.
    node->runAction(eng::repeat(eng::sequence(eng::hide(), eng::delay(0.05f), eng::show(), eng::delay(0.05f)), 10));
}

void CountDownAnimation::startAnimation(eng::Node* node) {
    if (!node) return;
    node->setScale(0.4f);
    node->runAction(eng::sequence(eng::fadeOut(1), eng::scaleTo(1, 2.0f)));
}

void CutInAnimation::fadeOutScaling(eng::Node* node) {
    if (!node) return;
    node->setScale(0);
    // The removal waits for the longer of the two, the growth; the node is already invisible for
    // its last second.
    node->runAction(eng::sequence(eng::spawn(eng::fadeOut(2), eng::scaleTo(3, 1.0f)), eng::removeSelf()));
}
