/*
 * Plays the game as a person would: it reads which pictures stand on the running scene, queues
 * touches at them and lets frames pass until the true ending has been seen. playThrough() opens a
 * session and repeats step(), which notes a change of scene through enterScene() and hands a fresh
 * snapshot to the handler for that scene. A handler makes one decision, runs some frames and
 * returns true; false ends the play with the reason kept by fail(). The game's data singletons are
 * read to choose the next stage or stat and to tell whether a touch had an effect. restart()
 * closes the session and opens another on the same save folder, while the figures and the clock
 * carry on.
 */
#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/launch/AppDelegate.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/DebugProbe.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapFont.h"

namespace play {
namespace {

constexpr int kFps = 60;
// The challenge takes no touch that begins in its header strip.
constexpr float kTouchCeiling = 0.86f * 1136 - 30;
// The challenge's phases, as the scene reports them.
enum Phase {
    // Only the phases that onChallenge() acts on are named, hence the gaps. The numbers must stay
    // equal to those the scene reports under "phase".
    kReady = 2,
    kHoldOn = 5,
    kDirecting = 6,
    kCollect = 7,
    kItemTouched = 8,
    kFinalOffer = 10,
    kBonus = 12,
    kBonusTouched = 13,
    kFailed = 15,
};
// No screen should keep an ordinary player this long without letting them on.
constexpr uint64_t kLongestScene = 20ull * 60 * kFps;

// With position 0, rfind can match only at the very start, so the rest of the name is not
// searched.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Heights count up from the bottom edge, so a lower ceiling cuts off the top of the screen. With
// kTouchCeiling the limit is 0.86 * 1136 - 30, about 947.
bool onScreen(const eng::SeenPicture& p, float ceiling = 1136) {
    return p.centre.x > 10 && p.centre.x < 630 && p.centre.y > 10 && p.centre.y < ceiling;
}

// Gives -1 when no phase is reported. enterScene() sets phase_ to the same -1, so the first real
// phase of a run counts as a change.
int challengePhase() { return eng::probe::read("phase").value_or(-1); }

// The stage number in a stage card's picture name ("select_tree_3_a.png"), or 0.
int cardStage(const std::string& name) {
    if (!startsWith(name, "select_tree_")) return 0;
    // atoi stops at the first character that is not a digit, so "3_a.png" gives 3. A name without
    // a digit after the prefix gives 0, the same as a picture that is no card.
    return std::atoi(name.c_str() + std::string("select_tree_").size());
}

// Non-trash items of a stage not collected yet.
int missingItems(int stageIndex) {
    int missing = 0;
    // Stage indices here start at 0, but the item table is asked by stage number, which starts at
    // 1.
    for (const Item* item : ItemData::getItemsByStageNumber(stageIndex + 1))
        if (item->itemCategory != ItemData::kTrashCategory && !GameData::getInstance()->isItemGet(item->itemNumber))
            ++missing;
    return missing;
}

}  // namespace

// The game's time starts from a fixed moment instead of the machine's clock. After that close()
// takes it over from the running game and restart() adds the hours away.
Player::Player(std::string saveDir, std::string assetsDir, uint64_t seed)
    : saveDir_(std::move(saveDir)),
      assetsDir_(std::move(assetsDir)),
      seed_(seed),
      rng_(static_cast<uint32_t>(seed * 7919 + 17)),
      clock_(*drive::parseLocalTime("2026-05-01T09:30")) {}

// Needed for a play that failed, since playThrough() then returns with the session still open.
// After a success close() finds no session and does nothing.
Player::~Player() { close(); }

// The order matters: the session is opened first, then the tables and saved values are read, and
// only then is the game launched on them.
bool Player::open() {
    drive::Options options;
    options.saveDir = saveDir_;
    options.assetsDir = assetsDir_;
    // Each start gets a seed of its own: seed 1 after two restarts gives 1002.
    options.seed = seed_ * 1000 + static_cast<uint64_t>(figures_.restarts);
    options.clock = clock_;
    // The deleter is empty, so dropping the last shared_ptr does not destroy the application.
    session_ = std::make_unique<drive::Session>(options, [](Host* host) {
        return std::shared_ptr<eng::Application>(createApplication(host), [](eng::Application*) {});
    });
    std::string why;
    if (!session_->open(why)) return fail("the game could not be set up: " + why);
    // A new process reads its tables and saved values afresh; this one has
    // them from the last start, so they are read again as a start would.
    eng::FileUtils::instance().setSearchPaths(AppDelegate::searchFolders());
    StageData::getInstance()->init();
    ItemData::getInstance()->init();
    RareCharaData::getInstance()->init();
    DropOfTreesData::getInstance()->init();
    GameData::getInstance()->init();
    PlayData::getInstance()->init();
    // The state of a single run is dropped, not read again like the saved values above.
    TemporaryChallengeData::destructInstance();
    if (!session_->launch(why)) return fail("the game did not start: " + why);
    // With no scene name kept, the next step() sees a change even if the name is the same as
    // before, and enterScene() resets the counters that belong to one screen.
    scene_.clear();
    return true;
}

// May be called twice; without a session it does nothing. The game's time is taken before the
// session goes, so the next open() carries on from there.
void Player::close() {
    if (!session_) return;
    clock_ = eng::Clock::now();
    session_.reset();
    // A new process starts with empty caches; the textures of this one belong
    // to the window that has just gone.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::TextureCache::instance().removeAllTextures();
    eng::BitmapFont::purgeCache();
    eng::FileUtils::instance().clearCache();
}

// step() calls this only on the home screen, so no challenge is cut short by it.
bool Player::restart() {
    close();
    // Some hours away from the game, so the wool grows and the time of day turns.
    clock_ += static_cast<std::time_t>(between(2 * 3600, 9 * 3600));
    // Counted before open(), which mixes this number into the session's seed; counted later, the
    // new start would get the seed of the last one.
    ++figures_.restarts;
    return open();
}

// Keeps the first reason only, as later ones may just follow from it. It returns false so that a
// caller can report and give up in one statement.
bool Player::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

// The handlers let the game run through here, so that both counters stay true: frames_ covers the
// whole play across restarts, sceneFrames_ only the present screen. Frames run past it would
// escape the limits on sceneFrames_.
void Player::wait(int frames) {
    session_->runFrames(frames);
    frames_ += static_cast<uint64_t>(frames);
    sceneFrames_ += static_cast<uint64_t>(frames);
}

// The touch goes down and up at the same point, two to five frames apart, so it is no swipe. The
// jitter applies to each axis: 100 around x 320 gives 220 to 420. The last frame lets the game
// handle the release before the caller checks what changed.
void Player::tap(eng::Vec2 at, float jitter) {
    auto* director = eng::Director::getInstance();
    eng::Vec2 p{at.x + uniform(-jitter, jitter), at.y + uniform(-jitter, jitter)};
    director->queueTouch(eng::TouchPhase::began, 0, p);
    wait(between(2, 5));
    director->queueTouch(eng::TouchPhase::ended, 0, p);
    wait(1);
}

void Player::pause() { wait(between(7, 11)); }

// A snapshot: it does not follow the game, so after a wait() a handler that needs the new state
// must look again.
eng::SeenScene Player::look() const { return eng::inspectScene(eng::Director::getInstance()->getRunningScene()); }

// The result points into seen and must not outlive it. On a temporary, as in onHome(), it may only
// be tested for null.
const eng::SeenPicture* Player::find(const eng::SeenScene& seen, const std::string& name) {
    for (const auto& p : seen.pictures)
        if (p.name == name) return &p;
    return nullptr;
}

const eng::SeenPicture* Player::findPrefix(const eng::SeenScene& seen, const std::string& prefix) {
    for (const auto& p : seen.pictures)
        if (startsWith(p.name, prefix)) return &p;
    return nullptr;
}

const eng::SeenPicture* Player::findContaining(const eng::SeenScene& seen, const std::string& part) {
    for (const auto& p : seen.pictures)
        if (p.name.find(part) != std::string::npos) return &p;
    return nullptr;
}

// Builds the text for a player who is stuck. Pictures off the screen or at least 1000 wide are
// left out, but the texts are listed without such a filter.
std::string Player::describe(const eng::SeenScene& seen) const {
    std::ostringstream out;
    out << scene_ << " phase " << challengePhase() << " after " << sceneFrames_ / kFps << " s:";
    for (const auto& p : seen.pictures)
        if (onScreen(p) && p.size.width < 1000)
            out << ' ' << p.name << '@' << int(p.centre.x) << ',' << int(p.centre.y);
    out << " texts:";
    for (const auto& t : seen.texts) out << " [" << t << ']';
    return out.str();
}

// A stage not cleared yet shows 0 runs. The game time is cut to whole minutes: 215,999 frames
// print as 59.
std::string Player::summary() const {
    std::ostringstream out;
    const Figures& f = figures_;
    out << "seed " << seed_ << ": runs per stage";
    for (int r : f.runsToClear) out << ' ' << r;
    out << "; levels at the first run";
    for (int l : f.levelsAtFirstRun) out << ' ' << l;
    out << "; ending after " << f.runsToEnding << " runs, true ending after " << f.runsToTrueEnding << "; hold-ons "
        << f.holdOns << ", falls " << f.falls << ", failures " << f.failures << ", cut-ins " << f.cutIns
        << ", final offers " << f.finalOffers << ", presents " << f.presents << ", shearings " << f.shearings
        << ", level-ups " << f.levelUps << ", restarts " << f.restarts << ", game time " << frames_ / kFps / 60
        << " min";
    return out.str();
}

// Returns an index from 0. If the highest cleared index is 2, the next is 3; once it is 9, the
// answer stays 9.
int Player::targetStage() const {
    auto* data = GameData::getInstance();
    const int next = std::min(data->getClearStage() + 1, 9);
    if (!data->getProgress(PROGRESS_ENDING)) return next;
    // After the ending: the stage with the most items still to find.
    int best = next, most = 0;
    // The strict comparison lets the lowest index win a tie: with 2, 5 and 5 items missing the
    // answer is 1. If nothing is missing anywhere, the next stage stands.
    for (int i = 0; i <= next; ++i)
        if (int m = missingItems(i); m > most) most = m, best = i;
    return best;
}

// A run counts when its scene opens, so with a limit of 400 the play fails as the 401st begins.
// Missing resources are checked after each step, so the error names the screen on which they were
// first noticed.
bool Player::playThrough(int maxRuns) {
    // Clears what an earlier play in the same process may have left, which would otherwise fail
    // this one at its first step.
    eng::clearMissing();
    if (!open()) return false;
    while (!figures_.trueEndingSeen) {
        if (figures_.runs > maxRuns) return fail("no true ending after " + std::to_string(maxRuns) + " runs");
        if (!step()) return false;
        if (auto missing = eng::missingSinceStart(); !missing.empty())
            return fail("missing on " + scene_ + ": " + missing.front());
    }
    close();
    return true;
}

void Player::enterScene(const std::string& scene) {
    const std::string left = scene_;
    scene_ = scene;
    sceneFrames_ = 0;
    presentSeen_ = false;
    shotTaken_ = false;
    if (scene == "ChallengeScene") {
        ++figures_.runs;
        runStage_ = PlayData::getInstance()->getiNowStageNum();
        // Kept for the moment the run is left, when the stages cleared since then are worked out.
        clearedBefore_ = GameData::getInstance()->getClearStage();
        // The range is tested first, so the counter is never touched outside its array. The levels
        // are noted only when the count reaches 1.
        if (runStage_ >= 0 && runStage_ < 10 && ++runsOnStage_[runStage_] == 1) {
            auto* data = GameData::getInstance();
            figures_.levelsAtFirstRun[runStage_] = data->getStrLv() + data->getPhyLv() + data->getFigLv();
        }
        phase_ = -1;
        fallsThisRun_ = 0;
        cutInShown_ = false;
    }
    if (left == "ChallengeScene") {
        const int cleared = GameData::getInstance()->getClearStage();
        // If the cleared index went from 2 to 3, stage 3 gets the runs made on it so far. A figure
        // already set is kept, so later runs on a cleared stage do not change it.
        for (int i = clearedBefore_ + 1; i <= cleared && i < 10; ++i)
            if (figures_.runsToClear[i] == 0) figures_.runsToClear[i] = runsOnStage_[i];
        // A person puts the phone away now and then after a run, and looks
        // through the collection once in a while.
        leaveAfterRun_ = between(0, 3) == 0;
        // True after runs 4, 14, 24 and so on. The flag stays set until onHome() finds the
        // collection button and opens it.
        if (figures_.runs % 10 == 4) browseDue_ = true;
    }
    if (scene.find("Ending") != std::string::npos) {
        // The true ending's scene name holds both words, so it must be told apart here. The run
        // counts are taken only the first time each ending is seen.
        if (scene.find("True") != std::string::npos) {
            if (!figures_.trueEndingSeen) figures_.runsToTrueEnding = figures_.runs;
            figures_.trueEndingSeen = true;
        } else {
            if (!figures_.endingSeen) figures_.runsToEnding = figures_.runs;
            figures_.endingSeen = true;
        }
    }
    if (scene == "MessageScene") figures_.completionSeen = true;
}

// Makes one decision and returns. Each handler runs at least a frame before it returns true, so
// sceneFrames_ keeps growing and a screen that cannot be left runs into the limit.
bool Player::step() {
    const std::string scene = session_->sceneName();
    if (scene != scene_) enterScene(scene);
    // TEPO_PLAY_SHOTS=FOLDER keeps a picture of each screen three seconds after it opens.
    static const char* shots = std::getenv("TEPO_PLAY_SHOTS");
    if (shots && !shotTaken_ && sceneFrames_ >= 3u * kFps) {
        shotTaken_ = true;
        session_->handle("shot " + std::string(shots) + "/" + std::to_string(seed_) + "-" +
                         std::to_string(++shotCount_) + "-" + scene + ".png");
    }
    const eng::SeenScene seen = look();
    if (sceneFrames_ > kLongestScene) return fail("stuck on " + describe(seen));

    if (scene == "OpeningScene") return onOpening(seen);
    if (scene == "TitleScene") return onTitle(seen);
    if (scene == "HomeScene") {
        // The phone is put away only once the player is back home, so the result screen has been
        // gone through first.
        if (leaveAfterRun_) {
            leaveAfterRun_ = false;
            wait(between(60, 240));
            return restart();
        }
        return onHome(seen);
    }
    if (scene == "SelectScene") return onSelect(seen);
    if (scene == "DetailScene") return onDetail(seen);
    if (scene == "ChallengeScene") return onChallenge(seen);
    if (scene == "ResultScene") return onResult(seen);
    if (scene.find("Ending") != std::string::npos) return onStory(seen);
    if (scene == "MessageScene") return onMessage(seen);
    if (scene == "CollectScene" || scene == "ItemScene") return onCollection(seen);
    return onOther(seen);
}

bool Player::onCollection(const eng::SeenScene& seen) {
    if (sceneFrames_ < 60) {
        wait(60);
        return true;
    }
    if (findPrefix(seen, "tutorial_13_")) {
        wait(between(60, 120));  // reading
        tap({320, 568}, 100);
        wait(30);
        return true;
    }
    // The flag allows one visit to the item list per look at the collection; onHome() clears it
    // when it opens the next one.
    if (scene_ == "CollectScene" && !listSeen_) {
        if (auto* items = find(seen, "collect_btn_item_up.png")) {
            listSeen_ = true;
            tap(items->centre, 20);
            wait(30);
            return true;
        }
    }
    // Looked around for a while: home by the tab bar.
    if (auto* home = find(seen, "ui_btn_home.png"); home && sceneFrames_ > 4u * kFps) tap(home->centre);
    wait(30);
    return true;
}

bool Player::onOpening(const eng::SeenScene& seen) {
    if (auto* agree = find(seen, "btn_agree_up.png")) {
        wait(between(60, 180));  // reading the terms
        tap(agree->centre);
    } else if (auto* skip = find(seen, "skip.png"); skip && sceneFrames_ > 8u * kFps) {
        tap(skip->centre, 3);
    }
    wait(30);
    return true;
}

bool Player::onTitle(const eng::SeenScene& seen) {
    if (find(seen, "message_touch_screen.png")) tap({320, 500}, 80);
    wait(30);
    return true;
}

bool Player::onStory(const eng::SeenScene& seen) {
    // Watch the scroll for a while, then skip the rest.
    if (auto* skip = find(seen, "skip.png"); skip && sceneFrames_ > 40u * kFps) tap(skip->centre, 3);
    wait(60);
    return true;
}

// Taps about every two seconds without looking for a picture, until the scene changes.
bool Player::onMessage(const eng::SeenScene&) {
    wait(120);
    tap({320, 568}, 100);
    return true;
}

bool Player::onOther(const eng::SeenScene& seen) {
    // A screen the player did not mean to open: back home by the tab bar.
    if (auto* home = find(seen, "ui_btn_home.png"); home && sceneFrames_ > 2u * kFps) tap(home->centre);
    wait(20);
    return true;
}

// Returns false without a touch when no stat can be paid for, or its button is not in sight, so
// that onHome() goes on to its next choice. True means only that a button was tapped.
bool Player::tryLevelUp(const eng::SeenScene& seen) {
    auto* data = GameData::getInstance();
    const GameRegulation rules = data->getReg();
    struct Choice {
        const char* picture;
        int level;
        int base;
    };
    const Choice choices[] = {{"ui_menu_horn.png", data->getStrLv(), rules.HornGrowthCost},
                              {"ui_menu_life.png", data->getPhyLv(), rules.PhysicalGrowthCost},
                              {"ui_menu_spirit.png", data->getFigLv(), rules.FightingGrowthCost}};
    // The cheapest stat that the coins pay, like a player who keeps the three even.
    const Choice* best = nullptr;
    long long bestCost = 0;
    for (const auto& c : choices) {
        if (c.level >= rules.MaxLevel) continue;
        const long long cost = data->getCost(c.level, c.base);
        if (cost > data->getCurrentCoin()) continue;
        // Equal costs are settled by a coin toss against the present best. If all three are equal,
        // the last is taken half the time and the other two a quarter each.
        if (!best || cost < bestCost || (cost == bestCost && between(0, 1))) best = &c, bestCost = cost;
    }
    if (!best) return false;
    const auto* button = find(seen, best->picture);
    if (!button) return false;
    const int levelsBefore = choices[0].level + choices[1].level + choices[2].level;
    tap(button->centre, 20);
    wait(between(20, 40));
    // Counted only if the sum of the levels rose, as the tap may have missed or been ignored.
    if (data->getStrLv() + data->getPhyLv() + data->getFigLv() > levelsBefore) ++figures_.levelUps;
    return true;
}

// The checks stand in order of urgency, and most end the step, so the next one starts from a fresh
// look. A visitor who does not answer and a collection button not yet in reach let the later
// checks go on.
bool Player::onHome(const eng::SeenScene& seen) {
    if (sceneFrames_ < 40) {
        wait(40);
        return true;
    }
    // Windows first: the present offer is declined, news is acknowledged.
    if (auto* decline = find(seen, "btn_present_noget_up.png")) {
        pause();
        tap(decline->centre);
        wait(30);
        return true;
    }
    if (auto* ok = find(seen, "btn_ok_up.png")) {
        pause();
        tap(ok->centre);
        wait(30);
        return true;
    }
    // Tutorials.
    if (find(seen, "tutorial_1_home.png")) {
        if (auto* tab = find(seen, "ui_btn_challenge.png")) tap(tab->centre);
        wait(30);
        return true;
    }
    if (find(seen, "tutorial_9_home_6.png")) {
        if (auto* button = find(seen, "ui_menu_horn.png")) tap(button->centre);
        wait(30);
        return true;
    }
    // The two guides above want a certain button. Their names match this prefix too, so the
    // general case must come after them.
    if (findPrefix(seen, "tutorial_")) {
        wait(between(30, 90));  // reading
        tap({320, 700}, 60);
        wait(30);
        return true;
    }
    // The woolly sheep shows its scissors: shear it.
    if (find(seen, "scissors.png")) {
        for (const auto& p : seen.pictures)
            if (p.name.find("_body_") != std::string::npos && onScreen(p)) {
                // The count before the tap is compared with the one after it, so a tap that takes
                // no wool is not a shearing.
                const int before = GameData::getInstance()->getFurCountFromCalc();
                tap(p.centre, 30);
                wait(between(30, 60));
                if (GameData::getInstance()->getFurCountFromCalc() < before) ++figures_.shearings;
                return true;
            }
    }
    // The visiting present character: hear it out, then decline.
    if (auto* visitor = findPrefix(seen, "tepog_")) {
        // One visitor is counted once per stay on this screen; enterScene() clears the flag.
        if (!presentSeen_) {
            presentSeen_ = true;
            ++figures_.presents;
        }
        if (onScreen(*visitor, 1000)) {
            tap(visitor->centre, 10);
            wait(40);
            // Needs a new look, since seen dates from before the tap. The offer itself is declined
            // at the next step.
            if (find(look(), "btn_present_noget_up.png")) return true;
        }
    }
    if (tryLevelUp(seen)) return true;
    // Now and then a look at the collection before the next run.
    if (browseDue_) {
        // The wait of two seconds is shorter than the three before a challenge, so a look that is
        // due normally comes before the next run.
        if (auto* book = find(seen, "ui_btn_picturebook.png"); book && sceneFrames_ > 2u * kFps) {
            browseDue_ = false;
            listSeen_ = false;
            tap(book->centre);
            wait(30);
            return true;
        }
    }
    // Off to the next challenge: straight in by the retry sign when it shows
    // the stage the player wants, else through the stage select.
    if (sceneFrames_ > 3u * kFps)
        for (const auto& p : seen.pictures)
            if (startsWith(p.name, "btn_retry_up_st") &&
                std::atoi(p.name.c_str() + std::string("btn_retry_up_st").size()) == targetStage() + 1) {
                // The sign counts stages from 1: "btn_retry_up_st4" fits when targetStage() gives
                // 3.
                tap(p.centre, 20);
                wait(30);
                return true;
            }
    if (auto* tab = find(seen, "ui_btn_challenge.png"); tab && sceneFrames_ > 3u * kFps) {
        tap(tab->centre);
        wait(30);
        return true;
    }
    wait(20);
    return true;
}

bool Player::onSelect(const eng::SeenScene& seen) {
    if (sceneFrames_ < 30) {
        wait(30);
        return true;
    }
    const int want = targetStage() + 1;
    const eng::SeenPicture* centred = nullptr;
    // A card counts as centred within 40 of the middle, x 320. While the carousel moves there may
    // be none, and the step just waits.
    for (const auto& p : seen.pictures)
        if (cardStage(p.name) && std::abs(p.centre.x - 320) < 40) centred = &p;
    if (!centred) {
        wait(15);
        return true;
    }
    const int shown = cardStage(centred->name);
    if (shown == want) {
        tap(centred->centre, 30);
    } else if (auto* arrow = find(seen, shown < want ? "select_right.png" : "select_left.png")) {
        tap(arrow->centre, 10);
    } else {
        // No arrow that way: swipe the carousel.
        auto* director = eng::Director::getInstance();
        // Dragging left brings up the later stages. Six moves of 40, a frame apart, carry the
        // finger 240, from x 320 to 80 or 560, and it is lifted where the last move ended.
        const float dir = shown < want ? -1.f : 1.f;
        eng::Vec2 p{320, 668};
        director->queueTouch(eng::TouchPhase::began, 0, p);
        for (int i = 1; i <= 6; ++i) {
            wait(1);
            director->queueTouch(eng::TouchPhase::moved, 0, {p.x + dir * 40.f * i, p.y});
        }
        wait(1);
        director->queueTouch(eng::TouchPhase::ended, 0, {p.x + dir * 240.f, p.y});
    }
    wait(30);
    return true;
}

bool Player::onDetail(const eng::SeenScene& seen) {
    if (sceneFrames_ < 30) {
        wait(30);
        return true;
    }
    if (auto* ok = find(seen, "btn_ok_up.png")) {
        tap(ok->centre);
    } else if (auto* go = find(seen, "btn_challenge_up.png")) {
        wait(between(20, 60));
        tap(go->centre, 20);
    }
    wait(30);
    return true;
}

bool Player::onResult(const eng::SeenScene& seen) {
    if (sceneFrames_ < 60) {
        wait(60);
        return true;
    }
    if (auto* ok = find(seen, "btn_ok_up.png")) {
        tap(ok->centre);
        wait(30);
        return true;
    }
    // The results window and the header take no taps; below them does.
    wait(between(40, 90));
    // Near the bottom edge: with the jitter the height lies between 50 and 130.
    tap({320, 90}, 40);
    wait(30);
    return true;
}

void Player::charge() {
    // Aim for a good charge by eye: most releases land near the top of the
    // gauge, some short, now and then one held too long.
    const StageState* stage = StageData::get(runStage_);
    // A missing stage or a rate of zero or less falls back to 1, which keeps the division below
    // valid.
    const float rate = stage && stage->GaugeSpeedRate > 0 ? stage->GaugeSpeedRate : 1.f;
    std::normal_distribution<float> aim(2.45f, 0.4f);
    const float gauge = std::clamp(aim(rng_), 0.4f, 3.4f);
    // The hold is a start of 0.1 s plus the time the gauge needs. For a gauge of 2.45 at rate 2
    // that is (0.1 + 1.225) * 60 = 79.5, cut to 79 frames, plus up to three more.
    const int frames = static_cast<int>((0.1f + gauge / rate) * kFps) + between(0, 3);
    auto* director = eng::Director::getInstance();
    eng::Vec2 p{uniform(180, 460), uniform(250, 600)};
    director->queueTouch(eng::TouchPhase::began, 0, p);
    wait(frames);
    director->queueTouch(eng::TouchPhase::ended, 0, p);
    wait(1);
}

bool Player::onChallenge(const eng::SeenScene& seen) {
    const int phase = challengePhase();
    // Counts a phase when it is entered, not at each step spent in it.
    if (phase != phase_) {
        if (phase == kHoldOn) ++figures_.holdOns;
        if (phase == kFailed) ++figures_.failures;
        if (phase == kFinalOffer) ++figures_.finalOffers;
        phase_ = phase;
    }
    auto* run = TemporaryChallengeData::getInstance();
    if (run->getiFallCount() > fallsThisRun_) {
        // Several falls may have happened since the last step, so the difference is added: from 1
        // to 3 adds 2.
        figures_.falls += run->getiFallCount() - fallsThisRun_;
        fallsThisRun_ = run->getiFallCount();
    }
    const bool cutIn = find(seen, "cutin_normal_tepo.png") != nullptr;
    // Counted when the picture appears; while it stays up over several steps it is the same
    // cut-in.
    if (cutIn && !cutInShown_) ++figures_.cutIns;
    cutInShown_ = cutIn;

    // Windows and guides wait for a touch.
    if (auto* no = find(seen, "btn_fairam_noget_up.png")) {
        wait(between(30, 90));
        tap(no->centre);
        wait(20);
        return true;
    }
    if (auto* ok = find(seen, "btn_ok_challenge_up.png")) {
        wait(between(20, 60));
        tap(ok->centre);
        wait(20);
        return true;
    }
    if (auto* ok = find(seen, "btn_ok_up.png")) {
        tap(ok->centre);
        wait(20);
        return true;
    }
    if (auto* resume = find(seen, "btn_continue_up.png")) {
        tap(resume->centre);
        wait(20);
        return true;
    }
    if (findPrefix(seen, "tutorial_") || findContaining(seen, "_serif_")) {
        wait(between(20, 50));
        tap({320, 500}, 80);
        wait(10);
        return true;
    }

    // Reached only when no window or guide from the checks above is up, so a charge is not started
    // beneath one.
    switch (phase) {
        case kReady:
            wait(between(10, 40));
            // The wait ran the game on, so the phase is read again; a charge is held only if the
            // scene is still ready for it.
            if (challengePhase() == kReady) charge();
            return true;
        case kHoldOn:
            // The place is already random, so no jitter is added. Tap and pause take 10 to 17
            // frames together, about four to six taps a second.
            tap({uniform(200, 440), uniform(300, 700)}, 0);
            pause();
            return true;
        case kDirecting:
        case kCollect:
        case kItemTouched:
        case kBonus:
        case kBonusTouched: {
            // Take what lies on the tree, one tap at a time, the landed rare character too.
            std::vector<const eng::SeenPicture*> targets;
            // The pointers stay good through the tap because they lead into the snapshot, which
            // does not change. The place may be out of date by then, though, if the item moves.
            for (const auto& p : seen.pictures)
                if ((startsWith(p.name, "item_") || startsWith(p.name, "droplet_") || startsWith(p.name, "rare_")) &&
                    onScreen(p, kTouchCeiling))
                    targets.push_back(&p);
            if (!targets.empty()) {
                const auto* t = targets[static_cast<size_t>(between(0, static_cast<int>(targets.size()) - 1))];
                const int before = run->getiGetItemCount();
                tap(t->centre, 8);
                // A tap adds at most one here, and only if the run's own item count rose during
                // its few frames.
                if (run->getiGetItemCount() > before) ++figures_.itemsTaken;
                pause();
                return true;
            }
            wait(12);
            return true;
        }
        // Other phases, and -1 when none is reported, need no touch from here; time just runs on
        // to the next look.
        default: wait(12); return true;
    }
}

}  // namespace play
