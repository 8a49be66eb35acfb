/*
 * Throws a burst of tufts as one timed sequence on a node that removes itself at the end.
 */
#include "challenge/field/ChallengeWool.h"

#include "challenge/field/FieldSupport.h"
#include "engine/actions/Actions.h"

eng::Ptr<ChallengeWool> ChallengeWool::create(int type, eng::Color3B colour, eng::Vec2 velocity) {
    return eng::create<ChallengeWool>(type, colour, velocity);
}

eng::Ptr<ChallengeWoolAnime> ChallengeWoolAnime::create(eng::Color3B colour) { return create(colour, kDefaultScale); }

eng::Ptr<ChallengeWoolAnime> ChallengeWoolAnime::create(eng::Color3B colour, float scale) {
    return eng::create<ChallengeWoolAnime>(colour, scale);
}

bool ChallengeWoolAnime::init(eng::Color3B colour, float scale) {
    if (!Node::init()) return false;
    // Builds a step that creates its tuft only when the sequence reaches it. Colour, scale and
    // velocity are captured by value because init has returned by then.
    auto tuft = [this, colour, scale](eng::Vec2 velocity) {
        return eng::call([this, colour, scale, velocity] {
            auto wool = ChallengeWool::create(field::draw(3) + 1, colour, velocity);
            wool->setScale(scale);
            addChild(wool);
        });
    };
    // Tufts start at 0, 0.2, 0.4 and 0.6 s, alternating right and left; the node goes at 5.6 s and
    // takes its child tufts along.
    runAction(eng::sequence(tuft({100, 550}), eng::delay(0.2f), tuft({-100, 550}), eng::delay(0.2f), tuft({200, 500}),
                            eng::delay(0.2f), tuft({-200, 500}), eng::delay(5), eng::removeSelf()));
    return true;
}
