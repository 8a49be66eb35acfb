/*
 * Plays the sheep's part in a challenge as a set of short operations that the caller strings
 * together. Most go through pose(), which sets the gauge and the flip-book, and then start a move
 * on the sheep node itself. The flip-books run on the child animeList, so stopping the sheep's own
 * actions does not stop them. The returned seconds are only a number for the caller: nothing here
 * waits for a move to end before the next operation. anmReady also starts a per-frame watch that
 * ends once the sheep is pushed back to kLostAt.
 */
#include "challenge/field/ChallengeSheep.h"

#include <cmath>

#include "challenge/field/ChallengeWool.h"
#include "challenge/field/FieldSupport.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "ui/ViewPoint.h"

namespace {
const eng::Vec2 kGaugeAt{0, 300};
constexpr float kReadyX = -200;

// Derived from the player's three stored parameters at the moment of the call, not from the values
// the sheep was created with.
eng::Color3B woolColour() {
    GameData* data = GameData::getInstance();
    return PlayData::getColor(data->getStrParam(), data->getPhyParam(), data->getFigParam());
}
}  // namespace

eng::Ptr<ChallengeSheep> ChallengeSheep::create(int str, int phy, int fig) {
    return eng::create<ChallengeSheep>(str, phy, fig);
}

bool ChallengeSheep::init(int str, int phy, int fig) {
    if (!Node::init()) return false;
    auto list = ChallengeSheepAnimeList::create(str, phy, fig);
    list->setAnm(SHEEP_ANIME_PURR, far);
    // The sheep keeps plain pointers to both children; adding them as children is what keeps them
    // alive.
    animeList = list.get();
    addChild(list);
    far = SHEEP_FAR_T;
    auto ring = PowerGauge::create();
    ring->setPosition(kGaugeAt);
    gauge = ring.get();
    addChild(ring);
    return true;
}

// Every ground() target takes its y from basePosition, so the sheep must be placed through this
// setter before it is told to move.
void ChallengeSheep::setPosition(const eng::Vec2& p) {
    Node::setPosition(p);
    basePosition = p;
}

// Needs the gauge made in init, or one given to setGauge, for every choice but keep. The far value
// is passed along unchanged; once anmJump, anmCwalk or anmCut has set SHEEP_FAR_F, later poses use
// it too.
void ChallengeSheep::pose(SHEEP_ANIME anime, Gauge how) {
    switch (how) {
        case Gauge::hide: gauge->setVisible(false); break;
        case Gauge::show: gauge->setVisible(true); break;
        case Gauge::resetAndShow:
            gauge->resetGauge();
            gauge->setVisible(true);
            break;
        case Gauge::resetAndHide:
            gauge->resetGauge();
            gauge->setVisible(false);
            break;
        case Gauge::keep: break;
    }
    animeList->setAnm(anime, far);
}

// Adds a move without stopping one that still runs. Operations that may interrupt a motion
// therefore call stopAllActions first.
void ChallengeSheep::moveAlong(float duration, float x) { runAction(eng::moveTo(duration, ground(x))); }

void ChallengeSheep::shortCutToReady() {
    pose(SHEEP_ANIME_READY, Gauge::hide);
    setPosition(ground(kReadyX));
}

float ChallengeSheep::anmWalk() {
    pose(SHEEP_ANIME_WALK, Gauge::hide);
    moveAlong(4, kReadyX);
    return 4;
}

float ChallengeSheep::anmWalk1() {
    pose(SHEEP_ANIME_WALK, Gauge::hide);
    moveAlong(4, 320);
    return 4;
}

float ChallengeSheep::anmWalkResult() {
    pose(SHEEP_ANIME_WALK, Gauge::hide);
    // The remembered height is already the scene's own: only x moves to the centre.
    runAction(eng::moveTo(4, {ViewPoint::center(0, 0).x, basePosition.y}));
    return 4;
}

float ChallengeSheep::anmPurr() {
    pose(SHEEP_ANIME_PURR, Gauge::hide);
    return 0;
}

float ChallengeSheep::anmReady() {
    pose(SHEEP_ANIME_READY, Gauge::resetAndShow);
    setActivatableFlg(true);
    // Starts update(), which clears the activatable flag again when the sheep is lost.
    scheduleUpdate();
    return 0;
}

// The charge steps divide by speed, so it must be above zero. A speed of 2 halves the times: 0.5 s
// for each of the first three steps and 1 s for the fourth. Each target lies 200 further back than
// the one before, from -350 to -950.
float ChallengeSheep::anmCharge1(float speed) {
    pose(SHEEP_ANIME_BACKS, Gauge::show);
    moveAlong(1 / speed, -350);
    return 1 / speed;
}

float ChallengeSheep::anmCharge2(float speed) {
    pose(SHEEP_ANIME_BACKM, Gauge::show);
    moveAlong(1 / speed, -550);
    return 1 / speed;
}

float ChallengeSheep::anmCharge3(float speed) {
    pose(SHEEP_ANIME_BACKB, Gauge::show);
    moveAlong(1 / speed, -750);
    return 1 / speed;
}

float ChallengeSheep::anmCharge4(float speed) {
    pose(SHEEP_ANIME_BACKL, Gauge::keep);
    moveAlong(2 / speed, -950);
    return 2 / speed;
}

float ChallengeSheep::anmChargeRestart() {
    pose(SHEEP_ANIME_RESTART, Gauge::hide);
    moveAlong(1.5f, kReadyX);
    return 1.5f;
}

float ChallengeSheep::anmTail1() {
    pose(SHEEP_ANIME_TAILS, Gauge::keep);
    return 0;
}
float ChallengeSheep::anmTail2() {
    pose(SHEEP_ANIME_TAILM, Gauge::keep);
    return 0;
}
float ChallengeSheep::anmTail3() {
    pose(SHEEP_ANIME_TAILB, Gauge::keep);
    return 0;
}
float ChallengeSheep::anmTail4() {
    pose(SHEEP_ANIME_TAILL, Gauge::keep);
    return 0;
}

float ChallengeSheep::anmRun() {
    pose(SHEEP_ANIME_DASH, Gauge::hide);
    // backIn first pulls a little away from the target, then shoots forward; the time stays 1 s.
    runAction(eng::backIn(eng::moveTo(1, ground(100))));
    return 1;
}

float ChallengeSheep::anmShock() {
    pose(SHEEP_ANIME_SHOCK, Gauge::hide);
    return 1;
}

float ChallengeSheep::anmBackToStartPos() {
    pose(SHEEP_ANIME_BACKS, Gauge::hide);
    // The hop takes 0.5 s and the walk back 2 s, which makes the 2.5 s returned.
    runAction(eng::sequence(eng::jumpTo(0.5f, ground(0), 50, 1), eng::moveTo(2, ground(-300))));
    return 2.5f;
}

float ChallengeSheep::anmLook() {
    pose(SHEEP_ANIME_LOOK, Gauge::hide);
    return 0;
}

float ChallengeSheep::anmBound() {
    pose(SHEEP_ANIME_REBOUND, Gauge::hide);
    // Turning by -3600 degrees is ten full turns, so a bound that runs to its end leaves the sheep
    // at the angle it started with.
    runAction(eng::spawn(eng::easeOut(eng::jumpTo(1, ground(-700), 350, 1), 2),
                         eng::easeOut(eng::rotateBy(1, -3600), 2), eng::scaleTo(0.1f, 1.0f)));
    return 1;
}

float ChallengeSheep::anmHoldon1() {
    pose(SHEEP_ANIME_HOLDONS, Gauge::hide);
    // A bound cut short would leave the sheep tilted, scaled or in mid-air, so its actions end
    // first and rotation, scale and place are then set outright.
    stopAllActions();
    setRotation(0);
    setScale(1);
    setPosition(ground(-700));
    moveAlong(2.5f, -1175);
    return 2.5f;
}

float ChallengeSheep::anmHoldon2() {
    pose(SHEEP_ANIME_HOLDONB, Gauge::hide);
    // The target lies beyond kLostAt. Starting from -1175, the sheep passes -1700 after about 2.4
    // s of the 2.6 s, and update() then clears the activatable flag.
    moveAlong(2.6f, -1750);
    return 2.6f;
}

float ChallengeSheep::anmStop() {
    pose(SHEEP_ANIME_STOP, Gauge::hide);
    // The slide goes on: only the flip-books stop.
    animeList->stopAllActions();
    return 2;
}

float ChallengeSheep::anmHoldonGetItem() {
    pose(SHEEP_ANIME_DASH, Gauge::hide);
    // The look pose follows by itself when the slide ends, at the moment the returned time is
    // over.
    runAction(eng::sequence(eng::easeInOut(eng::moveTo(1.5f, ground(-300)), 1.2f), eng::call([this] { anmLook(); })));
    return 1.5f;
}

float ChallengeSheep::anmFall() {
    gauge->setVisible(false);
    runAction(eng::spawn(eng::rotateBy(1.5f, -360), eng::moveTo(1.5f, {-1800, basePosition.y - 500})));
    // The fall itself lasts 1.5 s; the caller gets 3, which leaves another 1.5 s before its next
    // step.
    return 3;
}

float ChallengeSheep::anmJump() {
    playEffect("vo_holl_in_one.mp3");
    gauge->setVisible(false);
    far = SHEEP_FAR_F;
    animeList->setAnm(SHEEP_ANIME_JUMP, far);
    runAction(eng::jumpTo(2.5f, {-1790, basePosition.y - 500}, 800, 1));
    auto first = ChallengeWoolAnime::create(woolColour());
    // A second burst of wool follows 1 s into the 2.5 s jump. The bursts are children of the sheep
    // and so travel with it.
    runAction(eng::sequence(eng::delay(1), eng::call([this] { addChild(ChallengeWoolAnime::create(woolColour())); })));
    addChild(first);
    return 2.5f;
}

float ChallengeSheep::anmCwalk() {
    far = SHEEP_FAR_F;
    pose(SHEEP_ANIME_CWALK, Gauge::hide);
    // The zero-length move puts the sheep at the start of the walk without changing the remembered
    // point, which setPosition would do.
    runAction(eng::sequence(eng::moveTo(0, ground(-500)), eng::moveTo(3, ground(kReadyX))));
    return 3;
}

float ChallengeSheep::anmCut() {
    far = SHEEP_FAR_F;
    pose(SHEEP_ANIME_CUT, Gauge::resetAndHide);
    return 0;
}

float ChallengeSheep::anmRestart() {
    pose(SHEEP_ANIME_WALK, Gauge::resetAndHide);
    stopAllActions();
    // Walks at 200 points per second from wherever the sheep is: from -1000 it is 800 away and
    // takes 4 s. The time is worked out after the actions stop, so the distance is final.
    const float d = std::fabs(getPositionX() - kReadyX) / 200;
    moveAlong(d, kReadyX);
    return d;
}

float ChallengeSheep::anmDown() {
    stopAllActions();
    pose(SHEEP_ANIME_DOWN, Gauge::hide);
    return 0;
}

float ChallengeSheep::initPosFairamAttack(float duration) {
    pose(SHEEP_ANIME_BACKL, Gauge::keep);
    stopAllActions();
    // Ends at -950, the same spot as the fourth charge step, but in the time the caller chooses.
    moveAlong(duration, -950);
    return duration;
}

void ChallengeSheep::update(float) {
    // Compares the position itself, so it works whichever motion pushed the sheep back. After the
    // limit is reached the watch removes itself, and anmReady has to start it again.
    if (getPositionX() > kLostAt) return;
    setActivatableFlg(false);
    unscheduleUpdate();
}
