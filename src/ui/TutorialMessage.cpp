/*
 * Shows one tutorial picture from a table keyed by progress step. create goes through init, which
 * marks the step in GameData and then builds the bobbing sprite, taking its file and its anchor
 * from the same table row. A step without a row is still marked as done and gets kNoPicture.
 */
#include "ui/TutorialMessage.h"

#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {
struct Page {
    PROGRESS_ENUM step;
    const char* picture;
    eng::Vec2 anchor;
};

// One row per step: pageOf takes the first match, so a second row for the same step would never be
// used. The anchor is a fraction of the picture, counted from its lower-left corner: {0.5, 0.8}
// puts a point 80% of the way up on the caller's position, so most of the picture hangs below it.
constexpr Page kPages[] = {
    {PROGRESS_FIRST_HOME, "tutorial_1_home.png", {0.5f, 0.4f}},
    {PROGRESS_SELECT, "tutorial_2_select.png", {0.5f, 0.4f}},
    {PROGRESS_DETAIL, "tutorial_3_detail.png", {0.5f, 0.4f}},
    {PROGRESS_CHALLENGE_1, "tutorial_4_challenge_1.png", {0.5f, 0.8f}},
    {PROGRESS_CHALLENGE_2, "tutorial_4_challenge_2.png", {0.5f, 0.8f}},
    {PROGRESS_CHALLENGE_3, "tutorial_4_challenge_3.png", {0.8f, 0.4f}},
    {PROGRESS_CHALLENGE_4, "tutorial_4_challenge_4.png", {0.5f, 0.4f}},
    {PROGRESS_DROP_ITEM, "tutorial_5_get_item.png", {0.5f, 0.4f}},
    {PROGRESS_GAUGE_UP, "tutorial_6_gauge_up.png", {0.5f, 0.4f}},
    {PROGRESS_CUT_IN, "tutorial_7_cut_in.png", {0.5f, 0.4f}},
    {PROGRESS_FAIRAM, "tutorial_7_fairam.png", {0.5f, 0.7f}},
    {PROGRESS_SHOCK, "tutorial_11_shock.png", {0.5f, 0.5f}},
    {PROGRESS_GAUGE_DOWN, "tutorial_11_gauge_down.png", {0.5f, 0.4f}},
    {PROGRESS_RARE, "tutorial_12_rare.png", {0.5f, 0.4f}},
    {PROGRESS_RESULT, "tutorial_8_result.png", {0.5f, 0.3f}},
    {PROGRESS_SECOND_HOME_1, "tutorial_9_home_1.png", {0.5f, 0.8f}},
    {PROGRESS_SECOND_HOME_2, "tutorial_9_home_2.png", {0.5f, 0.5f}},
    {PROGRESS_SECOND_HOME_3, "tutorial_9_home_3.png", {0.3f, 0.5f}},
    {PROGRESS_SECOND_HOME_4, "tutorial_9_home_4.png", {0.5f, 0.5f}},
    {PROGRESS_SECOND_HOME_5, "tutorial_9_home_5.png", {0.7f, 0.5f}},
    {PROGRESS_SECOND_HOME_6, "tutorial_9_home_6.png", {0.5f, 0.5f}},
    {PROGRESS_RETRY, "tutorial_10_retry.png", {0.5f, 0.4f}},
};

// Null for a step with no row; both callers test for it and fall back.
const Page* pageOf(PROGRESS_ENUM step) {
    for (const Page& page : kPages)
        if (page.step == step) return &page;
    return nullptr;
}

constexpr eng::Vec2 kBob{0, 10};
constexpr float kBobTime = 1, kBobEaseRate = 2;
}  // namespace

std::string TutorialMessage::getFileName(PROGRESS_ENUM step) {
    const Page* page = pageOf(step);
    return page ? page->picture : kNoPicture;
}

eng::Vec2 TutorialMessage::getLocalPos(PROGRESS_ENUM step) {
    const Page* page = pageOf(step);
    return page ? page->anchor : eng::Vec2(0.5f, 0.5f);
}

eng::Ptr<TutorialMessage> TutorialMessage::create(PROGRESS_ENUM step, eng::Vec2 position) {
    return eng::createWith<TutorialMessage>([&](TutorialMessage& m) { return m.init(step, position); });
}

bool TutorialMessage::init(PROGRESS_ENUM step, eng::Vec2 position) {
    setContentSize(eng::Director::getInstance()->getVisibleSize());
    GameData::getInstance()->setProgress(step, true);
    addMessageSprite(step, position);
    return true;
}

void TutorialMessage::addMessageSprite(PROGRESS_ENUM step, eng::Vec2 position) {
    auto picture = eng::Sprite::create(getFileName(step));
    picture->setPosition(position);
    addChild(picture);
    // Up 10 in one second, then down 10 in the next: the two moves cancel out, so the picture is
    // back on its position every two seconds and does not drift.
    picture->runAction(eng::repeatForever(eng::sequence(eng::easeInOut(eng::moveBy(kBobTime, kBob), kBobEaseRate),
                                                        eng::easeInOut(eng::moveBy(kBobTime, -kBob), kBobEaseRate))));
    picture->setAnchorPoint(getLocalPos(step));
}
