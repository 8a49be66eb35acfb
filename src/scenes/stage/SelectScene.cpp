/*
 * Builds the stage select screen and keeps its texts in step with the carousel. init creates the
 * roll view first, because the info labels, the arrows and the first-visit guide depend on it.
 * From then on updateStageInfo polls the roll view and compares its centred index with shownStage;
 * only a difference rewrites the texts, the seal, the arrows and the remembered stage. Arrow taps
 * just move the roll view and leave the refresh to that poll. A tap on a card zooms it and hands
 * over to openDetail.
 */
#include "scenes/stage/SelectScene.h"

#include <cstdio>

#include "app/sound/BgmPlayer.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "engine/actions/Actions.h"
#include "scenes/SceneKit.h"
#include "ui/HeaderCommon.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/Routes.h"
#include "ui/TabLayer.h"
#include "ui/TutorialMessage.h"
#include "ui/ViewPoint.h"

namespace {
constexpr const char* kFont = "rounded_m.fnt";
constexpr const char* kNewMark = "new_select.png";
constexpr float kZoomTime = 0.4f, kZoomScale = 2, kCardFade = 0.2f, kToDetail = 0.2f;
constexpr int kTutorialZ = 11;

std::string stageText(int number) { return "ステージ " + std::to_string(number); }

// The first count text uses an ideographic space, later ones a plain one.
std::string countText(bool open, SelectScene::Found f, bool atSetUp) {
    const char* blank = atSetUp ? "\u3000" : " ";
    // A locked stage shows dashes in place of its numbers; an open one with 3 of 8 items found
    // ends in "3 / 8".
    if (!open) return std::string("発見アイテム数") + blank + "- / -";
    return std::string("発見アイテム数") + blank + std::to_string(f.found) + " / " + std::to_string(f.total);
}

// Marks a stage whose challenge count is still below 1. The mark is a child of the card, placed in
// the card's own units (a 300 by 200 card gets it at 240, 180), so it moves and scales with the
// card and fadeWithChildren reaches it.
void markNew(eng::Sprite& card, int stageIndex) {
    if (GameData::getInstance()->getChallangeTimes(stageIndex) >= 1) return;
    auto mark = eng::Sprite::createWithSpriteFrameName(kNewMark);
    const eng::Size size = card.getContentSize();
    mark->setPosition(size.width * 0.8f, size.height * 0.9f);
    card.addChild(mark);
}

// Fades the node and its direct children with separate actions of equal length; anything nested
// deeper gets no fade of its own.
void fadeWithChildren(eng::Node& node) {
    node.runAction(eng::fadeOut(kCardFade));
    for (const auto& child : node.getChildren()) child->runAction(eng::fadeOut(kCardFade));
}
}  // namespace

eng::Ptr<eng::Scene> SelectScene::createScene() { return scenekit::sceneOf<SelectScene>(); }

SelectScene::Found SelectScene::countFound(int stageIndex) {
    Found f;
    // Stages are indexed from 0 here but numbered from 1 in the item lookup, so index 0 asks for
    // the items of stage 1.
    for (const Item* item : ItemData::getItemsByStageNumber(stageIndex + 1)) {
        ++f.total;
        if (GameData::getInstance()->isItemGet(item->itemNumber)) ++f.found;
    }
    return f;
}

bool SelectScene::init() {
    if (!BaseScene::init()) return false;
    setName("SelectScene");
    PlayData* play = PlayData::getInstance();
    // Takes the previous scene, so it has to run before the next line overwrites that value with
    // this scene.
    scenekit::arriveWithMenuMusic(play->getPrevScene());
    play->setPrevScene(SCENE_SELECT);

    scenekit::loadSheet("tex_sd_tree.plist", "tex_sd_tree.png");
    scenekit::loadSheet("tex_select_detail.plist", "tex_select_detail.png");

    auto background = eng::Sprite::createWithSpriteFrameName("back_select.png");
    background->setPosition(ViewPoint::center(0, 0));
    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);
    auto heading = eng::Sprite::createWithSpriteFrameName("heading_select.png");
    scenekit::slideInHeading(*heading);

    schedule([this](float dt) { updateStageInfo(dt); }, 0, "updateStageInfo");
    auto tabs = TabLayer::create();
    tabs->setCurrentView(TAB_CHALLENGE);

    addChild(background);
    addChild(header);
    addChild(heading);
    // The order matters: addRollViewContents sets rollView and shownStage, which the next two
    // calls read, and the guide at the end takes its position from a card already in the roll
    // view.
    addRollViewContents();
    addStageInfo();
    addBtnLR();
    addChild(tabs);
    guideFirstSelectFromjudge();
    return true;
}

eng::Ptr<TapMoveSprite> SelectScene::makeCard(int stageIndex, bool open) {
    const StageState* stage = StageData::get(stageIndex);
    const std::string& a = open ? stage->treeFileName_a : stage->treeFileName_a_off;
    const std::string& b = open ? stage->treeFileName_b : stage->treeFileName_b_off;
    auto card = TapMoveSprite::createWithSpriteFrameName(a);
    card->runAction(scenekit::flipBook(a, b, kCardFrameTime));
    card->setAnchorPoint({0.5f, 0.5f});
    return card;
}

void SelectScene::addRollViewContents() {
    rollView = RollView::create();
    rollView->setPosition(ViewPoint::center(0, 100));
    // Only a starting value: each card pushed below sets the node size to its own, so the last
    // card's size is the one that stays.
    rollView->setNodeSize({311, 200});
    const float width = ViewPoint::getVisibleSize().width;
    rollView->setTouchRect({100, ViewPoint::left(0, -350).y, width - 100, 700});
    rollView->setScale(kCarouselScale);

    for (int i = 0; i < StageData::getSize(); ++i) {
        const bool open = GameData::getInstance()->isStageChallenge(i);
        auto card = makeCard(i, open);
        TapMoveSprite* raw = card.get();
        if (open) {
            card->setTouchable(true);
            // The flag records whether this card was centred when the touch began. A press on a
            // side card that ends with that card in the centre therefore doesn't open it.
            card->setBeganCallback(
                [this, raw, i](eng::Node*) { raw->setBTouchBeganFlg(rollView->getSelectedNode() == i); });
            card->setEndedCallback([this, raw, i](eng::Node*) {
                BgmPlayer::getInstance()->playSeIfOn("button.mp3");
                // The ended callback clears the flag, so it was read before.
                const bool began = raw->getBTouchBeganFlg();
                // The card must be centred at the release as well as at the press, since the
                // carousel can move in between.
                if (rollView->getSelectedNode() != i || !raw->isTouchable() || !began) return;
                rollView->stopDrawNode();
                zoomAway(*raw, i);
            });
            markNew(*card, i);
        } else {
            card->setTouchable(false);
        }
        // Each card is offset by its own width times its index: at 300 wide, index 2 sits at x
        // 600. Even spacing relies on all cards being equally wide.
        card->setPosition(card->getContentSize().width * static_cast<float>(i), 0);
        rollView->setNodeSize(card->getContentSize());
        rollView->pushContent(card);
    }
    rollView->initCenterNode(PlayData::getInstance()->getiSelectedStageNum());
    // Read back from the roll view instead of from the play state, so the first texts describe the
    // card that is really centred.
    shownStage = rollView->getSelectedNode();
    rollView->drawNode();
    addChild(rollView);
}

// The zoom takes 0.4 s, but the detail opens after 0.2 s, just as the fade ends, so the scene
// change starts halfway through the zoom. The delayed call holds only the index and doesn't need
// this scene.
void SelectScene::zoomAway(TapMoveSprite& card, int stageIndex) {
    card.runAction(eng::easeOut(eng::scaleTo(kZoomTime, kZoomScale), 2));
    fadeWithChildren(card);
    card.runAction(eng::sequence(eng::delay(kToDetail), eng::call([stageIndex] { openDetail(stageIndex); })));
}

void SelectScene::addStageInfo() {
    const int sel = shownStage;
    const StageState* stage = StageData::get(sel);
    const bool open = GameData::getInstance()->isStageChallenge(sel);
    const Found f = countFound(sel);

    // This first text uses the stage's stageNumber, while updateStageInfo writes the index plus 1;
    // the data has to keep the two equal.
    stageLabel = eng::Label::createWithBitmapFont(kFont, stageText(stage->stageNumber));
    stageLabel->setAnchorPoint({0, 0.5f});
    stageLabel->setPosition(ViewPoint::center(-90, -140));
    stageLabel->setScale(0.55f);

    nameLabel = eng::Label::createWithBitmapFont(kFont, open ? stage->treeName : "????");
    nameLabel->setAnchorPoint({0.5f, 0.5f});
    nameLabel->setPosition(ViewPoint::center(0, -200));
    nameLabel->setScale(0.85f);

    countLabel = eng::Label::createWithBitmapFont(kFont, countText(open, f, true));
    countLabel->setScale(0.6f);
    countLabel->setAnchorPoint({0.5f, 0.5f});
    countLabel->setPosition(ViewPoint::center(0, -310));

    // Placed after the name label because its height is derived from it: a seal 100 high goes 20
    // below the name's y.
    completeSeal = eng::Sprite::createWithSpriteFrameName("complete_seal.png");
    completeSeal->setPosition(
        ViewPoint::bottom(192, nameLabel->getPositionY() - 0.2f * completeSeal->getContentSize().height));
    completeSeal->setVisible(f.found >= f.total);

    addChild(stageLabel);
    addChild(completeSeal);
    addChild(nameLabel);
    addChild(countLabel);
}

void SelectScene::addBtnLR() {
    leftArrow = TapMoveSprite::createWithSpriteFrameName("select_left.png");
    // The arrows sit 0.7 of their width in from their edge, so a 100 wide one is placed 70 in; the
    // right one uses the negative offset.
    leftArrow->setPosition(ViewPoint::left(0.7f * leftArrow->getContentSize().width, 0));
    rightArrow = TapMoveSprite::createWithSpriteFrameName("select_right.png");
    rightArrow->setPosition(ViewPoint::right(-0.7f * rightArrow->getContentSize().width, 0));
    for (TapMoveSprite* arrow : {leftArrow.get(), rightArrow.get()}) {
        arrow->runAction(eng::repeatForever(eng::sequence(eng::fadeOut(1), eng::fadeIn(1))));
        arrow->setBeganCallback([arrow](eng::Node*) { arrow->setBTouchBeganFlg(true); });
    }
    TapMoveSprite* left = leftArrow.get();
    TapMoveSprite* right = rightArrow.get();
    // The index is read at the release, not when the callback is made, and the bounds are checked
    // again here. With five stages the right arrow still moves from index 3 to 4 but does nothing
    // at 4.
    leftArrow->setEndedCallback([this, left](eng::Node*) {
        const int sel = rollView->getSelectedNode();
        if (sel > 0 && left->getBTouchBeganFlg()) rollView->setCenterNode(sel - 1);
    });
    rightArrow->setEndedCallback([this, right](eng::Node*) {
        const int sel = rollView->getSelectedNode();
        if (sel < rollView->getContentsNum() - 1 && right->getBTouchBeganFlg()) rollView->setCenterNode(sel + 1);
    });
    showArrows();
    addChild(leftArrow);
    addChild(rightArrow);
}

// Hides the arrow that has nowhere to go; with a single stage both are hidden.
void SelectScene::showArrows() {
    const int sel = rollView->getSelectedNode();
    leftArrow->setVisible(sel > 0);
    rightArrow->setVisible(sel < rollView->getContentsNum() - 1);
}

// shownStage is the gate: while the centred card stays the same this returns before any item is
// counted or label rebuilt. The play state is thus written only when the selection changes.
void SelectScene::updateStageInfo(float) {
    const int sel = rollView->getSelectedNode();
    if (sel == shownStage) return;
    const Found f = countFound(sel);
    completeSeal->setVisible(f.found >= f.total);
    const bool open = GameData::getInstance()->isStageChallenge(sel);
    nameLabel->setString(open ? StageData::get(sel)->treeName : "????");
    countLabel->setString(countText(open, f, false));
    showArrows();
    stageLabel->setString(stageText(sel + 1));
    shownStage = sel;
    PlayData::getInstance()->setiSelectedStageNum(sel);
}

void SelectScene::guideFirstSelectFromjudge() {
    // This method only reads the flag, so the guide returns on each visit until PROGRESS_DETAIL is
    // set elsewhere.
    if (GameData::getInstance()->getProgress(PROGRESS_DETAIL)) return;
    auto mask = MaskDisplayBySprite::create({}, RESPONS_TARGET);
    addChild(mask, kTutorialZ);

    const StageState* first = StageData::get(0);
    // A second card for stage 1, laid over the real one. It belongs to the mask, so it stands
    // above the carousel and takes the tap in its place.
    auto card = TapMoveSprite::createWithSpriteFrameName(first->treeFileName_a);
    card->runAction(scenekit::flipBook(first->treeFileName_a, first->treeFileName_b, kCardFrameTime));
    card->setTouchable(true);
    card->setAnchorPoint({0.5f, 0.5f});
    // The real card gets this scale from the roll view; the copy is outside it and needs its own
    // to match in size.
    card->setScale(kCarouselScale);
    eng::Node* firstCard = rollView->getContent(0);
    // World coordinates, because the copy doesn't share the roll view's offset and scale. Without
    // a first card the roll view's own position serves.
    const eng::Vec2 at =
        firstCard ? firstCard->convertToWorldSpace(firstCard->getAnchorPointInPoints()) : rollView->getPosition();
    card->setPosition(at);
    rollView->stopDrawNode();
    // Hidden so that the real card doesn't show behind the copy as that grows and fades.
    if (firstCard) firstCard->setVisible(false);

    auto page = TutorialMessage::create(PROGRESS_SELECT, at + eng::Vec2(0, 200));
    auto finger = IndexFinger::create();
    finger->setPosition(at + eng::Vec2(-100, 100));
    finger->setFadeAndSlide();

    TapMoveSprite* raw = card.get();
    TutorialMessage* rawPage = page.get();
    IndexFinger* rawFinger = finger.get();
    MaskDisplayBySprite* rawMask = mask.get();
    card->setBeganCallback([raw](eng::Node*) { raw->setBTouchBeganFlg(true); });
    card->setEndedCallback([raw, rawPage, rawFinger, rawMask](eng::Node*) {
        BgmPlayer::getInstance()->playSeIfOn("button.mp3");
        // Repeats zoomAway's steps and times for the copy; a change to one belongs in the other
        // too.
        raw->runAction(eng::easeOut(eng::scaleTo(kZoomTime, kZoomScale), 2));
        fadeWithChildren(*raw);
        raw->runAction(eng::sequence(eng::delay(kToDetail), eng::call([] { openDetail(0); })));
        rawPage->setVisible(false);
        rawFinger->setVisible(false);
        // Only the blind layer is hidden, not the mask: the card still zooming is the mask's child
        // and would vanish with it.
        if (auto blind = rawMask->getBlindLayer()) blind->setVisible(false);
    });
    markNew(*card, 0);
    mask->addChild(card);
    mask->addChild(page);
    mask->addChild(finger);
}
