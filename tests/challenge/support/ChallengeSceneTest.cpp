/*
 * Drives a running challenge scene through simulated touches and counted frames, and observes it
 * through its phase, the recorded routes and the started effects. The base set-up must run first,
 * since it initialises the game data and director that the hooks and progress marks build on. A
 * test calls open() before the other helpers that reach into the scene, because they go through
 * the challenge pointer that it sets. Waiting is bounded by a number of passes, so a phase that
 * never comes cannot hang a test.
 */
#include "ChallengeSceneTest.h"

#include "app/bridge/AppCallBack.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"

void ChallengeSceneTest::SetUp() {
    HudTest::SetUp();
    AppCallBack::removeAllCallBack();
    GameData::setSpriteSheetHooks({
        .addSheet =
            [](const std::string& plist, const std::string& picture) {
                eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist, picture);
            },
        .removeSheet =
            [](const std::string& plist) { eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(plist); },
        .removeFrame = [](const std::string& name) { eng::SpriteFrameCache::instance().removeSpriteFrameByName(name); },
    });
    setRouteHandler([this](const RouteRequest& request) { routes.push_back(request); });
    // The value is read through the fixture at each draw, so a test can change drawValue midway
    // and affect the next roll.
    eng::Random::setUniformSource([this] { return drawValue; });
    // Midday: the afternoon sheets.
    eng::Clock::setSource([] { return eng::Clock::fromLocal({2026, 5, 1, 12, 0, 0}); });
    for (int step = PROGRESS_CHALLENGE_1; step <= PROGRESS_RARE; ++step)
        GameData::getInstance()->setProgress(static_cast<PROGRESS_ENUM>(step), true);
}

void ChallengeSceneTest::TearDown() {
    challenge = nullptr;
    // The scene goes while the route handler and sheet hooks are still installed, so calls it
    // makes on leaving still reach them.
    director->reset();
    setRouteHandler({});
    AppCallBack::removeAllCallBack();
    GameData::setSpriteSheetHooks({});
    eng::Clock::setSource({});
    HudTest::TearDown();
}

ChallengeScene* ChallengeSceneTest::open(int stageIndex, bool attemptedBefore) {
    if (attemptedBefore && GameData::getInstance()->getChallangeTimes(stageIndex) == 0)
        GameData::getInstance()->addChallangeTimes(stageIndex);
    auto scene = ChallengeScene::createScene(stageIndex);
    // The pointer does not own the scene; it is good only while the director keeps that scene.
    challenge = dynamic_cast<ChallengeScene*>(scene->getChildren().front().get());
    director->replaceScene(scene);
    frames(1);
    return challenge;
}

void ChallengeSceneTest::skipToReady() {
    tapNode(challenge->getChildByName("btnSkip"));
    waitFor(CHALLENGE_PHASE_READY, 3);
}

bool ChallengeSceneTest::waitFor(ChallengePhase phase, float limit) {
    // The phase is tested before each frame, so one already reached costs no time; a limit of 3
    // allows 180 frames.
    for (int i = 0; i < static_cast<int>(limit * 60) && challenge->getPhase() != phase; ++i) frames(1);
    return challenge->getPhase() == phase;
}

void ChallengeSceneTest::charge(float heldSeconds) {
    touch(eng::TouchPhase::began, {320, 400});
    // Each touch steps a frame of its own, so holding for 0.5 s takes 1 + 30 + 1 frames.
    seconds(heldSeconds);
    touch(eng::TouchPhase::ended, {320, 400});
}

void ChallengeSceneTest::collectItems(float limit) {
    Tree* tree = challenge->getStage()->getTree();
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
        const ChallengePhase p = challenge->getPhase();
        if (tree->countItem() == 0 ||
            (p != CHALLENGE_PHASE_COLLECT && p != CHALLENGE_PHASE_ITEM_TOUCHED && p != CHALLENGE_PHASE_DIRECTING &&
             p != CHALLENGE_PHASE_BONUS && p != CHALLENGE_PHASE_BONUS_TOUCHED))
            return;
        bool tapped = false;
        for (DropItem* item : tree->getDropItems()) {
            if (item->isTouchLocked()) continue;
            tap(item->getParent()->convertToWorldSpace(item->getPosition()));
            tapped = true;
            // A tap steps two frames, during which the items can change, so the list is fetched
            // again after each one.
            break;
        }
        if (!tapped) frames(1);
    }
}

bool ChallengeSceneTest::tapUntil(ChallengePhase phase, int taps) {
    for (int i = 0; i < taps && challenge->getPhase() != phase; ++i) {
        tap({320, 500});
        // With the two frames of the tap, each round lasts 38 frames, so 12 taps cover 456.
        seconds(0.6f);
    }
    return challenge->getPhase() == phase;
}

void ChallengeSceneTest::tapNode(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    const eng::Size size = node->getContentSize();
    const eng::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    tap(centre);
    frames(1);
}

std::vector<RouteRequest> ChallengeSceneTest::takeRoutes() {
    std::vector<RouteRequest> taken;
    taken.swap(routes);
    return taken;
}

bool ChallengeSceneTest::played(const std::string& file) {
    for (const std::string& effect : takeEffects())
        if (effect == file) return true;
    return false;
}
