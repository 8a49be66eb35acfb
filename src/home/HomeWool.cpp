/*
 * Runs a chain of timed callbacks. A sequence on the HomeWoolAnime node calls spawn for each
 * index, each tuft then runs its own delay that ends in turnIntoCoin, and each coin gets a bezier
 * flight whose end calls PlayData. The index i travels along the whole chain, choosing the start
 * velocity and later the side of the hop. Tufts and coins are children of the same node, so a
 * position can pass from one to the other unchanged.
 */
#include "home/HomeWool.h"

#include "data/PlayData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "ui/BezierAnimation.h"
#include "ui/WidgetSupport.h"

namespace {
// Indexed by spawn's i. Even entries fly right and odd ones left, and turnIntoCoin counts on that
// parity.
constexpr eng::Vec2 kVelocities[HomeWoolAnime::kTufts] = {{200, 450}, {-200, 450}, {300, 400}, {-400, 400}};
constexpr float kTuftScale = 1.5f;
// A coin hops away from the sheep on the side its tuft flew to.
constexpr eng::Vec2 kHopRight{40, 20}, kHopLeft{-40, 20};
constexpr float kCoinFrameTime = 0.05f;
}  // namespace

// ---- one tuft -------------------------------------------------------------------

eng::Ptr<HomeWool> HomeWool::create(int type, eng::Color3B colour, eng::Vec2 velocity) {
    return eng::create<HomeWool>(type, colour, velocity);
}

// ---- the four tufts -------------------------------------------------------------

eng::Ptr<HomeWoolAnime> HomeWoolAnime::create(eng::Color3B colour) { return eng::create<HomeWoolAnime>(colour); }

bool HomeWoolAnime::init(eng::Color3B colour) {
    if (!Node::init()) return false;
    std::vector<eng::ActionPtr> steps;
    for (int i = 0; i < kTufts; ++i) {
        // Captured by value, since the calls run after init has returned. They come at 0, 0.2, 0.4
        // and 0.6 s, so the last tuft is out before the first one turns at 0.7 s.
        steps.push_back(eng::call([this, i, colour] { spawn(i, colour); }));
        steps.push_back(eng::delay(kSpawnGap));
    }
    runAction(eng::sequence(std::move(steps)));
    return true;
}

void HomeWoolAnime::spawn(int i, eng::Color3B colour) {
    const int type = eng::Random::crand() % 3 + 1;
    auto tuft = HomeWool::create(type, colour, kVelocities[i]);
    tuft->setScale(kTuftScale);
    HomeWool* flying = tuft.get();
    addChild(tuft);
    flying->runAction(
        eng::sequence(eng::delay(kFlightTime), eng::call([this, i, flying] { turnIntoCoin(i, flying); })));
}

void HomeWoolAnime::turnIntoCoin(int i, HomeWool* tuft) {
    playEffect("coin_change.mp3");
    auto coin = TepoCoin::create();
    // Read before removeChild, since tuft is a raw pointer and removing the child may free it.
    coin->setPosition(tuft->getPosition());
    removeChild(tuft);
    TepoCoin* flying = coin.get();
    addChild(coin);
    // The target is in screen points while the coin moves in this node's space, hence the
    // conversion.
    BezierAnimation::bezierFromJump(flying, i % 2 == 0 ? kHopRight : kHopLeft, convertToNodeSpace(kCoinTarget),
                                    [] { PlayData::getInstance()->setViewCoinFromCalc(); });
}

// ---- the coin -------------------------------------------------------------------

bool TepoCoin::init() {
    if (!Node::init()) return false;
    // The still picture is also the last frame of the loop below, so the spin goes on from it with
    // anm_coin_3.
    auto sprite = eng::Sprite::createWithSpriteFrameName("anm_coin_2.png");
    const eng::Size size = sprite->getContentSize();
    setContentSize(size);
    sprite->setPosition(size.width / 2, size.height / 2);
    sprite->runAction(eng::repeatForever(eng::animate(eng::Animation::createWithFrameNames(
        {"anm_coin_3.png", "anm_coin_0.png", "anm_coin_1.png", "anm_coin_2.png"}, kCoinFrameTime))));
    addChild(sprite);
    return true;
}
