// The desktop host's cards, driven by real touches through the director: the
// answers each request gets and their order, cards that keep touches from the
// scene and follow it to the next scene, the review question's "never again",
// the ranking's score, screenshots, the store page, and what the host says at
// start. Each card is also drawn and saved as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bridge/AppCallBack.h"
#include "app/bridge/HostReports.h"
#include "app/launch/AppDelegate.h"
#include "data/TableFile.h"
#include "engine/core/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/OpenURL.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/support/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "hosts/desktop/DesktopHost.h"

namespace fs = std::filesystem;
using eng::Director;
using eng::TouchPhase;

namespace {
// Each case makes a request through Host::current(), finds the resulting card with frontCard(),
// touches a button at the centre the card gives, and compares what was recorded. `reports` holds
// the host's answers, `seen` the scene callbacks that ran, and `said` the host's error lines. An
// answer is recorded as soon as the host gives it, but its callback is posted to the director and
// runs in a later step, so cases often run one more frame before reading `seen`. setUpScreen binds
// the store, director, drawing context and host to the fixture, and TearDown unbinds them.
std::string builtAssets() {
    const char* assets = std::getenv("TEPO_ASSETS");
    return assets ? assets : BUILT_ASSETS;
}

std::string picturesFolder() {
    const fs::path dir = fs::path(TEST_PICTURES) / "desktop_host";
    fs::create_directories(dir);
    // The slash at the end matters, because draw() appends the bare picture name.
    return dir.string() + "/";
}

// A scene that counts the touches reaching it, with something to see behind the cards.
struct CountingScene {
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    std::shared_ptr<int> touches = std::make_shared<int>(0);
    CountingScene() {
        auto ground = eng::LayerColor::create({0x93, 0xd6, 0x6c, 255});
        auto listener = eng::TouchListener::create();
        // The lambda takes its own share of the counter, so the count stays valid even if the
        // listener outlives this struct. Only the began phase counts, so a whole tap adds one.
        listener->onTouchBegan = [t = touches](const eng::Touch&) {
            ++*t;
            return true;
        };
        ground->addTouchListener(listener);
        scene->addChild(ground);
        auto banner = eng::Sprite::create("common_side_banner.png");
        const eng::Rect v = Director::getInstance()->getVisibleRect();
        banner->setPosition(v.midX(), v.midY());
        scene->addChild(banner, 255);
    }
};

class DesktopHostTest : public ::testing::Test {
protected:
    // 1136 / 640 is 1.775, above the 1.65 limit below, so the design size equals the frame and
    // touch positions in the cases are plain 640 x 1136 coordinates.
    void SetUp() override { setUpScreen(640, 1136); }

    void setUpScreen(float frameWidth, float frameHeight) {
        eng::KeyValueStore::setShared(&store);
        eng::FileUtils::instance().setAssetRoot(builtAssets());
        eng::FileUtils::instance().setSearchPaths(AppDelegate::searchFolders());
        director = Director::getInstance();
        director->reset();
        director->startAnimation();
        director->setFrameSize({frameWidth, frameHeight});
        // Squat frames keep the design height and tall ones the design width. For 768 x 1024 the
        // ratio is 1.33, so the width becomes 768 * 1136 / 1024 = 852.
        const float ratio = frameHeight / frameWidth;
        if (ratio <= 1.65f)
            director->setDesignResolutionSize(frameWidth * 1136 / frameHeight, 1136,
                                              eng::ResolutionPolicy::fixedHeight);
        else
            director->setDesignResolutionSize(640, frameHeight * 640 / frameWidth, eng::ResolutionPolicy::fixedWidth);
        const eng::Size design = director->getWinSize();
        // Adding 0.5 rounds to the nearest pixel; a width computed as 851.9999 would otherwise be
        // cut to 851.
        gl = std::make_unique<eng::test::GLContext>(static_cast<int>(design.width + 0.5f),
                                                    static_cast<int>(design.height + 0.5f));
        ASSERT_TRUE(gl->ok()) << gl->error();
        // Callbacks posted here wait in the director's queue, which is why they need a frame to
        // run.
        setMainThreadPoster([this](std::function<void()> fn) { director->performInMainThread(std::move(fn)); });
        AppCallBack::removeAllCallBack();
        host = std::make_unique<DesktopHost>();
        // The name is recorded before the report is delivered, so `reports` keeps the host's own
        // order whatever the callbacks do.
        host->setReporter([this](HostReport r) {
            reports.push_back(hostReportName(r));
            deliverHostReport(r);
        });
        host->setErrorSink([this](const std::string& line) { said.push_back(line); });
        Host::setCurrent(host.get());
        first = std::make_unique<CountingScene>();  // after the reset, which drops every listener
        director->runWithScene(first->scene);
    }

    void TearDown() override {
        host.reset();
        Host::setCurrent(nullptr);
        setMainThreadPoster({});
        // The callbacks made by note() hold `this`, and AppCallBack keeps them statically, so they
        // must be gone before the fixture is destroyed.
        AppCallBack::removeAllCallBack();
        director->reset();
        gl.reset();
        eng::KeyValueStore::setShared(nullptr);
    }

    // As the desktop loop runs a frame: the step, then the host after it.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director->stepFrame(nullptr);
            host->afterFrame();
        }
    }
    // Began and ended go into separate steps, so one tap costs two frames. That counts in any case
    // that measures time in frames.
    void tap(eng::Vec2 at) {
        director->queueTouch(TouchPhase::began, 1, at);
        frames(1);
        director->queueTouch(TouchPhase::ended, 1, at);
        frames(1);
    }
    void press(const std::string& button) {
        ASSERT_NE(host->frontCard(), nullptr);
        tap(host->frontCard()->buttonCentre(button));
    }
    // What the scenes' callbacks saw, in order.
    AppCallBack::Callback note(const std::string& what) {
        return [this, what] { seen.push_back(what); };
    }
    void registerReward() {
        AppCallBack::removeShowRewardCallBack();
        AppCallBack::setStartRewardCallBack(note("started"));
        AppCallBack::setInRewardCallback(note("no video"));
        AppCallBack::setRewardCloseCallback(note("closed early"));
        AppCallBack::setRewardCallBack(note("earned"));
    }
    // This is a full frame too: it moves countdowns on and runs posted callbacks, just as
    // frames(1) does, but with a renderer.
    void draw(const std::string& name) {
        gl->renderer().beginFrame();
        director->stepFrame(&gl->renderer());
        gl->renderer().savePNG(picturesFolder() + name + ".png");
        host->afterFrame();
    }

    // Declared first so that it is destroyed last, after the host and the scenes that may still
    // reach it through the shared pointer.
    eng::MemoryKeyValueStore store;
    Director* director = nullptr;
    std::unique_ptr<eng::test::GLContext> gl;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<CountingScene> first;
    std::vector<std::string> reports, seen, said;
};

using Strings = std::vector<std::string>;
}  // namespace

TEST_F(DesktopHostTest, AWatchedVideoStartsCountsDownFiveSecondsThenEarnsAndCloses) {
    registerReward();
    Host::current()->preloadReward("admob");
    Host::current()->showReward("admob");
    EXPECT_EQ(reports, (Strings{"rewardDidReceive", "rewardStart"}));
    ASSERT_NE(host->frontCard(), nullptr);
    EXPECT_NE(host->frontCard()->getText().find("あと5秒"), std::string::npos);
    draw("reward_640x1136");
    EXPECT_EQ(seen, Strings{"started"});  // on the main thread, at the next frame

    frames(60);
    EXPECT_NE(host->frontCard()->getText().find("あと4秒"), std::string::npos);
    // draw() was frame 1 and the 60 above bring the count to 61, so this ends at 299 of the 300
    // frames in five seconds. The two frames that follow pass the limit.
    frames(238);  // just short of five seconds
    EXPECT_EQ(reports.size(), 2u);
    frames(2);
    EXPECT_EQ(reports, (Strings{"rewardDidReceive", "rewardStart", "rewardBaseVies", "rewardClose"}));
    frames(1);
    // rewardClose was reported as well, yet "closed early" must not appear: once the reward is
    // earned, closing does not count as giving up.
    EXPECT_EQ(seen, (Strings{"started", "earned"}));
    EXPECT_EQ(host->frontCard(), nullptr);
}

TEST_F(DesktopHostTest, ClosingTheVideoEarlyClosesWithoutTheReward) {
    registerReward();
    Host::current()->showReward("admob");
    Host::current()->showReward("admob");  // a second request while one plays is ignored
    frames(120);
    press("close");
    frames(1);
    EXPECT_EQ(reports, (Strings{"rewardStart", "rewardClose"}));
    EXPECT_EQ(seen, (Strings{"started", "closed early"}));
    EXPECT_EQ(host->frontCard(), nullptr);
    // 300 frames is a whole countdown, so a timer still running after the card closed would have
    // reported by now.
    frames(300);  // the countdown is gone with its card
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(DesktopHostTest, APurchaseIsConfirmedOrDeclinedOnACardThatChargesNothing) {
    struct Case {
        const char* button;
        Strings reports;
        Strings seen;
    };
    // Confirming reports payCancelCallback as well, after payCallback. The "finished" callback
    // therefore means that the payment is over, not that it was declined.
    for (const Case& c : {Case{"yes", {"payCallback", "payCancelCallback"}, {"paid", "finished"}},
                          Case{"no", {"payCancelCallback"}, {"finished"}}}) {
        SCOPED_TRACE(c.button);
        reports.clear();
        seen.clear();
        AppCallBack::removePayCallBack();
        AppCallBack::setPaySuccess(note("paid"));
        AppCallBack::setPayDidFinish(note("finished"));
        Host::current()->payment(3);
        ASSERT_NE(host->frontCard(), nullptr);
        EXPECT_NE(host->frontCard()->getText().find("お金はかかりません"), std::string::npos);
        EXPECT_EQ(host->frontCard()->buttonIds(), (Strings{"yes", "no"}));
        if (std::string(c.button) == "yes") draw("payment_640x1136");
        // The centre is kept because frontCard() is null after the first tap, and the second tap
        // must land on the same spot.
        const eng::Vec2 button = host->frontCard()->buttonCentre(c.button);
        tap(button);
        tap(button);  // the card is gone: nothing more
        frames(1);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(host->frontCard(), nullptr);
    }
}

TEST_F(DesktopHostTest, CardsKeepTouchesFromTheSceneAndFollowItToTheNext) {
    // Shows first that this spot reaches the scene, so that an unchanged count later can only come
    // from the card.
    tap({40, 40});
    EXPECT_EQ(*first->touches, 1);
    Host::current()->showLeaderBoard();
    tap({40, 40});    // on the dim, off the window
    tap({320, 568});  // on the window
    EXPECT_EQ(*first->touches, 1);

    CountingScene second;
    director->replaceScene(second.scene);
    // A single frame has to be enough: the step brings in the new scene and the host's afterFrame,
    // run right after it, must have the card there.
    frames(1);
    ASSERT_NE(host->frontCard(), nullptr);
    EXPECT_EQ(host->frontCard()->getParent(), second.scene.get());
    EXPECT_GE(host->frontCard()->getLocalZOrder(), DesktopHost::kCardZOrder);
    tap({40, 40});
    EXPECT_EQ(*second.touches, 0);

    press("close");
    EXPECT_EQ(host->frontCard(), nullptr);
    // The same spot that was blocked a moment ago counts again, so nothing of the card is left to
    // take touches.
    tap({40, 40});
    EXPECT_EQ(*second.touches, 1);
    EXPECT_TRUE(reports.empty());  // the ranking answers nothing
}

TEST_F(DesktopHostTest, TheRankingShowsTheScoreSentLast) {
    Host::current()->showLeaderBoard();
    EXPECT_NE(host->frontCard()->getText().find("まだスコアがありません"), std::string::npos);
    press("close");
    Host::current()->sendScore(1200);
    // Too large for 32 bits, so the case also fails if the score is narrowed anywhere on its way
    // to the card.
    Host::current()->sendScore(5'000'000'000LL);
    Host::current()->showLeaderBoard();
    EXPECT_NE(host->frontCard()->getText().find("5,000,000,000 コイン"), std::string::npos);
    draw("ranking_640x1136");
}

TEST_F(DesktopHostTest, TheReviewQuestionAnswersEachChoiceAndStopsAfterNever) {
    struct Case {
        const char* button;
        const char* report;
    };
    // "never" has to come last: it sets the saved flag, after which showDialogue() opens no card
    // and the other choices could not be tried.
    for (const Case& c : {Case{"review", "reviewDialogCallback"}, Case{"later", "remindDialogCallback"},
                          Case{"never", "hideDialogCallback"}}) {
        SCOPED_TRACE(c.button);
        reports.clear();
        Host::current()->initDialogue();
        Host::current()->showDialogue();
        ASSERT_NE(host->frontCard(), nullptr);
        if (std::string(c.button) == "review") draw("review_640x1136");
        press(c.button);
        frames(1);
        EXPECT_EQ(reports, Strings{c.report});
        EXPECT_EQ(host->frontCard(), nullptr);
    }
    EXPECT_TRUE(store.getBool(AppCallBack::kDialogFlagKey, false));
    reports.clear();
    Host::current()->initDialogue();
    Host::current()->showDialogue();
    EXPECT_EQ(host->frontCard(), nullptr);
    frames(1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DesktopHostTest, AScreenshotIsCopiedUnderADatedNameAndTheStoreOpensTheSite) {
    const std::string folder = eng::test::scratchFolder("pictures");
    const std::string shot = folder + "screenshot.png";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // host copies the file.
    std::ofstream(shot) << "first";
    host->setPicturesFolder(folder + "Pictures/TepoTepo");  // made when missing
    std::tm when{};
    when.tm_year = 2026 - 1900;
    // Months count from zero in std::tm, so 4 becomes 05 in the file name.
    when.tm_mon = 4;
    when.tm_mday = 1;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    const std::time_t at = std::mktime(&when);
    // A fixed clock makes the names predictable and puts both shots in the same second, which
    // forces the "_2" suffix.
    host->setNow([at] { return at; });

    Host::current()->saveScreenShot(shot);
    std::ofstream(shot) << "second";
    Host::current()->saveScreenShot(shot);  // the same second: both are kept
    const fs::path copies = folder + "Pictures/TepoTepo";
    auto read = [](const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(copies / "TepoTepo_2026-05-01_090507.png"), "first");
    EXPECT_EQ(read(copies / "TepoTepo_2026-05-01_090507_2.png"), "second");

    Host::current()->saveScreenShot(folder + "missing.png");
    // Exactly one line also shows that the two successful copies above said nothing.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("could not be copied"), std::string::npos);

    Strings opened;
    // The opener and the log sink are shared by the whole process and capture locals by reference,
    // so both are put back before this case ends.
    auto previous = eng::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Strings logged;
    auto sink =
        eng::setLogSink([&logged](eng::LogLevel, const std::string&, const std::string& m) { logged.push_back(m); });
    Host::current()->toTheStore();
    eng::setLogSink(sink);
    eng::setUrlOpener(previous);
    EXPECT_EQ(opened, Strings{"https://www.example.com"});
    // The message is built only when the expectation fails, and then `logged` has at least one
    // entry, so reading logged[0] is within bounds.
    EXPECT_TRUE(logged.empty()) << "the address comes from site.json: " << logged[0];
}

TEST_F(DesktopHostTest, AtStartItNamesEmptyTablesAndShowsTheSavedGamesNotice) {
    TableFile::noteProblem("itemData.json", "the file is missing");
    const std::string folder = eng::test::scratchFolder("damaged_save");
    // Plain text is no SQLite database. open() must still return a usable store, with a startup
    // message that tells the player.
    std::ofstream(folder + eng::SqliteKeyValueStore::kFileName) << "not a saved game at all, just some words";
    auto opened = eng::SqliteKeyValueStore::open({.folder = folder});
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_FALSE(opened.store->startupMessage().empty());
    // The store is swapped before the host's first afterFrame in this case, the call that is
    // expected to show the notice.
    eng::KeyValueStore::setShared(opened.store.get());

    host->afterFrame();
    // The problem was noted through a static function and would outlast this case, so it is
    // overwritten with an empty text.
    TableFile::noteProblem("itemData.json", "");
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "the table itemData.json came out empty: the file is missing");
    ASSERT_NE(host->frontCard(), nullptr);
    EXPECT_EQ(host->frontCard()->getTitle(), "セーブデータについて");
    draw("notice_640x1136");
    host->afterFrame();  // each notice once
    EXPECT_EQ(host->getCards().size(), 1u);
    press("close");
    EXPECT_EQ(host->frontCard(), nullptr);
    // `opened` owns the other store and dies when this body ends, before TearDown runs, so the
    // shared pointer must go back to the fixture's store here.
    eng::KeyValueStore::setShared(&store);
}

TEST_F(DesktopHostTest, CardsAtTheWideScreensDesignSize) {
    // SetUp has already built the 640 x 1136 screen, so it is taken down by hand first. The
    // framework's own TearDown later handles the second one.
    TearDown();
    setUpScreen(768, 1024);
    ASSERT_EQ(director->getWinSize(), eng::Size(852, 1136));
    Host::current()->payment(0);
    draw("payment_852x1136");
    press("no");
    Host::current()->showDialogue();
    draw("review_852x1136");
    press("later");
    Host::current()->showReward("admob");
    draw("reward_852x1136");
    press("close");
    frames(1);
    // TearDown does not empty `reports`, but the first screen made no requests, so the list holds
    // only the answers from this size.
    EXPECT_EQ(reports, (Strings{"payCancelCallback", "remindDialogCallback", "rewardStart", "rewardClose"}));
}
