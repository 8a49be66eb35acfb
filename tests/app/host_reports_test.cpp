// Reports from the host: which callback each runs, the flags it leaves, the
// store's lifetime, and reports from another thread arriving in order on the
// thread that drains the main-thread queue.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <thread>

#include "app/bridge/AppCallBack.h"
#include "app/bridge/AppSingleton.h"
#include "app/bridge/HostReports.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {
class HostReportsTest : public ::testing::Test {
protected:
    // The callbacks and flags are shared by the whole process, so each test begins by clearing
    // what an earlier one registered.
    void SetUp() override { AppCallBack::removeAllCallBack(); }
    void TearDown() override {
        // The poster set by the threading test refers to that test's local queue and mutex.
        // Without a poster, reports run at once in the calling thread, as the other tests expect.
        setMainThreadPoster({});
        AppCallBack::removeAllCallBack();
    }
    AppSingleton* store() { return AppSingleton::getInstance(); }
    // The text is copied into the callback because the argument may be a temporary that is gone
    // when the report arrives.
    AppCallBack::Callback note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    // The four reward callbacks, as a scene registers them.
    void registerReward() {
        // Removing first also resets the reward flags. Otherwise an end flag left from the last
        // video would make the next early close count as earned.
        AppCallBack::removeShowRewardCallBack();
        AppCallBack::setStartRewardCallBack(note("started"));
        AppCallBack::setInRewardCallback(note("no video"));
        AppCallBack::setRewardCloseCallback(note("closed early"));
        AppCallBack::setRewardCallBack(note("earned"));
    }
    std::vector<std::string> log;
};
}  // namespace

// A close looks at the end flag to choose its callback: set by rewardBaseVies, it runs "earned";
// not set, it runs "closed early". The three rounds cover a video watched to the end, one closed
// early and none available.
TEST_F(HostReportsTest, AVideoRunsStartedThenEarnedOrClosedEarly) {
    registerReward();
    deliverHostReport(HostReport::rewardStart);
    EXPECT_TRUE(store()->getFlg_StartReward());
    deliverHostReport(HostReport::rewardBaseVies);
    EXPECT_TRUE(store()->getFlg_EndReward());
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));  // the reward itself runs nothing yet
    deliverHostReport(HostReport::rewardClose);
    EXPECT_TRUE(store()->getFlg_CloseReward());
    deliverHostReport(HostReport::rewardClose);  // flags are not reset: earned again
    EXPECT_EQ(log, (std::vector<std::string>{"started", "earned", "earned"}));

    log.clear();
    registerReward();
    deliverHostReport(HostReport::rewardStart);
    deliverHostReport(HostReport::rewardClose);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "closed early"}));

    log.clear();
    registerReward();
    deliverHostReport(HostReport::notRewardVideo);
    EXPECT_FALSE(store()->getFlg_StartReward());
    EXPECT_EQ(log, (std::vector<std::string>{"no video"}));
}

TEST_F(HostReportsTest, AReportWithoutItsCallbackChangesNothing) {
    // With the end flag unset, a close needs the closed-early callback; the one registered here
    // does not stand in for it, so nothing runs and the close flag stays false.
    AppCallBack::setRewardCallBack(note("earned"));  // but no closed-early callback
    deliverHostReport(HostReport::rewardClose);
    EXPECT_FALSE(store()->getFlg_CloseReward());
    deliverHostReport(HostReport::payCallback);
    EXPECT_FALSE(store()->getFlg_Pay());
    deliverHostReport(HostReport::rewardDidReceive);
    EXPECT_FALSE(store()->getFlg_LoadReward());
    EXPECT_TRUE(log.empty());

    // Drops the earned callback as well, so that rewardBaseVies finds none and leaves the end flag
    // alone.
    AppCallBack::removeShowRewardCallBack();
    deliverHostReport(HostReport::rewardBaseVies);
    EXPECT_FALSE(store()->getFlg_EndReward());
}

TEST_F(HostReportsTest, FlagsAreSetBeforeTheCallbackRuns) {
    // Each variable starts at the opposite of what is expected, so a callback that never ran would
    // fail the test too.
    bool startedSeen = false, paySeen = false, loadSeen = true;
    AppCallBack::setStartRewardCallBack([&] { startedSeen = store()->getFlg_StartReward(); });
    AppCallBack::setPaySuccess([&] { paySeen = store()->getFlg_Pay(); });
    AppCallBack::setLoadErrorCallBack([&] { loadSeen = store()->getFlg_LoadReward(); });
    // Set beforehand so that the error report has something to clear; the callback must already
    // see it cleared.
    store()->setFlg_LoadReward(true);
    deliverHostReport(HostReport::rewardStart);
    deliverHostReport(HostReport::payCallback);
    deliverHostReport(HostReport::rewardWithError);
    EXPECT_TRUE(startedSeen);
    EXPECT_TRUE(paySeen);
    EXPECT_FALSE(loadSeen);
}

TEST_F(HostReportsTest, APurchaseSucceedsOnceAndFinishes) {
    AppCallBack::removePayCallBack();
    // A purchase flag left from earlier must not count for the next purchase, so registering a
    // success callback clears it, as checked two lines below.
    store()->setFlg_Pay(true);
    AppCallBack::setPaySuccess(note("bought"));
    EXPECT_FALSE(store()->getFlg_Pay());
    AppCallBack::setPayDidFinish(note("finished"));
    // The item report adds nothing to the log: only the two reports after it do. payCancelCallback
    // runs the finished callback and leaves the purchase flag set.
    deliverHostReport(HostReport::addPaymentItem, 2);
    deliverHostReport(HostReport::payCallback);
    deliverHostReport(HostReport::payCancelCallback);
    EXPECT_EQ(log, (std::vector<std::string>{"bought", "finished"}));
    EXPECT_TRUE(store()->getFlg_Pay());
    AppCallBack::setPaySuccess(note("bought"));  // replacing the callback clears the flag again
    EXPECT_FALSE(store()->getFlg_Pay());
}

// Removing the reward callbacks clears the end flag but keeps the load-error callback and the
// count of 4, so loading can still be retried between videos. Only removeAllCallBack drops those
// two as well.
TEST_F(HostReportsTest, RemovingRewardCallbacksKeepsTheReloadRetry) {
    AppCallBack::setLoadErrorCallBack(note("reload"));
    store()->setLoadCount(4);
    registerReward();
    deliverHostReport(HostReport::rewardBaseVies);
    AppCallBack::removeShowRewardCallBack();
    EXPECT_FALSE(store()->getFlg_EndReward());
    EXPECT_EQ(store()->getLoadCount(), 4);
    deliverHostReport(HostReport::rewardWithError);
    EXPECT_EQ(log, (std::vector<std::string>{"reload"}));

    AppCallBack::removeAllCallBack();
    EXPECT_EQ(store()->getLoadCount(), 0);
    EXPECT_FALSE(store()->getCB_LoadRewardError());
}

// The callback removes itself and then still uses its captured this, so delivery has to keep the
// callable alive until it returns. The second close finds no callback, which is why the log has
// one entry.
TEST_F(HostReportsTest, ACallbackMayRemoveCallbacksWhileItRuns) {
    AppCallBack::setRewardCloseCallback([this] {
        AppCallBack::removeShowRewardCallBack();
        log.push_back("closed early");
    });
    deliverHostReport(HostReport::rewardClose);
    deliverHostReport(HostReport::rewardClose);
    EXPECT_EQ(log, (std::vector<std::string>{"closed early"}));
}

TEST_F(HostReportsTest, NotNowOnTheReviewDialogueIsSavedAtOnce) {
    // Counts the commits, to show that the flag is written out by the report itself and does not
    // wait for a later one.
    struct CountingStore : eng::MemoryKeyValueStore {
        void commitFrame() override { ++commits; }
        int commits = 0;
    } saved;
    eng::KeyValueStore::setShared(&saved);
    // Neither of these two answers stores the flag; only the hide report does.
    deliverHostReport(HostReport::remindDialogCallback);
    deliverHostReport(HostReport::reviewDialogCallback);
    EXPECT_FALSE(saved.contains(AppCallBack::kDialogFlagKey));
    deliverHostReport(HostReport::hideDialogCallback);
    deliverHostReport(HostReport::hideDialogCallback);
    EXPECT_TRUE(saved.getBool(AppCallBack::kDialogFlagKey, false));
    // Both hide reports commit, even though the second changes no value.
    EXPECT_EQ(saved.commits, 2);
    // The store is a local object, so the shared pointer to it must be cleared before the test
    // returns. The checks above are EXPECTs, which do not leave early.
    eng::KeyValueStore::setShared(nullptr);
}

TEST_F(HostReportsTest, ReportsFromAnotherThreadArriveInOrderWhereTheQueueIsDrained) {
    std::mutex m;
    std::deque<std::function<void()>> queue;
    // Called on the host's thread while the queue belongs to the test, hence the lock. It only
    // stores the function; running it is left to the loop below.
    setMainThreadPoster([&](std::function<void()> fn) {
        std::lock_guard lock(m);
        queue.push_back(std::move(fn));
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    auto noteOnThread = [&](const std::string& what) {
        return [&, what] {
            log.push_back(what);
            ranOn.push_back(std::this_thread::get_id());
        };
    };
    AppCallBack::setStartRewardCallBack(noteOnThread("started"));
    AppCallBack::setRewardCloseCallback(noteOnThread("closed early"));
    AppCallBack::setRewardCallBack(noteOnThread("earned"));
    AppCallBack::setPaySuccess(noteOnThread("bought"));
    AppCallBack::setPayDidFinish(noteOnThread("finished"));

    // Five reports give four log entries, since rewardBaseVies only sets the end flag. The close
    // comes after it and so must log "earned"; if the order were lost, "closed early" could appear
    // instead.
    std::thread hostThread([] {
        for (HostReport r : {HostReport::rewardStart, HostReport::rewardBaseVies, HostReport::rewardClose,
                             HostReport::payCallback, HostReport::payCancelCallback}) {
            deliverHostReport(r);
        }
    });
    hostThread.join();
    EXPECT_TRUE(log.empty());  // nothing ran on the host's thread
    // The flag is still unset, so the whole handling of a report is put off, not just its
    // callback.
    EXPECT_FALSE(store()->getFlg_EndReward());

    for (;;) {
        // The function is moved out and the lock released before it runs. The poster takes the
        // same mutex, so a callback that delivered another report while the lock was held would
        // block on it.
        std::function<void()> fn;
        {
            std::lock_guard lock(m);
            if (queue.empty()) break;
            fn = std::move(queue.front());
            queue.pop_front();
        }
        fn();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"started", "earned", "bought", "finished"}));
    for (auto id : ranOn) EXPECT_EQ(id, mainThread);
}

// Each name must turn into a report and back into the same text, so a change on one side of the
// mapping alone is noticed.
TEST_F(HostReportsTest, ReportNamesMatchTheHostsNativeMethods) {
    const char* names[] = {"payCallback",          "payCancelCallback",    "addPaymentItem", "hideDialogCallback",
                           "remindDialogCallback", "reviewDialogCallback", "rewardBaseVies", "rewardDidReceive",
                           "rewardOpen",           "rewardStart",          "rewardClose",    "rewardWithError",
                           "notRewardVideo"};
    for (const char* name : names) {
        auto report = hostReportFromName(name);
        // Stops here for an unknown name, because the next line dereferences the result.
        ASSERT_TRUE(report) << name;
        EXPECT_STREQ(hostReportName(*report), name);
    }
    // The lookup is case-sensitive: "rewardClose" is known, but this spelling gives no report.
    EXPECT_FALSE(hostReportFromName("rewardclose"));
}
