/*
 * Chains a hop, an eased curve and a landing step into one sequence on the node itself; the
 * landing only raises a flag in the play data, which the header reads in its own update.
 */
#include "ui/BezierAnimation.h"

#include "data/PlayData.h"
#include "engine/actions/Actions.h"

namespace {
constexpr float kHopTime = 0.5f, kHopHeight = 20, kFlightTime = 1.3f, kFlightEaseRate = 0.9f;
constexpr float kSecondControlRise = 50;
}  // namespace

void BezierAnimation::bezierFromJump(eng::Node* node, eng::Vec2 jump, eng::Vec2 target,
                                     std::function<void()> callback) {
    // Without a node nothing happens at all, and the callback is not called either.
    if (!node) return;
    const eng::Vec2 start = node->getPosition();
    eng::BezierConfig curve;
    // The controls are measured from the place before the hop. From (100, 200) with a jump of (30,
    // 0) the curve sets off at (130, 200), with controls (160, 200) and (160, 250).
    curve.control1 = start + 2.0f * jump;
    curve.control2 = start + 2.0f * jump + eng::Vec2(0, kSecondControlRise);
    curve.end = target;
    node->runAction(eng::sequence(eng::jumpBy(kHopTime, jump, kHopHeight, 1),
                                  eng::easeInOut(eng::bezierTo(kFlightTime, curve), kFlightEaseRate),
                                  eng::callWithTarget([callback](eng::Node* coin) {
                                      // The coin may be the last holder of itself.
                                      eng::Ptr<eng::Node> keep = coin->self();
                                      coin->removeFromParent();
                                      // The header clears this flag once it has pulsed, so coins
                                      // landing between two of its updates share one pulse.
                                      PlayData::getInstance()->setCoinGetAnmFlg(true);
                                      if (callback) callback();
                                  })));
}
