/*
 * Runs one challenge, from loading the stage to handing its gains to the result screen. init()
 * resets the run state, builds the stage and starts it; after that update() reads the phase on
 * every frame and opens, charges, collects or judges accordingly. judgeGameClear() settles a turn
 * as a final attack, a clear, a failure or a restart. A clear goes through the bonus items to
 * gameClear(), then to goToResult(). Tree life, stamina, gauge, pause and droplet states live in
 * TemporaryChallengeData, which the scene that currently owns it destroys on its way out.
 */
#include "challenge/scene/ChallengeScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/sound/BgmPlayer.h"
#include "challenge/field/FieldSupport.h"
#include "challenge/field/Stages.h"
#include "challenge/scene/ChallengeWindows.h"
#include "challenge/scene/DropRules.h"
#include "challenge/scene/TreeSpeech.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/DebugProbe.h"
#include "engine/scene/Director.h"
#include "ui/Routes.h"
#include "ui/TapSprite.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr const char* kPhaseProbe = "phase";

// The challenge that owns the run state now. A challenge opened over another
// (only tools do that) takes it over, and the old one leaves it alone.
ChallengeScene* currentChallenge = nullptr;

const char* dayLetter(int day) {
    switch (day) {
        case DAY_TYPE_MORNING: return "m";
        case DAY_TYPE_AFTERNOON: return "a";
        default: return "n";
    }
}

// The index counts from 0, so index 3 is the fourth stage and still plays the first track.
const char* stageMusic(int stageIndex) {
    if (stageIndex <= 3) return "stage01-04.mp3";
    if (stageIndex <= 7) return "stage05-08.mp3";
    if (stageIndex == 8) return "stage09.mp3";
    return "stage10.mp3";
}

void purgeCaches() { eng::Director::getInstance()->purgeCachedData(); }
}  // namespace

eng::Ptr<eng::Scene> ChallengeScene::createScene(int stageIndex) {
    auto scene = eng::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (auto layer = create(stageIndex)) scene->addChild(layer);
    return scene;
}

eng::Ptr<ChallengeScene> ChallengeScene::create(int stageIndex) { return eng::create<ChallengeScene>(stageIndex); }

ChallengeScene::~ChallengeScene() {
    // A scene that has lost the run state to a newer one must touch neither the probe nor the
    // data, because both now serve the newer scene.
    if (currentChallenge != this) return;
    currentChallenge = nullptr;
    eng::probe::remove(kPhaseProbe);
    TemporaryChallengeData::destructInstance();
}

bool ChallengeScene::init(int index) {
    if (!BaseScene::init()) return false;
    ErrorPopup = nullptr;
    ClosePopup = nullptr;
    Firam.reset();
    touchId = -1;
    // The purge has to come before the prefetch below, or it could throw away the sheets just
    // decoded.
    purgeCaches();

    GameData* data = GameData::getInstance();
    PlayData* play = PlayData::getInstance();
    if (data->isPresent() == TEPO_G_WALK || data->isPresent() == TEPO_G_STAY) data->initPresent();
    data->setNewStageAppear(false);
    play->setPrevScene(SCENE_CHALLENGE);
    // The day is read once, so that the stage folder, the sheep sheets and the sheep textures all
    // belong to the same time of day.
    const int day = data->getDayType();
    const std::string letter = dayLetter(day);
    data->setPrevTime();
    // The sheep's four sheets and the challenge's own are large: decode them side by side first.
    std::vector<std::string> sheets = {"tex_item.png", "tex_game.png", "common.png"};
    // In the morning this adds sheepm0.png to sheepm3.png.
    for (int k = 0; k < 4; ++k) sheets.push_back("sheep" + letter + std::to_string(k) + ".png");
    for (std::string& picture : field::fieldSheetPictures(field::stageFolder(index + 1, letter)))
        sheets.push_back(std::move(picture));
    eng::TextureCache::instance().prefetch(sheets);
    data->loadSheepTexture(static_cast<DAY_TYPE>(day));
    loadTexture(letter);
    play->initChallengeData(index);
    // The run state is initialised before the stage is built and before tree life and stamina are
    // filled in further down.
    TemporaryChallengeData::getInstance()->init();
    currentChallenge = this;

    auto newStage = createStage(index, letter);
    if (newStage) {
        // The bare pointer stays valid because the stage is a child of this scene. It remains
        // unset when creation fails, hence the null checks on stage elsewhere.
        stage = newStage.get();
        stage->setPosition(ViewPoint::center(0, 0));
        addChild(newStage);
    }
    if (data->isSoundOn()) {
        BgmPlayer* player = BgmPlayer::getInstance();
        player->stopBgm();
        player->playBgm(stageMusic(index), true);
        player->setSoundOn(true);
    }
    stageIndex = index;
    data->setPrevStage(index);

    touchListener = eng::TouchListener::create();
    touchListener->onTouchBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touchListener->onTouchMoved = [this](const eng::Touch& t) { onTouchMoved(t); };
    touchListener->onTouchEnded = [this](const eng::Touch& t) { onTouchEnded(t); };
    touchListener->onTouchCancelled = [this](const eng::Touch& t) { onTouchCancelled(t); };
    addTouchListener(touchListener);

    auto header = HeaderGame::create();
    HeaderMenu = header.get();
    header->setAnchorPoint({0.5f, 1});
    header->setPosition(ViewPoint::top(0, 30));
    addChild(header);

    // The first attempt ever at a stage has no skip: the counter is read before it grows.
    if (data->getChallangeTimes(index) > 0) {
        if (auto skipButton = TapSprite::createWithSpriteFrameName("skip.png")) {
            skipButton->setBeganCallback([this](eng::Node*) { skip(); });
            skipButton->setAnchorPoint({1, 0});
            skipButton->setPosition(ViewPoint::bottomRight(-10, 10));
            addChild(skipButton, kSkipZOrder, std::string("btnSkip"));
        }
    }
    data->addChallangeTimes(index);

    phase = CHALLENGE_PHASE_OPENING;
    startStage(0);
    chargeStep = 0;

    // The tree starts with the stage's Durable value as its life; the sheep's stamina comes from
    // the player's own life points.
    if (const StageState* record = StageData::get(index))
        TemporaryChallengeData::getInstance()->setTreeLife(record->Durable);
    TemporaryChallengeData::getInstance()->setStamina(data->getLifePoint());

    auto prompt = HoldonMessage::create();
    holdonMessage = prompt.get();
    prompt->setPosition(ViewPoint::center(0, 0));
    addChild(prompt);
    prompt->setVisible(false);

    auto finger = IndexFinger::create();
    indexFinger = finger.get();
    finger->setPosition(ViewPoint::center(-128, -340));
    finger->setVisible(false);
    addChild(finger);

    setRewardCallBack();
    scheduleUpdate();
    if (stage) stage->setAllView(false);

    // The probe holds only a weak reference, so it does not keep the scene alive and reports
    // nothing once the scene is gone.
    eng::Weak<eng::Node> self = weak();
    eng::probe::set(kPhaseProbe, [self]() -> std::optional<int> {
        auto alive = std::static_pointer_cast<ChallengeScene>(self.lock());
        if (!alive) return std::nullopt;
        return static_cast<int>(alive->getPhase());
    });
    return true;
}

void ChallengeScene::loadTexture(const std::string& /*dayType*/) {
    auto& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("tex_item.plist", "tex_item.png");
    frames.addSpriteFramesWithFile("tex_game.plist", "tex_game.png");
    // The windows' buttons and the header's icons.
    loadCommonSheet();
}

// Schedules a member function of this scene to run once after the delay, filed under the given
// key.
void ChallengeScene::after(float delay, Step step, const char* key) {
    scheduleOnce([this, step](float dt) { (this->*step)(dt); }, delay, key);
}

eng::Vec2 ChallengeScene::inScene(const eng::Node* node) const {
    if (!node) return {0, 0};
    // A node's position is in its parent's coordinates, so the parent does the conversion to world
    // space. A node without a parent is taken to be in world space already.
    const eng::Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return convertToNodeSpace(world);
}

// Each frame handles the prompt and the pause request first, then the current phase, and the
// droplet last, so a rising droplet overrides whatever phase the switch has just set.
void ChallengeScene::update(float dt) {
    if (!stage) return;
    ChallengeSheep* sheep = stage->getSheep();
    Tree* tree = stage->getTree();
    Rare* rare = stage->getRare();
    TemporaryChallengeData* run = TemporaryChallengeData::getInstance();

    if (sheep && !sheep->getActivatableFlg()) showPrompt(false);

    if (run->getPauseState() == PAUSE_STATE_REQUESTED) {
        // The state moves on before the window is made, so one request opens one window and not
        // another on each frame.
        run->setPauseState(PAUSE_STATE_PAUSED);
        openPauseWindow();
    }

    switch (phase) {
        case CHALLENGE_PHASE_READY: activateChargeFromJudge(dt); break;
        case CHALLENGE_PHASE_CHARGE: {
            const float rate = StageData::get(PlayData::getInstance()->getiNowStageNum())->GaugeSpeedRate;
            // The gauge grows with time, not with frames: a rate of 0.5 adds 1.0 in two seconds at
            // any frame rate.
            run->setGauge(run->getGauge() + rate * dt);
            const double gauge = run->getGauge();
            // Odd steps fire an action once and even steps wait for the gauge to reach 1.0, 2.0 or
            // 3.1. At most one step passes per frame, so a long frame that jumps over a threshold
            // still runs every action in order. Step 0 matches no case and leaves the charge idle.
            switch (chargeStep) {
                case 1:
                    actionCharge1(0);
                    chargeStep = 2;
                    break;
                case 2:
                    if (gauge >= 1.0) chargeStep = 3;
                    break;
                case 3:
                    actionCharge2(0);
                    chargeStep = 4;
                    break;
                case 4:
                    if (gauge >= 2.0) chargeStep = 5;
                    break;
                case 5:
                    actionCharge3(0);
                    chargeStep = 6;
                    break;
                case 6:
                    if (gauge >= 3.1) chargeStep = 7;
                    break;
                case 7:
                    actionCargeRestart(0);
                    chargeStep = 0;
                    break;
                default: break;
            }
            break;
        }
        case CHALLENGE_PHASE_COLLECT:
            // The turn is judged only when the tree's list is empty and the rare character, if
            // there is one, is hidden or done. Until then the phase stays here and the test
            // repeats.
            if (tree && tree->countItem() > 0) {
                activateIndexFromJudge(dt);
            } else if (!rare || rare->getState() == RARE_STATE_HIDDEN || rare->getState() == RARE_STATE_DONE) {
                judgeGameClear();
            }
            break;
        case CHALLENGE_PHASE_ITEM_TOUCHED:
            itemCooldown += dt;
            // Starting from 0, the first update with a positive dt ends this phase; a negative
            // start value would make it last that much longer.
            if (itemCooldown > 0) {
                itemCooldown = 0;
                phase = CHALLENGE_PHASE_COLLECT;
            }
            break;
        case CHALLENGE_PHASE_BONUS:
            // The bonus ends with one entry or none left, whereas the collecting phase waits for
            // none. gameClear() changes the phase, so it is not called again on the next frame.
            if (!tree || tree->countItem() <= 1)
                gameClear();
            else
                activateIndexFromJudge(dt);
            break;
        case CHALLENGE_PHASE_BONUS_TOUCHED:
            itemCooldown += dt;
            if (itemCooldown > 0) {
                itemCooldown = 0;
                phase = CHALLENGE_PHASE_BONUS;
            }
            break;
        default: break;
    }

    const RARE_STATE rareState = rare ? rare->getState() : RARE_STATE_HIDDEN;
    // While the rare character is being met or taken, the droplet has to wait; its state is kept
    // and handled on a later frame. The test relies on the order of the RARE_STATE values.
    if (rareState >= RARE_STATE_ENCOUNTERED && rareState <= RARE_STATE_TAKEN) return;
    switch (run->getdropState()) {
        case DROP_STATE_RISING:
            phase = CHALLENGE_PHASE_DROPLET;
            idleTime = 0;
            break;
        case DROP_STATE_ARRIVED:
            // Set before the window opens, so that the next frame does not open a second one.
            run->setdropState(DROP_STATE_POPUP);
            openDropletWindow();
            break;
        default: break;
    }
}

void ChallengeScene::openPauseWindow() {
    auto window = PausePopup::create(
        [] {
            BgmPlayer::getInstance()->playSeIfOn("cancel.mp3");
            TemporaryChallengeData::getInstance()->setPauseState(PAUSE_STATE_NONE);
        },
        [this] {
            // The running sounds are stopped before button.mp3 starts, so the stops cannot cut it
            // off.
            BgmPlayer::getInstance()->stopSe();
            stopHoldonLoop();
            BgmPlayer::getInstance()->playSeIfOn("button.mp3");
            purgeCaches();
            openHome();
        });
    if (window) addChild(window);
}

void ChallengeScene::openDropletWindow() {
    char file[32];
    // Index 0 gives drops_of_tree_1.png. The longest name for ten stages has 20 characters, well
    // within the buffer.
    std::snprintf(file, sizeof file, "drops_of_tree_%d.png", stageIndex + 1);
    auto droplet = eng::Sprite::create(file);
    // The picture is tried as a file, then as a sheet frame, and at last replaced by an empty
    // sprite. The window matters more than its picture, because confirming it is what calls
    // stageClear().
    if (!droplet) droplet = eng::Sprite::createWithSpriteFrameName(file);
    if (!droplet) droplet = eng::Sprite::create();
    auto window = StageClearPopup::create(droplet, [this] {
        BgmPlayer::getInstance()->playSeIfOn("fall_item.mp3");
        stageClear();
    });
    if (window) addChild(window);
}

void ChallengeScene::judgeGameClear() {
    // Leaving the collecting phase first keeps update() from judging the same turn again.
    phase = CHALLENGE_PHASE_JUDGE;
    if (ChallengeCalclations::judgedFairamAttack()) {
        fairamAttack();
        return;
    }
    TemporaryChallengeData* run = TemporaryChallengeData::getInstance();
    const ATTACK_STYLE style = run->getAttackStyle();
    // A final-attack style seen here means that the attack has already been made, since a refused
    // offer resets the style to normal. ATTACK_STYLE_FAIRAM was computed not to fell the tree and
    // so fails; ATTACK_STYLE_FAIRAM_FINISH clears.
    if (style == ATTACK_STYLE_FAIRAM) {
        stageClearFail();
    } else if (style == ATTACK_STYLE_FAIRAM_FINISH) {
        // Tree life is tested before stamina, so a hit that spends both counts as a clear.
        stageClear();
    } else if (run->getTreeLife() <= 0) {
        stageClear();
    } else if (run->getStamina() <= 0) {
        stageClearFail();
    } else {
        actionRestart(0);
    }
}

void ChallengeScene::stageClear() {
    // Once cleared or failed, the run is over: a second clear (a droplet
    // window confirmed late) changes nothing.
    if (phase >= CHALLENGE_PHASE_CLEAR && phase <= CHALLENGE_PHASE_FAILED) return;
    GameData* data = GameData::getInstance();
    data->addChallangeCrearTimes(PlayData::getInstance()->getiNowStageNum());
    phase = CHALLENGE_PHASE_CLEAR;
    const StageState* record = StageData::get(stageIndex);
    auto bonus = makeClearBonus(record ? record->ClearBonus : 0);
    if (stage && stage->getTree()) stage->getTree()->anmItemFall(bonus);
    // Only the stage right after the last cleared one moves progress on: with 2 as the clear
    // stage, index 3 does and a replay of index 1 does not. The new-stage flag is raised only if
    // the stored value really changed.
    if (stageIndex == data->getClearStage() + 1) {
        const int before = data->getClearStage();
        data->setClearStage();
        if (data->getClearStage() != before) data->setNewStageAppear(true);
    }
    // CHALLENGE_PHASE_CLEAR stands only within this call; from the next frame update() waits for
    // the bonus items to be picked up.
    phase = CHALLENGE_PHASE_BONUS;
}

void ChallengeScene::gameClear() {
    PlayData::getInstance()->setrecentClearFlg(true);
    phase = CHALLENGE_PHASE_GAME_CLEAR;
    // The result screen waits for the message's callback. If no message can be made, the scene
    // goes there directly, so the run cannot get stuck in this phase.
    auto message = TreeMessage::create(stageIndex + 1, DISP_CLEAR, [this] {
        PlayData* play = PlayData::getInstance();
        play->setRareChara(TemporaryChallengeData::getInstance()->getIsRareGetFlg() ? stageIndex : -1);
        play->setDropsOfTrees(stageIndex);
        goToResult();
    });
    if (!message) {
        goToResult();
        return;
    }
    message->setPosition({10, -100});
    addChild(message);
}

void ChallengeScene::stageClearFail() {
    // A failure comes once, whatever reports or windows ask for it again.
    if (phase == CHALLENGE_PHASE_FAILED || leaving) return;
    PlayData::getInstance()->setrecentClearFlg(false);
    phase = CHALLENGE_PHASE_FAILED;
    // The sheep falls down only after the phase has changed, so a repeated report stops at the
    // guard and does not restart the animation.
    if (stage && stage->getSheep()) stage->getSheep()->anmDown();
    showTheFailedMessage();
}

void ChallengeScene::goToResult() {
    if (leaving) return;
    // Set before anything is handed over, so a second call cannot add the run's items to the
    // player's twice.
    leaving = true;
    TemporaryChallengeData* run = TemporaryChallengeData::getInstance();
    PlayData* play = PlayData::getInstance();
    play->setRareChara(run->getIsRareGetFlg() ? stageIndex : -1);
    // The items must be passed on here, because the run state is destroyed together with the
    // scene.
    play->addItem(run->getItem());
    GameData::getInstance()->removeSheepTexture();
    purgeCaches();
    openResult(stageIndex);
}

// Tree and rare character are checked separately, so a stage that lacks one still shows the
// other's face.
void ChallengeScene::setFaces(int treeFace, int rareFace) {
    if (!stage) return;
    if (stage->getTree()) stage->getTree()->setFace(treeFace);
    if (stage->getRare()) stage->getRare()->setFaceRare(rareFace, 1.0f);
}

void ChallengeScene::showPrompt(bool shown) {
    if (holdonMessage) holdonMessage->setVisible(shown);
}

void ChallengeScene::stopHoldonLoop() {
    if (!holdonLoopOn) return;
    // Cleared along with the stop, so that an old effect id is not stopped a second time.
    holdonLoopOn = false;
    eng::AudioEngine::instance().stopEffect(holdonEffectId);
}
