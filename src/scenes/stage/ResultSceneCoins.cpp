// The result's coins: the run's items counted into drops and added to the
// stage's drop file, and the first tap's conversion with the coins that fly
// from the items' pictures into the header's counter.
#include <algorithm>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/ValueRange.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "scenes/SceneKit.h"
#include "scenes/stage/ResultScene.h"
#include "ui/HeaderCommon.h"
#include "ui/ViewPoint.h"

namespace {
constexpr const char* kPromptHome = "tap_message_home.png";
constexpr float kCoinFrameTime = 0.05f;
constexpr float kFlightEaseRate = 0.6f;
// The second control point of a coin's curve lies this far from its start:
// up to half the width to either side, and up to this high above.
constexpr uint32_t kBendWidth = 800;
constexpr uint32_t kBendHeight = 300;
}  // namespace

DropList ResultScene::getDropVector() {
    DropList list;
    for (int number : PlayData::getInstance()->getItem()) {
        auto same = std::find_if(list.begin(), list.end(), [number](const DropPtr& d) { return d->kind == number; });
        if (same != list.end())
            ++(*same)->num;
        else
            list.push_back(std::make_shared<Drop>(Drop{number, 1}));
    }
    std::sort(list.begin(), list.end(), [](const DropPtr& a, const DropPtr& b) { return a->kind < b->kind; });
    // The run counts into its stage's file once, however often the list is asked for.
    if (!dropsSaved) {
        dropsSaved = true;
        saveGetItem(list, GameData::getInstance()->getChallengeCollectDrop(stageIndex));
    }
    return list;
}

void ResultScene::saveGetItem(const DropList& runDrops, DropList saved) {
    for (const DropPtr& run : runDrops) {
        auto same =
            std::find_if(saved.begin(), saved.end(), [&run](const DropPtr& d) { return d && d->kind == run->kind; });
        // The saved records are shared with the game data's cache: change a
        // copy. A count at the top stays there.
        if (same != saved.end())
            *same = std::make_shared<Drop>(Drop{run->kind, valueRange::addSaturated((*same)->num, run->num)});
        else
            setNonObtain(saved, std::make_shared<Drop>(*run));
    }
    GameData::getInstance()->setChallangeCollectKind(stageIndex, std::move(saved));
}

void ResultScene::setNonObtain(DropList& saved, DropPtr drop) {
    auto empty = std::find(saved.begin(), saved.end(), nullptr);
    if (empty != saved.end())
        *empty = std::move(drop);
    else
        saved.push_back(std::move(drop));
}

void ResultScene::changeCoinAnm() {
    tapState = TAP_IGNORED;
    long long sum = 0;
    float wait = 0;
    for (const ResultItem& item : resultItems) {
        const long long coins =
            static_cast<long long>(item.drop->num) * ItemData::get(item.drop->kind)->ConversionValue;
        pendingCoins += coins;
        sum += coins;
        flyCoins(item, wait);
        wait += kDropStagger;
    }
    GameData::getInstance()->addCurrentCoin(sum);
    // Items whose pictures are all missing leave nothing to fly.
    if (coinsInFlight.empty()) allCoinsLanded();
}

void ResultScene::flyCoins(const ResultItem& item, float wait) {
    PlayData* play = PlayData::getInstance();
    const eng::Vec2 from = item.picture->getPosition();
    for (int i = 0; i < kCoinsPerItem; ++i) {
        play->setCoinCalcCount(play->getCoinCalcCount() + 1);
        auto coin = eng::Sprite::createWithSpriteFrameName("anm_coin_2.png");
        coin->setPosition(from);
        coin->setVisible(false);
        addChild(coin);
        auto spin = eng::Animation::createWithFrameNames(
            {"anm_coin_3.png", "anm_coin_0.png", "anm_coin_1.png", "anm_coin_2.png"}, kCoinFrameTime);
        spin->setRestoreOriginalFrame(false);
        coin->runAction(eng::repeatForever(eng::animate(spin)));

        const float dx = static_cast<float>(eng::Random::uniform32() % kBendWidth) - kBendWidth / 2.0f;
        const float dy = static_cast<float>(eng::Random::uniform32() % kBendHeight);
        const eng::BezierConfig path{from, from + eng::Vec2(dx, dy), ViewPoint::top(-273, -40)};
        eng::Sprite* raw = coin.get();
        coin->runAction(eng::sequence(eng::delay(wait), eng::show(),
                                      eng::easeInOut(eng::bezierTo(kCoinFlight, path), kFlightEaseRate),
                                      eng::call([this, raw] { arrive(raw); })));
        coinsInFlight.push_back(coin);
    }
    eng::Ptr<eng::Sprite> picture = item.picture;
    runAction(eng::sequence(eng::delay(wait), eng::call([picture] {
                                picture->removeFromParent();
                                playEffect("coin_change.mp3");
                            })));
}

void ResultScene::arrive(eng::Sprite* coin) {
    header->coinGetAnm();
    auto it = std::find_if(coinsInFlight.begin(), coinsInFlight.end(),
                           [coin](const eng::Ptr<eng::Sprite>& c) { return c.get() == coin; });
    if (it == coinsInFlight.end()) return;
    eng::Ptr<eng::Sprite> keep = *it;
    coinsInFlight.erase(it);
    keep->removeFromParent();
    PlayData* play = PlayData::getInstance();
    play->setViewCoinFromCalc();
    // The count-up step asks the header for a pulse too; this coin has had its one.
    play->setCoinGetAnmFlg(false);
    if (coinsInFlight.empty()) allCoinsLanded();
}

void ResultScene::allCoinsLanded() {
    convertedCoins += pendingCoins;
    pendingCoins = 0;
    tapPrompt->setSpriteFrame(kPromptHome);
    tapState = TAP_LEAVES;
}
