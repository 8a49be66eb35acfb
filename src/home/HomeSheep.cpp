/*
 * Runs the sheep as a chain of states, in which each anm method enters its state through initAnm
 * and usually queues the action that leads to the next. Left alone, the sheep cycles between
 * standing, walking, sleeping and shaking its hips. The wool check moves it into a woolly state,
 * and a tap there shears it, pays coins and lowers the wool count. When no wool is left, it passes
 * through the twinkle and the shorn pose back to idling. Two fields carry the result outwards:
 * anmState decides what a tap does, and modalViewFlg tells the scene whether to show the panel.
 */
#include "home/HomeSheep.h"

#include <cmath>

#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/GameDataCalculations.h"
#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/text/Menu.h"
#include "home/HomeWool.h"
#include "ui/WidgetSupport.h"

namespace {
// The finger points at the sheep from its upper left.
constexpr eng::Vec2 kFingerAt{-100, 150};
// The tap area: 300 by 200 above a point a little below the foothold.
constexpr float kTapWidth = 300, kTapHeight = 200;
constexpr eng::Vec2 kTapAt{0, -40};
constexpr float kScissorsTilt = 60, kScissorsBlink = 0.5f, kScissorsEase = 1.2f;
// A walk turns back before the sheep leaves this band around its home point.
constexpr float kWalkEdge = 150;
// The band a vertical step keeps to.
constexpr float kWalkTop = 180, kWalkBottom = -100;
constexpr float kRockAngle = 2, kRockStep = 0.5f, kRockEaseIn = 1.5f, kRockEaseOut = 2;
constexpr float kTickleTime = 2, kTwinkleTime = 2, kEatTime = 2;
constexpr float kEatEndVoiceAt = 1.3f, kCutEndVoiceAt = 0.8f, kVoiceToNormal = 1.7f;
// Where the tufts fly out, from the flip-book's position.
constexpr float kTuftsAcross = 100, kTuftsUp = 50;
constexpr float kCutBonusRate = 0.2f;

uint32_t roll() { return eng::Random::uniform32(); }
// Gives 0 to n - 1, so 4 + drawBelow(6) is 4 to 9. The test for n also keeps the remainder from
// dividing by zero.
int drawBelow(int n) { return n > 0 ? static_cast<int>(roll() % static_cast<uint32_t>(n)) : 0; }
// The division is done in double because a float cannot hold every 32-bit draw. Narrowing can
// still round the very largest draws up to exactly 1.
float drawUnit() { return static_cast<float>(static_cast<double>(roll()) / 4294967296.0); }

void playButton() { BgmPlayer::getInstance()->playSeIfOn("button.mp3"); }

// The voice after eating and after the shorn pose cuts off the effect before it.
void eatEndVoice() {
    if (!GameData::getInstance()->isSoundOn()) return;
    BgmPlayer::getInstance()->stopSe();
    BgmPlayer::getInstance()->playSe("vo_eat_end.mp3", false);
}
}  // namespace

eng::Ptr<HomeSheep> HomeSheep::create(int strLv, int phyLv, int figLv) {
    return eng::create<HomeSheep>(strLv, phyLv, figLv);
}

bool HomeSheep::init(int strLv, int phyLv, int figLv) {
    if (!Node::init()) return false;
    setContentSize(eng::Director::getInstance()->getVisibleSize());
    // The sprite must exist first: the tap area, the scissors and the finger become its children,
    // so that they travel with the sheep when it walks.
    auto sheep = HomeSheepAnimeList::create(strLv, phyLv, figLv);
    spriteSheep = sheep.get();
    addChild(sheep);
    addInvisibleButton();
    addScissors();
    auto finger = IndexFinger::create();
    finger->setFadeAndSlide();
    finger->setPosition(kFingerAt);
    finger->setVisible(false);
    hintFinger = finger.get();
    spriteSheep->addChild(finger);
    return true;
}

// The home point is set on this node, while walks move spriteSheep inside it. The limits in
// setMoveByPoint are therefore relative to this point, not to the screen.
void HomeSheep::initPosition(eng::Vec2 position) {
    setPosition(position);
    initialPosition = position;
}

void HomeSheep::setFurColor(int strLv, int phyLv, int figLv) { spriteSheep->setFurColor(strLv, phyLv, figLv); }

void HomeSheep::addInvisibleButton() {
    auto area = [] {
        auto blank = eng::Sprite::create();
        blank->setTextureRect({0, 0, kTapWidth, kTapHeight});
        blank->setOpacity(0);
        return blank;
    };
    auto item = eng::MenuItemSprite::create(area(), area(), [this](eng::MenuItem*) { onTap(); });
    // Anchored at its bottom middle and placed at the menu's origin, the area spans -150 to 150
    // across and -40 to 160 upwards from the sprite's position.
    item->setAnchorPoint({0.5f, 0});
    item->setPosition(0, 0);
    tapItem = item.get();
    auto menu = eng::Menu::create();
    menu->setPosition(kTapAt);
    menu->addItem(item);
    spriteSheep->addChild(menu);
}

void HomeSheep::addScissors() {
    auto scissors = eng::Sprite::createWithSpriteFrameName("scissors.png");
    const eng::Size size = spriteSheep->getObjectSize();
    scissors->setPosition(-0.3f * size.width, 0.3f * size.height);
    scissors->setRotation(kScissorsTilt);
    // The blink is started once, on the scissors themselves, so that initAnm, which stops the
    // actions of spriteSheep, only has to switch their visibility.
    scissors->runAction(eng::repeatForever(eng::sequence(eng::easeInOut(eng::fadeIn(kScissorsBlink), kScissorsEase),
                                                         eng::easeInOut(eng::fadeOut(kScissorsBlink), kScissorsEase))));
    scissors->setVisible(false);
    scissorsSprite = scissors.get();
    spriteSheep->addChild(scissors);
}

// Each tap on a woolly sheep shears one unit. Taps during the twinkle and the shorn pose are
// ignored, so the end of a shearing plays through. In every other state, eating included, a tap
// breaks off what is going on and tickles the sheep.
void HomeSheep::onTap() {
    switch (anmState) {
        case HOME_SHEEP_HAIRY_S:
        case HOME_SHEEP_HAIRY_M:
        case HOME_SHEEP_HAIRY_L:
            playButton();
            anmCut();
            break;
        case HOME_SHEEP_TWINKLE:
        case HOME_SHEEP_CUT_END: break;
        default:
            playButton();
            anmTicklish();
            break;
    }
}

// Every state change must pass through here. Stopping the actions first drops the follow-up queued
// by the old state, which would otherwise fire later and pull the sheep out of the new one. The
// rotation is reset because the rocking of the large woolly state can be stopped in mid-tilt.
// Position and facing are kept, so the sheep goes on from where it was.
void HomeSheep::initAnm(HOME_SHEEP_ANIME state, bool showScissors, bool modalFlg) {
    spriteSheep->stopAllActions();
    spriteSheep->setRotation(0);
    anmState = state;
    scissorsSprite->setVisible(showScissors);
    hintFinger->setVisible(showScissors);
    modalViewFlg = modalFlg;
}

// The facing also steers the next step, since setMoveByPoint takes its direction from the sign of
// the horizontal scale.
void HomeSheep::randomFacing() { spriteSheep->setScaleX(roll() % 2 == 0 ? -1 : 1); }

// The delay runs on spriteSheep, so the next initAnm cancels it. On any other node it would
// survive a change of state.
void HomeSheep::after(float seconds, std::function<void()> next) {
    spriteSheep->runAction(eng::sequence(eng::delay(seconds), eng::call(std::move(next))));
}

// ---- the idle cycle ----------------------------------------------------------------

float HomeSheep::anmNormal() {
    initAnm(HOME_SHEEP_NORMAL, false, false);
    randomFacing();
    const float d = static_cast<float>(4 + drawBelow(6));
    spriteSheep->setAnm(HOME_SHEEP_NORMAL);
    // After 4 to 9 seconds the draw gives a hip shake in 20 cases of 100, sleep in 10 and a walk
    // in the remaining 70.
    after(d, [this] {
        const int r = drawBelow(100);
        if (r < 20)
            anmShakeHip();
        else if (r < 30)
            anmSleep();
        else
            anmWalkMoveBy();
    });
    return d;
}

float HomeSheep::anmWalkMoveBy() {
    initAnm(HOME_SHEEP_WALK, false, false);
    const float d = static_cast<float>(2 + drawBelow(4));
    const eng::Vec2 offset = setMoveByPoint(70, 35);
    spriteSheep->setAnm(HOME_SHEEP_WALK);
    // The next state is chosen only when the step has ended: a hip shake in 20 cases of 100,
    // otherwise standing.
    spriteSheep->runAction(eng::sequence(eng::moveBy(d, offset), eng::call([this] {
                                             if (drawBelow(100) < 20)
                                                 anmShakeHip();
                                             else
                                                 anmNormal();
                                         })));
    return d;
}

float HomeSheep::anmSleep() {
    initAnm(HOME_SHEEP_SLEEP, false, false);
    const float d = static_cast<float>(10 + drawBelow(10));
    spriteSheep->setAnm(HOME_SHEEP_SLEEP);
    after(d, [this] { anmNormal(); });
    return d;
}

float HomeSheep::anmShakeHip() {
    initAnm(HOME_SHEEP_SHAKE_HIP, false, false);
    const float d = static_cast<float>(3 + drawBelow(4));
    spriteSheep->setAnm(HOME_SHEEP_SHAKE_HIP);
    after(d, [this] { anmNormal(); });
    return d;
}

// A further tap while tickled lands here again and starts the two seconds afresh.
float HomeSheep::anmTicklish() {
    initAnm(HOME_SHEEP_TICKLISH, false, false);
    spriteSheep->setAnm(HOME_SHEEP_TICKLISH);
    after(kTickleTime, [this] { anmNormal(); });
    return kTickleTime;
}

// Returns the offset of one step and may turn the sheep as a side effect, so it belongs before the
// move is started. The distance is drawn as 0 to xRange - 1 and gets its sign from the facing. At
// x 100 with a draw of 60 the sum of 160 passes the edge of 150, so the sheep turns and the offset
// becomes -60.
eng::Vec2 HomeSheep::setMoveByPoint(int xRange, int yRange) {
    int dx = drawBelow(xRange);
    const float x = spriteSheep->getPositionX();
    if (x + static_cast<float>(dx) < -kWalkEdge)
        spriteSheep->setScaleX(1);
    else if (x + static_cast<float>(dx) > kWalkEdge)
        spriteSheep->setScaleX(-1);
    if (spriteSheep->getScaleX() < 0) dx = -dx;
    float dy = 0;
    // Only one step in three has a vertical part. With yRange 35, h is 17.5: near the top the step
    // is -35 to -1, near the bottom 0 to 16, and in between -17 to 16.
    if (drawBelow(3) == 0) {
        const float y = spriteSheep->getPositionY();
        const float h = static_cast<float>(yRange) * 0.5f;
        if (y + h > kWalkTop)
            dy = static_cast<float>(drawBelow(yRange) - yRange);
        else if (y - h < kWalkBottom)
            dy = static_cast<float>(drawBelow(static_cast<int>(std::trunc(h))));
        else
            dy = std::trunc(static_cast<float>(drawBelow(yRange)) - h);
    }
    return {static_cast<float>(dx), dy};
}

// ---- woolly states ----------------------------------------------------------------

float HomeSheep::anmHairyS() {
    // The wool check repeats while the state lasts; without this return each check would restart
    // the pause and cut off a step. It also leaves the sheep undisturbed when shearing goes from 3
    // units to 2.
    if (anmState == HOME_SHEEP_HAIRY_S) return 0;
    initAnm(HOME_SHEEP_HAIRY_S, true, true);
    randomFacing();
    const float d = static_cast<float>(3 + drawBelow(5));
    spriteSheep->setAnm(HOME_SHEEP_HAIRY_S);
    after(d, [this] { anmHairySmoveBy(); });
    return d;
}

float HomeSheep::anmHairySmoveBy() {
    // Enters the same state again directly, past the guard in anmHairyS, to replace the finished
    // pause with a step.
    initAnm(HOME_SHEEP_HAIRY_S, true, true);
    const float d = static_cast<float>(3 + drawBelow(5));
    const eng::Vec2 offset = setMoveByPoint(40, 20);
    spriteSheep->setAnm(HOME_SHEEP_HAIRY_S);
    // The sheep is still small-woolly when the step ends, so it stays where it stopped.
    spriteSheep->runAction(eng::sequence(eng::moveBy(d, offset), eng::call([this] { anmHairyS(); })));
    return d;
}

float HomeSheep::anmHairyM() {
    if (anmState == HOME_SHEEP_HAIRY_M) return 0;
    initAnm(HOME_SHEEP_HAIRY_M, true, true);
    randomFacing();
    const float d = static_cast<float>(4 + drawBelow(6));
    spriteSheep->setAnm(HOME_SHEEP_HAIRY_M);
    after(d, [this] { anmHairyMmoveBy(); });
    return d;
}

float HomeSheep::anmHairyMmoveBy() {
    initAnm(HOME_SHEEP_HAIRY_M, true, true);
    const float d = static_cast<float>(4 + drawBelow(6));
    // The ranges shrink as the wool grows: 40 by 20 when small, 20 by 10 here, and no steps at all
    // when large.
    const eng::Vec2 offset = setMoveByPoint(20, 10);
    spriteSheep->setAnm(HOME_SHEEP_HAIRY_M);
    spriteSheep->runAction(eng::moveBy(d, offset));
    return d;
}

float HomeSheep::anmHairyL() {
    if (anmState == HOME_SHEEP_HAIRY_L) return 0;
    initAnm(HOME_SHEEP_HAIRY_L, true, true);
    spriteSheep->setScaleX(1);
    spriteSheep->setAnm(HOME_SHEEP_HAIRY_L);
    // Rocks from upright to one side, back, to the other side and back again, two seconds a round,
    // until another state stops it. initAnm has just set the rotation to 0, so the first round
    // starts without a jump.
    spriteSheep->runAction(
        eng::repeatForever(eng::sequence(eng::easeIn(eng::rotateTo(kRockStep, 0), kRockEaseIn),
                                         eng::easeOut(eng::rotateTo(kRockStep, kRockAngle), kRockEaseOut),
                                         eng::easeIn(eng::rotateTo(kRockStep, 0), kRockEaseIn),
                                         eng::easeOut(eng::rotateTo(kRockStep, -kRockAngle), kRockEaseOut))));
    return 1.0f;
}

// ---- shearing ---------------------------------------------------------------------

long long HomeSheep::getCutBonusCoin() {
    GameData* data = GameData::getInstance();
    const GameRegulation reg = data->getReg();
    // The payout is based on what the next level of all three stats would cost together, so it
    // follows the player's levels. The wool state at the moment of the call decides how that sum
    // is converted.
    const long long sum = data->getCost(data->getStrLv(), reg.HornGrowthCost) +
                          data->getCost(data->getPhyLv(), reg.PhysicalGrowthCost) +
                          data->getCost(data->getFigLv(), reg.FightingGrowthCost);
    return GameDataCalculations::getConvertCoin(GameDataCalculations::getFurState(data->getFurCountFromCalc()), sum);
}

float HomeSheep::anmCut() {
    GameData* data = GameData::getInstance();
    PlayData* play = PlayData::getInstance();
    // Paid before subFurCount below, because the bonus reads the current count: shearing at 7
    // units pays for the state of 7, not of 6.
    data->addCurrentCoin(getCutBonusCoin());
    // One count-up step for each coin that will fly to the header.
    play->setCoinCalcCount(play->getCoinCalcCount() + HomeWoolAnime::kTufts);
    data->setPrevTime();
    playEffect("mowed_wool.mp3");
    const eng::Color3B colour = PlayData::getColor(data->getStrParam(), data->getPhyParam(), data->getFigParam());
    auto wool = HomeWoolAnime::create(colour);
    // Gives a sideways shift of -50 to 50 and a height of 50 to 100 above the sheep's current
    // position.
    const float across = drawUnit() * kTuftsAcross - kTuftsAcross / 2;
    const float up = drawUnit() * kTuftsUp + kTuftsUp;
    wool->setPosition(spriteSheep->getPosition() + eng::Vec2(across, up));
    // On the sheep node, so that the tufts neither follow the sheep nor stop with its next state.
    addChild(wool);
    data->subFurCount(1);
    const int left = data->getFurCountFromCalc();
    // The limits match those in updateFur: 1 to 3 units are small, 4 to 6 medium. With 7 or more
    // left no branch is taken and the running state continues, still open to the next tap.
    if (left <= 0)
        anmTwinkle(0);
    else if (left <= 3)
        anmHairyS();
    else if (left <= 6)
        anmHairyM();
    return 0;
}

// The modal flag stays set here and in the shorn pose, so the panel closes only when anmNormal
// clears it, after 2 + 0.8 + 1.7 = 4.5 seconds.
float HomeSheep::anmTwinkle(float) {
    initAnm(HOME_SHEEP_TWINKLE, false, true);
    spriteSheep->setAnm(HOME_SHEEP_TWINKLE);
    after(kTwinkleTime, [this] { anmCutEnd(0); });
    return 0;
}

float HomeSheep::anmCutEnd(float) {
    initAnm(HOME_SHEEP_CUT_END, false, true);
    spriteSheep->setAnm(HOME_SHEEP_CUT_END);
    spriteSheep->runAction(eng::sequence(eng::delay(kCutEndVoiceAt), eng::call(eatEndVoice), eng::delay(kVoiceToNormal),
                                         eng::call([this] { anmNormal(); })));
    return 0;
}

// ---- eating -----------------------------------------------------------------------

float HomeSheep::anmEating() {
    // Buying levels in quick succession comes through here each time: the pending end of the meal
    // is dropped and the two seconds begin again.
    initAnm(HOME_SHEEP_EATING, false, false);
    if (GameData::getInstance()->isSoundOn()) {
        // Earlier effects are stopped so that the eating voices of repeated purchases do not pile
        // up.
        BgmPlayer::getInstance()->stopSeAll();
        BgmPlayer::getInstance()->playSe("vo_eating.mp3", false);
    }
    spriteSheep->setAnm(HOME_SHEEP_EATING);
    after(kEatTime, [this] { anmEatEnd(); });
    return kEatTime;
}

float HomeSheep::anmEatEnd() {
    initAnm(HOME_SHEEP_END_EAT, false, false);
    spriteSheep->setAnm(HOME_SHEEP_END_EAT);
    // The voice comes 1.3 seconds in and standing follows 1.7 later, the 3 seconds returned below.
    // With the meal before it, eating takes 5 seconds in all.
    spriteSheep->runAction(eng::sequence(eng::delay(kEatEndVoiceAt), eng::call(eatEndVoice), eng::delay(kVoiceToNormal),
                                         eng::call([this] { anmNormal(); })));
    return kEatEndVoiceAt + kVoiceToNormal;
}
