// The first-run guides of a challenge: each checks its saved step, dims the
// screen except over what it explains and shows its picture; creating the
// picture records the step, so each guide comes once per installation. Any
// touch ends a guide when it is released. The shock, cut-in, final-attack
// and rare-character guides freeze the game behind them until then.
#include "challenge/scene/ChallengeScene.h"
#include "data/GameData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "ui/IndexFinger.h"
#include "ui/MaskDisplay.h"
#include "ui/TutorialMessage.h"

namespace {
// All radii and offsets here are in the scene's own units, because spot() converts every target
// into that space before they are added.
constexpr float kGaugeRadius = 120, kItemRadius = 50, kShockRadius = 130, kRareRadius = 110;
const eng::Vec2 kGaugeOffset{3, 0}, kGaugePicture{50, 200}, kRareOffset{0, -30};
constexpr float kShockDelay = 1.65f, kCutInDelay = 0.5f, kRareDelay = 0.5f;
constexpr int kCutInGuideZOrder = 0;

bool seen(PROGRESS_ENUM step) { return GameData::getInstance()->getProgress(step); }

eng::Size window() { return eng::Director::getInstance()->getWinSize(); }

// A node's anchor in the scene's space.
eng::Vec2 spot(const eng::Node& scene, const eng::Node* node) {
    // An absent node yields the origin instead of stopping the guide, so the mask still opens with
    // its hole near {0, 0} and can still be ended by a touch.
    if (!node) return {0, 0};
    // getPosition() is relative to the node's parent, so the parent does the conversion to world
    // space. A node without a parent has its position taken as world coordinates already.
    const eng::Node* parent = node->getParent();
    const eng::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return scene.convertToNodeSpace(world);
}

// Works for each mask shape used here. The picture becomes a child of the mask, so it leaves the
// screen together with it. If no picture comes back, the mask stays up without one.
template <class Mask>
void addPicture(Mask& mask, PROGRESS_ENUM step, eng::Vec2 at, int zOrder = 0) {
    if (auto picture = TutorialMessage::create(step, at)) mask.addChild(picture, zOrder);
}

// Returns null when the mask could not be made. Callers test for that before adding a picture, so
// a step is not recorded for a guide that never appeared.
eng::Ptr<MaskDisplayByCircle> circleMask(ChallengeScene& scene, float radius, eng::Vec2 centre) {
    auto mask = MaskDisplayByCircle::create({CircleParam{radius, centre}}, RESPONS_ANYWHERE);
    if (mask) scene.addChild(mask);
    return mask;
}

// Pages 1 to 3 of the first-run chain: a rectangle over a part of the header.
struct HeaderPage {
    // holeAt and pictureAt are both in the scene's space, worked out from the target's spot() when
    // the page opens.
    PROGRESS_ENUM step;
    eng::Node* target;
    eng::Size hole;
    eng::Vec2 holeAt;
    eng::Vec2 pictureAt;
};

// Declared ahead because the two functions call each other: showPage opens a header page, and that
// page's ended callback calls showPage for the next one.
void showPage(ChallengeScene& scene, int page);

void showHeaderPage(ChallengeScene& scene, const HeaderPage& page, int next) {
    auto mask = MaskDisplayByRect::create({RectParam{page.hole, page.holeAt}}, RESPONS_ANYWHERE);
    if (!mask) return;
    scene.addChild(mask);
    addPicture(*mask, page.step, page.pictureAt);
    // The callback captures only the next page number and finds the scene through the node it is
    // handed. If that node is not a ChallengeScene, the chain simply stops here.
    mask->setEndedCallback([next](eng::Node* parent) {
        if (auto* owner = dynamic_cast<ChallengeScene*>(parent)) showPage(*owner, next);
    });
}

// Pages 1 to 3 pass on the number of their successor; page 4 sets no ended callback, so the chain
// ends there. Without a header nothing opens and, as page 4 stays unrecorded, a later judge call
// can start over.
void showPage(ChallengeScene& scene, int page) {
    HeaderGame* header = scene.getHeaderMenu();
    if (!header) return;
    switch (page) {
        case 1: {
            // The hole is the gauge's size made taller by 0.32 of the label's height, then moved
            // right and down. With a 200 x 30 gauge and a label 50 high, the hole is 200 x 46,
            // placed 30 to the right and 6.5 below the gauge's spot. Without a label it keeps the
            // gauge's height.
            eng::Node* gauge = header->getPlayerGauge();
            const eng::Vec2 g = spot(scene, gauge);
            const eng::Size gs = gauge ? gauge->getContentSize() : eng::Size{};
            const float lh = header->getLabelTepo() ? header->getLabelTepo()->getContentSize().height : 0;
            showHeaderPage(scene,
                           {PROGRESS_CHALLENGE_1,
                            gauge,
                            {gs.width, gs.height + lh * 0.32f},
                            {g.x + gs.width * 0.15f, g.y - lh * 0.13f},
                            g + eng::Vec2{250, -100}},
                           2);
            break;
        }
        case 2: {
            // Mirrors page 1: the same stretch for the label, but the hole and the picture move
            // left instead of right. A gauge 200 wide shifts the hole by -30.
            eng::Node* gauge = header->getEnemyGauge();
            const eng::Vec2 g = spot(scene, gauge);
            const eng::Size gs = gauge ? gauge->getContentSize() : eng::Size{};
            const float lh = header->getLabelTree() ? header->getLabelTree()->getContentSize().height : 0;
            showHeaderPage(scene,
                           {PROGRESS_CHALLENGE_2,
                            gauge,
                            {gs.width, gs.height + lh * 0.32f},
                            {g.x - gs.width * 0.15f, g.y - lh * 0.13f},
                            g + eng::Vec2{-250, -100}},
                           3);
            break;
        }
        case 3: {
            // The hole is wider than the bag and slightly lower in height: a 60 x 60 bag gets a
            // hole of 102 x 57.
            eng::Node* bag = header->getItemBag();
            const eng::Vec2 g = spot(scene, bag);
            const eng::Size gs = bag ? bag->getContentSize() : eng::Size{};
            showHeaderPage(scene,
                           {PROGRESS_CHALLENGE_3,
                            bag,
                            {gs.width + gs.width * 0.7f, gs.height - 3},
                            g + eng::Vec2{-4, 3},
                            g + eng::Vec2{70, -180}},
                           4);
            break;
        }
        case 4: {
            // This page points at the sheep's gauge in the stage, not at the header, and uses a
            // circle. If the mask fails, PROGRESS_CHALLENGE_4 stays unset and the chain remains
            // due.
            Stage* stage = scene.getStage();
            ChallengeSheep* sheep = stage ? stage->getSheep() : nullptr;
            const eng::Vec2 c = spot(scene, sheep ? sheep->getGauge() : nullptr) + kGaugeOffset;
            // The last page records the whole chain.
            if (auto mask = circleMask(scene, kGaugeRadius, c))
                addPicture(*mask, PROGRESS_CHALLENGE_4, c + kGaugePicture);
            break;
        }
        default: break;
    }
}

// Uses the same hole and picture place as page 4 of the chain; only the recorded step differs,
// which is also what TutorialMessage is given to create the picture.
void gaugeGuide(ChallengeScene& scene, PROGRESS_ENUM step) {
    Stage* stage = scene.getStage();
    ChallengeSheep* sheep = stage ? stage->getSheep() : nullptr;
    const eng::Vec2 c = spot(scene, sheep ? sheep->getGauge() : nullptr) + kGaugeOffset;
    if (auto mask = circleMask(scene, kGaugeRadius, c)) addPicture(*mask, step, c + kGaugePicture);
}

// The cut-in shows above the plain dim while the game stands still.
void cutInGuide(ChallengeScene& scene, eng::Node* cutin, int maskZOrder, PROGRESS_ENUM step) {
    // The mask gets an empty list of cut-outs, so the cut-in is made visible by lifting it one
    // z-order above the mask: a mask at 0 puts the cut-in at 1.
    auto mask = MaskDisplayBySprite::create({}, RESPONS_ANYWHERE);
    if (!mask) return;
    scene.addChild(mask, maskZOrder);
    // Read before the lift, since the ended callback must put back the cut-in's own order, not the
    // raised one.
    const int before = cutin->getLocalZOrder();
    const int lifted = maskZOrder + 1;
    cutin->setLocalZOrder(lifted);
    // Pausing waits until the mask exists. Pausing before the null check could leave the game
    // frozen with no guide on screen whose release would resume it.
    Stage::pauseGameLoop();
    // The cut-in may have played out and gone by the time the guide ends.
    eng::Weak<eng::Node> held = cutin->weak();
    mask->setEndedCallback([held, before](eng::Node*) {
        if (auto alive = held.lock()) alive->setLocalZOrder(before);
    });
    const eng::Size w = window();
    addPicture(*mask, step, {0.45f * w.width, 0.77f * w.height}, lifted + 1);
}
}  // namespace

void ChallengeScene::guideChallengeFromjudge() {
    // Only the last page gates the chain: an interrupted chain starts again at page 1.
    if (seen(PROGRESS_CHALLENGE_4)) return;
    showPage(*this, 1);
}

// Waits until the item guide has been shown, so the two explanations arrive in that order.
void ChallengeScene::guideGaugeUpFromJudge() {
    if (!seen(PROGRESS_DROP_ITEM) || seen(PROGRESS_GAUGE_UP)) return;
    gaugeGuide(*this, PROGRESS_GAUGE_UP);
}

void ChallengeScene::guideGaugeDownFromJudge() {
    // With no fall counted yet the guide returns without recording its step, so it is still due
    // after the first fall.
    if (seen(PROGRESS_GAUGE_DOWN) || TemporaryChallengeData::getInstance()->getiFallCount() < 1) return;
    gaugeGuide(*this, PROGRESS_GAUGE_DOWN);
}

void ChallengeScene::guideGetItemFromjudge() {
    if (seen(PROGRESS_DROP_ITEM)) return;
    // Even with a delay of 0 the body runs as an action of the scene, not inside this call, so the
    // items and their positions are read when that action runs.
    runAction(eng::sequence(eng::delay(0), eng::call([this] {
                                Tree* tree = stage ? stage->getTree() : nullptr;
                                // One hole per item hanging under the tree's item node. With no
                                // tree or no items the list stays empty, and the mask is still
                                // requested.
                                std::vector<CircleParam> holes;
                                if (tree && tree->getNodeItem())
                                    for (const auto& item : tree->getNodeItem()->getChildren())
                                        holes.push_back({kItemRadius, spot(*this, item.get())});
                                auto mask = MaskDisplayByCircle::create(holes, RESPONS_ANYWHERE);
                                if (!mask) return;
                                // onTouchMoved removes the mask by this name as soon as a finger
                                // drags during the directing or collecting phase, so the two
                                // strings must match. This guide does not pause the game.
                                addChild(mask, 0, std::string("itemGetTutorial"));
                                const eng::Size w = window();
                                addPicture(*mask, PROGRESS_DROP_ITEM, {0.5f * w.width, 0.25f * w.height});
                                // As a child of the mask, the sliding finger disappears with it.
                                auto finger = IndexFinger::create();
                                finger->setPosition({0.3f * w.width, 0.2f * w.height});
                                finger->setHorizontalSlide();
                                mask->addChild(finger);
                            })));
}

void ChallengeScene::guideShockFromjudge() {
    if (seen(PROGRESS_SHOCK)) return;
    // The sheep is located after the delay, so the hole lies where it stands by then. The action
    // belongs to the scene, so a stopAllActions() on the scene during the wait also cancels the
    // guide.
    runAction(eng::sequence(eng::delay(kShockDelay), eng::call([this] {
                                ChallengeSheep* sheep = stage ? stage->getSheep() : nullptr;
                                const eng::Vec2 at = spot(*this, sheep);
                                auto mask = circleMask(*this, kShockRadius, at);
                                if (!mask) return;
                                addPicture(*mask, PROGRESS_SHOCK, {0.5f * window().width, at.y + 200});
                                Stage::pauseGameLoop();
                            })));
}

void ChallengeScene::guideCutInFromjudge(eng::Node* cutin) {
    // Held back until the first-run chain is complete, so the two do not compete for the same
    // screen.
    if (!cutin || !seen(PROGRESS_CHALLENGE_4) || seen(PROGRESS_CUT_IN)) return;
    eng::Weak<eng::Node> held = cutin->weak();
    // The cut-in is held weakly through the delay, and its parent is checked as well: one that is
    // still alive but already taken off this scene must not be lifted.
    runAction(eng::sequence(eng::delay(kCutInDelay), eng::call([this, held] {
                                if (auto alive = held.lock())
                                    if (alive->getParent() == this)
                                        cutInGuide(*this, alive.get(), kCutInGuideZOrder, PROGRESS_CUT_IN);
                            })));
}

// Unlike the ordinary cut-in guide, this one does not depend on the first-run chain. Called from
// doTheFairamAttack, it opens after 0.5 s, ahead of the 1.5 s delay set there for actionRun.
void ChallengeScene::guideFairamFromjudge(eng::Node* cutin) {
    if (!cutin || seen(PROGRESS_FAIRAM)) return;
    eng::Weak<eng::Node> held = cutin->weak();
    runAction(eng::sequence(eng::delay(kCutInDelay), eng::call([this, held] {
                                if (auto alive = held.lock())
                                    if (alive->getParent() == this)
                                        cutInGuide(*this, alive.get(), kFinalGuideZOrder, PROGRESS_FAIRAM);
                            })));
}

// Responsible for moving the phase to CHALLENGE_PHASE_READY on each of its ways out: at once if
// the guide was seen, at once if no mask could be made, otherwise when the guide ends. A new early
// return must do the same, or the player cannot start a press.
void ChallengeScene::guideRareFromjudge() {
    if (seen(PROGRESS_RARE)) {
        if (stage && stage->getSheep()) stage->getSheep()->anmReady();
        phase = CHALLENGE_PHASE_READY;
        return;
    }
    runAction(eng::sequence(eng::delay(kRareDelay), eng::call([this] {
                                ChallengeSheep* sheep = stage ? stage->getSheep() : nullptr;
                                if (sheep && sheep->getGauge()) sheep->getGauge()->setVisible(false);
                                // For a rare character at y = 300 the hole is placed at y = 270
                                // and the picture at y = 450.
                                const eng::Vec2 at = spot(*this, stage ? stage->getRare() : nullptr);
                                auto mask = circleMask(*this, kRareRadius, at + kRareOffset);
                                if (!mask) {
                                    if (sheep) sheep->anmReady();
                                    phase = CHALLENGE_PHASE_READY;
                                    return;
                                }
                                addPicture(*mask, PROGRESS_RARE, {0.5f * window().width, at.y + 150});
                                Stage::pauseGameLoop();
                                // The phase changes only here, after the release, so a touch that
                                // begins while the guide is up is not recorded as the start of a
                                // press.
                                mask->setEndedCallback([this](eng::Node*) {
                                    // Looked up again instead of captured, because any length of
                                    // time may pass before the player ends the guide.
                                    ChallengeSheep* ready = stage ? stage->getSheep() : nullptr;
                                    if (ready) {
                                        if (ready->getGauge()) ready->getGauge()->setVisible(true);
                                        ready->anmReady();
                                    }
                                    phase = CHALLENGE_PHASE_READY;
                                });
                            })));
}
