/*
 * Turns requests into cards held in cards_, and the buttons of those cards into reports sent
 * through report_. show adds a card, puts it on the running scene and arms a ticker, which runs
 * afterFrame again on later frames until no card is left. afterFrame drops answered cards, moves
 * the others to the current scene and counts the reward down. The reward has state of its own,
 * rewardCard_ and rewardStart_, and both of its endings go through finishReward.
 */
#include "hosts/desktop/DesktopHost.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/bridge/AppCallBack.h"
#include "app/bridge/HostReports.h"
#include "data/TableFile.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenURL.h"
#include "engine/platform/UserFolders.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "ui/Routes.h"

namespace {
// Indexed by payment's kind, 0 to 3.
const char* kPurchaseNames[] = {"つのパワー +50", "たいりょく +50", "ファイト +50", "3つぜんぶ +50"};

std::string countdownText(int seconds) {
    return "ここで動画が流れます。\n最後まで見ると、ごほうび！\nあと" + std::to_string(seconds) + "秒";
}

std::string withCommas(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. With three digits or fewer the loop does not run.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

eng::Director* director() { return eng::Director::getInstance(); }
}  // namespace

// alive_ is the sign of life for queued ticks: they hold a weak pointer to it, which expires with
// the host.
DesktopHost::DesktopHost() : alive_(std::make_shared<bool>(true)) {
    now_ = [] { return std::time(nullptr); };
    report_ = [](HostReport report) { deliverHostReport(report); };
}

DesktopHost::~DesktopHost() {
    // The buttons of the cards call back into this host, so no card may stay in a scene after it.
    for (auto& card : cards_) card->removeFromParent();
}

void DesktopHost::say(const std::string& line) {
    if (errorSink_)
        errorSink_(line);
    else
        std::fprintf(stderr, "tepotepo: %s\n", line.c_str());
}

// ---- requests ---------------------------------------------------------------

void DesktopHost::loginPlatformServices() {}
void DesktopHost::initialize() {}

// There is nothing to load, so the report comes before the request returns.
void DesktopHost::preloadReward(const std::string&) { report_(HostReport::rewardDidReceive); }

void DesktopHost::showReward(const std::string&) {
    if (rewardCard_) return;  // one video at a time
    report_(HostReport::rewardStart);
    // The close button ends the video early: the closing is reported, but no reward.
    auto card = HostCard::create(HostCard::Window::small, "動画広告（見本）", countdownText(5),
                                 {{"close", [this] { finishReward(false); }}});
    rewardCard_ = card.get();
    // Game time, the same clock that afterFrame subtracts from.
    rewardStart_ = director()->getGameTime();
    show(std::move(card));
}

// An earned reward is reported before the closing. The test at the top makes a second ending do
// nothing, so the reports go out once for each video.
void DesktopHost::finishReward(bool earned) {
    if (!rewardCard_) return;
    if (earned) report_(HostReport::rewardBaseVies);
    report_(HostReport::rewardClose);
    HostCard* card = rewardCard_;
    // Cleared before the card is let go, since the pointer does not keep the card alive.
    rewardCard_ = nullptr;
    close(card);
}

void DesktopHost::payment(int kind) {
    // A kind outside 0 to 3 gets a general name instead of reading past the table.
    const char* what = kind >= 0 && kind < 4 ? kPurchaseNames[kind] : "ふしぎなアイテム";
    const std::string text = std::string("「") + what + "」を買いますか？\nこれは見本です。\nお金はかかりません。";
    show(HostCard::create(HostCard::Window::small, "おためし購入", text,
                          {{"yes",
                            [this] {
                                // Yes sends both reports, payCallback first; no sends just the
                                // second.
                                report_(HostReport::payCallback);
                                report_(HostReport::payCancelCallback);
                            }},
                           {"no", [this] { report_(HostReport::payCancelCallback); }}}));
}

void DesktopHost::initDialogue() {}

void DesktopHost::showDialogue() {
    // The player asked not to be asked again.
    if (eng::KeyValueStore::shared().getBool(AppCallBack::kDialogFlagKey, false)) return;
    show(HostCard::create(HostCard::Window::tall, "レビューのおねがい",
                          "てぽとの毎日を\nたのしんでいますか？\nよろしければ、レビューで\n応援してください。",
                          {{"review", [this] { report_(HostReport::reviewDialogCallback); }},
                           {"later", [this] { report_(HostReport::remindDialogCallback); }},
                           {"never", [this] { report_(HostReport::hideDialogCallback); }}}));
}

void DesktopHost::showLeaderBoard() {
    // The optional tells a score of 0 from no score at all: 0 is shown as a score.
    const std::string text = lastScore_ ? "あなたのスコア\n" + withCommas(*lastScore_) + " コイン"
                                        : "まだスコアがありません。\nコインを集めると、ここにのります。";
    show(HostCard::create(HostCard::Window::small, "ランキング", text, {{"close", {}}}));
}

void DesktopHost::sendScore(std::int64_t score) { lastScore_ = score; }

std::string DesktopHost::screenshotName(const std::tm& t) {
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0, so 100 is written as 2000 and month 0 as 01.
    std::snprintf(name, sizeof name, "TepoTepo_%04d-%02d-%02d_%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

void DesktopHost::saveScreenShot(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string folder = picturesFolder_.empty() ? eng::userPicturesFolder() : picturesFolder_;
    // If the folder cannot be made, the file at path is left where it is and the message says so.
    if (!eng::makeFolders(folder)) {
        say("the pictures folder " + folder + " cannot be made; the screenshot stays at " + path);
        return;
    }
    const std::time_t now = now_();
    std::tm local{};
    localtime_r(&now, &local);
    // A taken name gets a number before the four characters of ".png": "shot.png" becomes
    // "shot_2.png", then "shot_3.png". Counting starts at 2 because the plain name is the first.
    fs::path target = fs::path(folder) / screenshotName(local);
    // Two shots in one second keep both.
    for (int n = 2; fs::exists(target); ++n)
        target = fs::path(folder) /
                 (screenshotName(local).insert(screenshotName(local).size() - 4, "_" + std::to_string(n)));
    std::error_code error;
    // With an error code passed in, a failed copy is reported below instead of thrown.
    fs::copy_file(path, target, error);
    if (error)
        say("the screenshot could not be copied to " + target.string() + ": " + error.message());
    else
        eng::logInfo("screenshot saved as " + target.string());
}

void DesktopHost::toTheStore() {
    if (!eng::openURL(siteAddress())) say("the site " + siteAddress() + " could not be opened");
}

// ---- cards ------------------------------------------------------------------------

void DesktopHost::show(eng::Ptr<HostCard> card) {
    if (!card) return;
    cards_.push_back(std::move(card));
    // Attached at once, so the card does not wait for the next tick to appear.
    attachCards();
    armTicker();
}

void DesktopHost::close(HostCard* card) {
    for (auto it = cards_.begin(); it != cards_.end(); ++it) {
        if (it->get() != card) continue;
        // Called from the card's own button: the card leaves the scene now and
        // is let go at the start of the next frame, after its handler is done.
        eng::Ptr<HostCard> keep = *it;
        // This makes the iterator invalid, so the function has to return before the loop could
        // step on.
        cards_.erase(it);
        keep->removeFromParent();
        director()->performInMainThread([keep] {});
        return;
    }
}

void DesktopHost::attachCards() {
    eng::Scene* scene = director()->getRunningScene();
    // Between scenes the cards just stay in the list; a later call attaches them.
    if (!scene) return;
    // The order in the list becomes the order in depth: the oldest card gets kCardZOrder, the next
    // one more, so the newest is in front. When a card goes, those after it move down by one.
    int z = kCardZOrder;
    for (const auto& card : cards_) {
        if (card->getParent() != scene) {
            card->removeFromParent(false);
            scene->addChild(card, z);
        } else if (card->getLocalZOrder() != z) {
            card->setLocalZOrder(z);
        }
        ++z;
    }
}

void DesktopHost::armTicker() {
    // The flag keeps at most one tick queued, however many callers ask. With no cards the chain
    // ends, and the next show starts it again.
    if (tickerArmed_ || cards_.empty()) return;
    tickerArmed_ = true;
    director()->performInMainThread([this, alive = std::weak_ptr<bool>(alive_)] {
        // Has to come before any use of `this`, which may be gone by the time the tick runs.
        if (alive.expired()) return;
        // Cleared before afterFrame, or the next tick could not be armed. afterFrame arms it
        // itself when cards remain, and the call after it then finds the flag set.
        tickerArmed_ = false;
        afterFrame();
        armTicker();
    });
}

void DesktopHost::afterFrame() {
    if (!startSaid_) {
        startSaid_ = true;
        sayStartProblems();
    }
    // Comes before the sweep and attachCards, so a card for a new notice is handled in this same
    // pass.
    showNotices();
    // Buttons may have closed cards; those still up follow the scene.
    std::erase_if(cards_, [](const eng::Ptr<HostCard>& card) {
        if (!card->isAnswered()) return false;
        card->removeFromParent();
        return true;
    });
    attachCards();
    if (rewardCard_) {
        // Started at 10 s, the video has 2.7 s left at 12.3 s and the card shows 3. The small
        // margin absorbs rounding: 3.0000001 s still shows 3 and not 4, and a remainder that tiny
        // at the end counts as finished and earned.
        const double left = kRewardSeconds - (director()->getGameTime() - rewardStart_);
        if (left <= 1e-6)
            finishReward(true);
        else
            rewardCard_->setText(countdownText(static_cast<int>(std::ceil(left - 1e-6))));
    }
    armTicker();
}

void DesktopHost::sayStartProblems() {
    for (const TableProblem& problem : TableFile::problems())
        say("the table " + problem.file + " came out empty: " + problem.reason);
}

void DesktopHost::showNotices() {
    // Notices are read from the SQLite store; with another kind of store the cast gives null and
    // nothing is shown.
    auto* store = dynamic_cast<eng::SqliteKeyValueStore*>(&eng::KeyValueStore::shared());
    if (!store) return;
    const std::string notice = store->takeNotice();
    if (notice.empty()) return;
    // The notice is also said as a line, so it is on record even after the card is closed.
    say(notice);
    show(HostCard::create(HostCard::Window::tall, "セーブデータについて", "セーブデータに問題がありました。\n" + notice,
                          {{"close", {}}}));
}
