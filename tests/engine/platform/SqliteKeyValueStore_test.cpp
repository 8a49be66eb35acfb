/*
 * Exercises the save store on real folders: round trips, damaged files, kills, full disks, locks,
 * links and lost permissions. A typical test builds a save through openIn or saveTwice, closes it
 * or lets a child process die with it open, changes the files, then reopens the folder to see
 * which values are played and what is told. Children are used because size limits, user changes,
 * mounts and the working directory belong to a whole process; they report through exit codes that
 * tell one failed check from another. An open store holds its folder's lock, so it must be closed
 * before the same folder is opened again.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/support/Scratch.h"

namespace eng {
namespace {

using test::ScratchFolder;

std::unique_ptr<SqliteKeyValueStore> openIn(const std::string& folder) {
    // A retry wait of 0 lets the next commitFrame after a failed one try again at once, so tests
    // need not sleep.
    auto opened = SqliteKeyValueStore::open({.folder = folder, .retryAfter = std::chrono::milliseconds(0)});
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.error.empty());
    // The store is a member of a local and not the local itself, so returning it needs the
    // explicit move.
    return std::move(opened.store);
}

// Collects the error lines logged while it lives.
struct ErrorLines {
    // The sink keeps a pointer to this object, so it must not be copied or moved while installed.
    // Collectors that overlap have to end in reverse order, as locals do, for each to put back the
    // sink it found.
    ErrorLines() {
        previous = setLogSink([this](LogLevel level, const std::string&, const std::string& message) {
            if (level == LogLevel::error) lines.push_back(message);
        });
    }
    ~ErrorLines() { setLogSink(previous); }
    LogSink previous;
    std::vector<std::string> lines;
};

std::vector<std::string> damagedFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : test::listFolder(folder)) {
        // With 0 as its start, rfind can match only at the front, which makes this a prefix test:
        // "save.db.damaged-1" is found, while "save.db" and "save.db.good" are not.
        if (name.rfind("save.db.damaged-", 0) == 0) found.push_back(name);
    }
    return found;
}

TEST(SavedValues, RoundTripThroughTheFile) {
    ScratchFolder scratch;
    // Holds both kinds of quote and a whole statement, so it comes back unchanged only if the
    // store keeps keys apart from its SQL text.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE saved_values; --";
    {
        // The inner scope closes this store before the next start, which the folder's lock would
        // otherwise turn away.
        auto store = openIn(scratch.path());
        store->setInt("Str", 51);
        store->setInt("low", INT32_MIN);
        store->setInt("high", INT32_MAX);
        store->setBool("bgmKey", false);
        store->setBool("ProgressOpning", true);
        store->setInt(awkwardKey, -7);
        store->setInt("ひつじ", 3);
        store->setInt("Str", 52);  // the last write of a frame wins
        // Reads come back at once, before any commit.
        EXPECT_EQ(store->getInt("Str", 0), 52);
        EXPECT_FALSE(store->getBool("bgmKey", true));
        store->commitFrame();
        EXPECT_EQ(store->queuedWrites(), 0u);
    }
    auto store = openIn(scratch.path());
    // The defaults passed here differ from the values saved, so a key that got lost would show up
    // as its default.
    EXPECT_EQ(store->getInt("Str", 0), 52);
    EXPECT_EQ(store->getInt("low", 0), INT32_MIN);
    EXPECT_EQ(store->getInt("high", 0), INT32_MAX);
    EXPECT_FALSE(store->getBool("bgmKey", true));
    EXPECT_TRUE(store->getBool("ProgressOpning", false));
    EXPECT_EQ(store->getInt(awkwardKey, 0), -7);
    EXPECT_EQ(store->getInt("ひつじ", 0), 3);
    EXPECT_FALSE(store->contains("never written"));
    EXPECT_EQ(store->getInt("never written", -1), -1);
    EXPECT_TRUE(store->getBool("never written", true));
    EXPECT_TRUE(store->startupMessage().empty());
    EXPECT_TRUE(store->saveProblem().empty());
    // Bools come back as bools, so tools can show them as such.
    std::vector<std::string> bools;
    store->forEachValue([&](const std::string& key, bool isBool, int32_t) {
        if (isBool) bools.push_back(key);
    });
    // The order is part of the expectation: compared byte by byte, the capital P comes before the
    // small b.
    EXPECT_EQ(bools, (std::vector<std::string>{"ProgressOpning", "bgmKey"}));
    EXPECT_EQ(store->takeNotice(), "");
}

// Only whole numbers in 32 bits are values this store wrote: text, a real
// number or a wider integer in the value column is left out, so the key reads
// as never saved, and the log names the key.
TEST(SavedValues, AValueThatIsNotAWholeNumberReadsAsNeverSavedAndIsNamed) {
    ScratchFolder scratch;
    {
        auto store = openIn(scratch.path());
        for (const char* key : {"Str", "Phy", "Fig", "FurCount", "bgmKey"}) store->setInt(key, 5);
        store->commitFrame();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((scratch.path() + "/save.db").c_str(), &db), SQLITE_OK);
    // The store is closed, so plain SQLite can change the rows. 4294967296 is 2 to the power 32:
    // cut down to 32 bits it would read as 0, a believable value, so it has to be recognised as
    // too wide before it is narrowed.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE saved_values SET value = 'seven' WHERE key = 'Str';"
                           "UPDATE saved_values SET value = 2.5 WHERE key = 'Phy';"
                           "UPDATE saved_values SET value = 4294967296 WHERE key = 'Fig';"
                           "UPDATE saved_values SET value = x'01' WHERE key = 'bgmKey';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    auto store = openIn(scratch.path());
    // Put back straight after the start, so only lines logged while the file was loaded are
    // counted.
    setLogSink(previous);
    for (const char* key : {"Str", "Phy", "Fig", "bgmKey"}) {
        EXPECT_FALSE(store->contains(key)) << key;
        EXPECT_EQ(store->getInt(key, -3), -3) << key;
        const std::string named = std::string("\"") + key + "\" is not a whole number";
        // Exactly one line per key: silence and repetition both fail.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(named) != std::string::npos; }),
                  1)
            << key;
    }
    // This row was left alone, so bad rows do not take their neighbours with them.
    EXPECT_EQ(store->getInt("FurCount", 0), 5);
}

TEST(SavedValues, ClosingSavesWhatIsQueued) {
    ScratchFolder scratch;
    // The temporary store is destroyed at the end of this statement. Since commitFrame is not
    // called, its destructor has to save the queued value, and it also frees the folder for the
    // next line.
    openIn(scratch.path())->setInt("FurCount", 4);
    EXPECT_EQ(openIn(scratch.path())->getInt("FurCount", 0), 4);
}

TEST(SavedValues, TheDefaultFolderIsTheUsersDataFolder) {
    ScratchFolder scratch;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because getenv returns a pointer into the environment, which the setenv below may
    // make invalid.
    std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    auto opened = SqliteKeyValueStore::open({});
    // Restored before the assertions: ASSERT_TRUE leaves the test at once, and later tests would
    // then inherit the scratch folder. A variable that was not set is removed again, which is not
    // the same as setting it to nothing.
    if (before) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ASSERT_TRUE(opened.store);
    EXPECT_EQ(opened.store->folder(), scratch / "tepotepo");
    EXPECT_TRUE(test::exists(scratch / "tepotepo/save.db"));
}

// Without HOME, XDG_DATA_HOME or a home folder in the list of users there is
// no folder of this user's to save in: the game says so rather than saving
// in a folder that other users share.
TEST(SavedValues, AUserWithoutAHomeFolderIsToldWhereTheGameCannotSave) {
    if (geteuid() != 0) GTEST_SKIP() << "needs to become a user with no entry in the list of users";
    ScratchFolder scratch;
    int code = test::runInChild([&] {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        // Steps past any number that has an entry, so that getpwuid can offer no home folder.
        uid_t stranger = 42424;
        while (getpwuid(stranger)) ++stranger;
        // All three user ids change, so the child keeps no way back to root and to root's rights
        // over files.
        if (setresuid(stranger, stranger, stranger) != 0) return 10;
        if (chdir("/") != 0) return 11;
        if (!userDataFolder().empty() || !userPicturesFolder().empty()) return 12;
        auto opened = SqliteKeyValueStore::open({});
        if (opened.store) return 13;
        if (opened.error.find("HOME") == std::string::npos) return 14;
        if (!FileUtils::instance().getWritablePath().empty()) return 15;
        // A bare file name would be taken relative to the working directory if it were simply
        // opened; with no writable folder the write has to report failure.
        if (FileUtils::instance().writeStringToFile("x", "stage_1.plist")) return 16;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST(SavedValues, AGameKilledBeforeItsCommitKeepsTheLastCommittedFrame) {
    ScratchFolder scratch;
    int code = test::runInChild([&] {
        auto store = openIn(scratch.path());
        store->setInt("a", 1);
        store->setInt("b", 1);
        store->commitFrame();
        store->setInt("a", 2);
        store->setInt("b", 2);
        store->setBool("c", true);
        _exit(0);  // no commit, no destructor: as if killed
        // Not reached; it gives the lambda the int result that runInChild passes on.
        return 1;
    });
    ASSERT_EQ(code, 0);
    auto store = openIn(scratch.path());
    EXPECT_EQ(store->getInt("a", 0), 1);
    EXPECT_EQ(store->getInt("b", 0), 1);
    EXPECT_FALSE(store->contains("c"));
}

TEST(SavedValues, AKillAtAnyMomentNeverTearsAFrame) {
    ScratchFolder scratch;
    constexpr int kKeys = 20;
    constexpr int kFramesBeforeKill = 40;
    // Carries one byte from the child once frame 40 is committed, so the parent cannot kill it
    // before there is something to find.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Text still waiting in the stdio buffers would be copied by fork and might be printed by both
    // processes.
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto opened = SqliteKeyValueStore::open({.folder = scratch.path()});
        if (!opened.store) _exit(2);
        for (int frame = 1;; ++frame) {
            // All 20 keys carry the same number within a frame, so a frame saved only in part
            // shows up as keys that disagree.
            for (int k = 0; k < kKeys; ++k) opened.store->setInt("key" + std::to_string(k), frame);
            opened.store->commitFrame();
            if (frame == kFramesBeforeKill && write(ready[1], "x", 1) != 1) _exit(3);
        }
    }
    // With the parent's own write end closed, a child that dies early makes the read below return
    // 0 at once and not wait for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(20 * 1000);  // let it get well into later frames
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Shows that the signal ended the child; one that had exited by itself with 2 or 3 would have
    // tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = openIn(scratch.path());  // the dead game's lock is gone
    int frame = store->getInt("key0", -1);
    // Frame 40 was committed before the byte was sent, so nothing older may come back. How many
    // frames followed depends on timing.
    EXPECT_GE(frame, kFramesBeforeKill);
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store->getInt("key" + std::to_string(k), -1), frame) << "key" << k;
}

// Ways a save file goes bad; each leaves save.db in place, damaged.
struct Damage {
    const char* label;
    void (*apply)(const std::string& path);
};
// Tests pick entries by position, 0 for the text and 1 for the cut file, so the order matters and
// new entries belong at the end. The lambdas capture nothing, which lets them become plain
// function pointers.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        {"overwritten with text", [](const std::string& p) { test::writeFile(p, std::string(5000, 'z')); }},
        {"cut short",
         [](const std::string& p) {
             struct stat st {};
             stat(p.c_str(), &st);
             // Keeps the front third, header included: the file still looks like a database but
             // lacks its later pages.
             ASSERT_EQ(truncate(p.c_str(), st.st_size / 3), 0);
         }},
        {"header wiped",
         [](const std::string& p) {
             std::string bytes = test::readFile(p);
             // An SQLite database header is 100 bytes long, so the pages after it keep their
             // contents.
             bytes.replace(0, 100, std::string(100, '\0'));
             test::writeFile(p, bytes);
         }},
        {"a table of another shape",
         [](const std::string& p) {
             ::unlink(p.c_str());
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // SQLite opens this file without complaint, as only the columns are wrong. The store
             // has to look at the table's shape to notice it.
             sqlite3_exec(db, "CREATE TABLE saved_values (name TEXT, payload BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a file table of another shape",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // saved_values stays whole here, so the shape of the second table has to be enough to
             // call the file damaged.
             sqlite3_exec(db, "DROP TABLE saved_files; CREATE TABLE saved_files (path TEXT, size INTEGER)", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    return list;
}

// Two good starts: the first saves a = 5, the second (whose start copies
// that) saves a = 6. Enough filler keys to spread the file over many pages.
void saveTwice(const std::string& folder) {
    {
        auto store = openIn(folder);
        store->setInt("a", 5);
        for (int k = 0; k < 400; ++k) store->setInt("filler_" + std::to_string(k), k);
        store->commitFrame();
    }
    // This start takes the good copy while the file still says 5, and then the file moves on to 6.
    // In the tests that use this helper, reading 5 therefore means that the copy was played, and 6
    // that save.db itself was.
    auto store = openIn(folder);
    store->setInt("a", 6);
    store->commitFrame();
}

TEST(SavedValues, ADamagedFileIsKeptAsideAndPlayGoesOnFromTheLastGoodStart) {
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.label);
        ScratchFolder scratch;
        saveTwice(scratch.path());
        damage.apply(scratch / "save.db");
        // Taken before the store opens the folder, because that start moves the damaged file aside
        // and puts a new save.db in its place.
        std::string damagedBytes = test::readFile(scratch / "save.db");

        auto store = openIn(scratch.path());
        EXPECT_EQ(store->getInt("a", 0), 5);
        EXPECT_EQ(store->getInt("filler_399", 0), 399);
        auto aside = damagedFiles(scratch.path());
        // Fatal, since the lines below index the first entry.
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(test::readFile(scratch / aside[0]) == damagedBytes) << "the damaged file is kept as it was";
        EXPECT_NE(store->startupMessage().find(aside[0]), std::string::npos) << store->startupMessage();
        EXPECT_EQ(store->startupMessage().find('\n'), std::string::npos);
        EXPECT_EQ(store->takeNotice(), store->startupMessage());
        EXPECT_EQ(store->takeNotice(), "") << "the message is given once";

        store->setInt("a", 7);
        store->commitFrame();
        // Closes the store and frees the folder before the next start. That start must have
        // nothing to tell, which shows that the file made from the copy is itself in order.
        store.reset();
        auto again = openIn(scratch.path());
        EXPECT_EQ(again->getInt("a", 0), 7);
        EXPECT_EQ(again->startupMessage(), "");
    }
}

TEST(SavedValues, WithoutAGoodCopyADamagedFileStartsAfresh) {
    ScratchFolder scratch;
    saveTwice(scratch.path());
    ::unlink((scratch / "save.db.good").c_str());
    // With the copy gone as well there is nothing to go back to, so the keys are absent and the
    // message has to say that play starts from the beginning. The damaged file is still kept
    // aside.
    damages()[0].apply(scratch / "save.db");
    auto store = openIn(scratch.path());
    EXPECT_FALSE(store->contains("a"));
    EXPECT_EQ(damagedFiles(scratch.path()).size(), 1u);
    EXPECT_NE(store->startupMessage().find("はじめから"), std::string::npos) << store->startupMessage();
    store->setInt("a", 1);
    store->commitFrame();
    store.reset();
    EXPECT_EQ(openIn(scratch.path())->getInt("a", 0), 1);
}

TEST(SavedValues, ASecondGameOnTheSameFolderIsTurnedAway) {
    ScratchFolder scratch, other;
    auto first = openIn(scratch.path());
    // The first store is still open in this same process. An fcntl lock alone would not refuse
    // here, because such locks do not conflict within one process.
    auto second = SqliteKeyValueStore::open({.folder = scratch.path()});
    EXPECT_FALSE(second.store);
    EXPECT_FALSE(second.error.empty());
    EXPECT_EQ(second.error.find('\n'), std::string::npos);
    // In another process too, and another folder is free.
    int code = test::runInChild([&] {
        // Code 1 means the busy folder was let in, and 2 that the free folder was refused, so a
        // lock that covers too much fails as well.
        if (SqliteKeyValueStore::open({.folder = scratch.path()}).store) return 1;
        return SqliteKeyValueStore::open({.folder = other.path()}).store ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    first.reset();
    EXPECT_TRUE(SqliteKeyValueStore::open({.folder = scratch.path()}).store) << "closing frees the folder";
}

// Makes the scratch folder unwritable for the child: as root permission bits
// do not bind, so the child drops to an unprivileged user instead.
bool loseWriteAccess(const std::string& folder) {
    // Mode 0555 still lets the folder be entered and read, but no file in it can be created,
    // renamed or removed.
    if (geteuid() != 0) return chmod(folder.c_str(), 0555) == 0;
    const passwd* nobody = getpwnam("nobody");
    uid_t uid = nobody ? nobody->pw_uid : 65534;
    gid_t gid = nobody ? nobody->pw_gid : 65534;
    // The group goes first: once the user id has been given up, the process may no longer change
    // its group.
    return setresgid(gid, gid, gid) == 0 && setresuid(uid, uid, uid) == 0;
}

TEST(SavedValues, AReadOnlyFolderKeepsPlayGoingOnValuesInMemory) {
    ScratchFolder scratch;
    // Lets the unprivileged user of the child enter and read the folder, so that only writing is
    // denied.
    chmod(scratch.path().c_str(), 0755);
    {
        auto store = openIn(scratch.path());
        store->setInt("coins", 100);
        store->commitFrame();
    }
    int code = test::runInChild([&] {
        if (!loseWriteAccess(scratch.path())) return 10;
        ErrorLines errors;
        auto opened = SqliteKeyValueStore::open({.folder = scratch.path(), .retryAfter = std::chrono::milliseconds(0)});
        if (!opened.store) return 11;
        SqliteKeyValueStore& store = *opened.store;
        if (store.getInt("coins", 0) != 100) return 12;  // what was saved is still there
        for (int frame = 0; frame < 5; ++frame) {
            // Each frame tries a new value, ending at 204, so five commits fail in a row and the
            // error must still be logged once.
            store.setInt("coins", 200 + frame);
            store.commitFrame();
        }
        if (store.getInt("coins", 0) != 204) return 13;  // and play goes on in memory
        if (store.saveProblem().empty() || store.takeNotice() != store.saveProblem()) return 14;
        if (store.takeNotice() != "") return 15;
        if (errors.lines.size() != 1) return 16;  // one message, not one per frame
        return 0;
    });
    EXPECT_EQ(code, 0);
    // The change of mode made in the child is on the folder itself and outlives the child, so it
    // is undone here.
    chmod(scratch.path().c_str(), 0755);
    // Still 100: none of the values from 200 to 204 reached the disk.
    EXPECT_EQ(openIn(scratch.path())->getInt("coins", 0), 100);
}

TEST(SavedValues, AFullDiskIsToldOnceAndTheWritesLandWhenSpaceReturns) {
    ScratchFolder scratch;
    int code = test::runInChild([&] {
        // Writing beyond RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default. With the
        // signal ignored the write returns an error, so the store sees a failed write much as on a
        // full disk.
        signal(SIGXFSZ, SIG_IGN);
        ErrorLines errors;
        auto store = openIn(scratch.path());
        store->setInt("before", 1);
        store->commitFrame();
        // Only the soft limit becomes 0. The hard limit stays unlimited, so the child can raise
        // the soft one again later without being root.
        rlimit full{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 10;
        for (int frame = 0; frame < 4; ++frame) {
            store->setInt("during", frame);
            store->setBool("flag", true);
            store->commitFrame();
        }
        // Four frames set the same two keys. The queue keeps one write per key, the latest, so 2
        // are waiting and not 8.
        if (store->saveProblem().empty() || store->queuedWrites() != 2) return 11;
        if (errors.lines.size() != 1) return 12;
        rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &roomy) != 0) return 13;
        // Nothing new was set: this commit has only the waiting writes to save, and has to save
        // them without being asked again.
        store->commitFrame();
        if (!store->saveProblem().empty() || store->queuedWrites() != 0) return 14;
        _exit(0);  // without the destructor's save: the commit above must have done it
        return 0;
    });
    ASSERT_EQ(code, 0);
    auto store = openIn(scratch.path());
    EXPECT_EQ(store->getInt("before", 0), 1);
    EXPECT_EQ(store->getInt("during", -1), 3);
    EXPECT_TRUE(store->getBool("flag", false));
}

TEST(SavedValues, ADiskFullFromTheStartStillLoadsAndLaterSavesEverything) {
    ScratchFolder scratch;
    {
        auto store = openIn(scratch.path());
        store->setInt("coins", 100);
        store->setBool("bgmKey", false);
        store->commitFrame();
    }
    int code = test::runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        ErrorLines errors;
        rlimit full{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 10;
        // Opened with the limit already in force, so the start itself cannot write. It must still
        // read the old values and must not take the failed writes for damage.
        auto store = openIn(scratch.path());
        if (store->saveProblem().empty()) return 11;
        if (store->getInt("coins", 0) != 100 || store->getBool("bgmKey", true)) return 12;
        store->setInt("coins", 150);
        store->commitFrame();
        // Only "coins" was set, hence one queued write. The failed start and the failed commit
        // together count as one problem and give one line.
        if (store->queuedWrites() != 1 || errors.lines.size() != 1) return 13;
        rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &roomy) != 0) return 14;
        store->commitFrame();
        if (!store->saveProblem().empty() || store->queuedWrites() != 0) return 15;
        _exit(0);
        return 0;
    });
    ASSERT_EQ(code, 0);
    auto store = openIn(scratch.path());
    EXPECT_EQ(store->getInt("coins", 0), 150);
    EXPECT_FALSE(store->getBool("bgmKey", true));
    EXPECT_TRUE(damagedFiles(scratch.path()).empty()) << "a full disk is not a damaged file";
}

// The first column of a query's first row, read as another program would
// (the file alone when `fileAlone`, else with its log), or -1.
int queryInt(const std::string& path, const char* sql, bool fileAlone) {
    sqlite3* db = nullptr;
    int value = -1;
    // With immutable=1 SQLite takes no locks and does not look at a log beside the file, so the
    // answer comes from the file's own pages, even while a store has the folder open.
    std::string uri = "file:" + path + (fileAlone ? "?immutable=1" : "");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        // The callback runs once per row found, so a query without rows leaves the -1 in place, as
        // does an open that fails.
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** row, char**) {
                *static_cast<int*>(out) = std::atoi(row[0]);
                return 0;
            },
            &value, nullptr);
    }
    // SQLite normally hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return value;
}

// The good copy's value of "a", or -1 when it has none.
int goodCopyValue(const std::string& folder) {
    return queryInt(folder + "/save.db.good", "SELECT value FROM saved_values WHERE key = 'a'", true);
}

TEST(SavedValues, ASaveThatHoldsNoGameBesideAGoodCopyIsRestoredFromIt) {
    struct Case {
        const char* label;
        void (*apply)(const std::string& folder);
        const char* told;  // a piece of the message
    };
    // Each row checks which reason is told: 空 says that the save was empty, 見つから that it was not
    // found. A file of a single byte counts as empty and not as damaged.
    const std::vector<Case> cases = {
        {"emptied", [](const std::string& f) { test::writeFile(f + "/save.db", ""); }, "空"},
        {"one byte left", [](const std::string& f) { test::writeFile(f + "/save.db", "S"); }, "空"},
        {"missing", [](const std::string& f) { ::unlink((f + "/save.db").c_str()); }, "見つから"},
        {"killed right after a damaged save was set aside",
         [](const std::string& f) { ::rename((f + "/save.db").c_str(), (f + "/save.db.damaged-1").c_str()); },
         "見つから"},
        {"a save made afresh",
         [](const std::string& f) {
             ::unlink((f + "/save.db").c_str());
             // A sound database with the right table but no rows. Nothing in it is broken, so only
             // the game held by the copy beside it shows that something was lost.
             sqlite3* db = nullptr;
             sqlite3_open((f + "/save.db").c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE saved_values (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                          "value INTEGER NOT NULL) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        saveTwice(scratch.path());
        c.apply(scratch.path());
        {
            auto store = openIn(scratch.path());
            EXPECT_EQ(store->getInt("a", 0), 5);
            EXPECT_EQ(store->getInt("filler_399", 0), 399);
            EXPECT_NE(store->startupMessage().find(c.told), std::string::npos) << store->startupMessage();
            EXPECT_NE(store->startupMessage().find("前回ぶじに始めたときのきろくから続けます"), std::string::npos);
            // The start must not renew the copy from the save that holds no game, or the last
            // record of the game would go with it.
            EXPECT_EQ(goodCopyValue(scratch.path()), 5) << "the copy keeps the game";
            store->setInt("a", 7);
        }
        auto again = openIn(scratch.path());
        EXPECT_EQ(again->getInt("a", 0), 7);
        EXPECT_EQ(again->startupMessage(), "");
        // The second start copied a sound file that says 7, so the good copy moves on from 5 to 7.
        EXPECT_EQ(goodCopyValue(scratch.path()), 7);
    }
}

TEST(SavedValues, DeletingTheWholeFolderStartsOver) {
    ScratchFolder scratch;
    const std::string folder = scratch / "tepotepo";
    saveTwice(folder);
    // Takes the good copy away too. With neither a save nor a copy the start counts as a first
    // one, so there is nothing to tell.
    std::filesystem::remove_all(folder);
    auto store = openIn(folder);
    EXPECT_FALSE(store->contains("a"));
    EXPECT_EQ(store->startupMessage(), "");
    EXPECT_EQ(store->saveProblem(), "");
}

// A disk that fills up, in a child process: a small file system of its own
// mounted on the folder in the child's own mount namespace where that is
// allowed, else a file size limit of 0, so that writes fail as on a full
// disk. Nothing outlives the child.
class FillingDisk {
public:
    // Has to come before anything is saved in the folder, because a mount hides what the folder
    // held until then. It also changes the whole process, so it belongs in a child.
    explicit FillingDisk(const std::string& folder) : folder_(folder) {
        signal(SIGXFSZ, SIG_IGN);
        mkdir(folder.c_str(), 0755);
        // The second unshare adds a user namespace, for users who may not make a mount namespace
        // alone. Marking the whole tree private keeps the new mount from spreading back to the
        // parent's namespace. If a step fails, mounted_ stays false and fill() uses the size
        // limit.
        mounted_ = (unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
                   mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    void fill() {
        if (!mounted_) {
            rlimit full{0, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &full);
            return;
        }
        int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::string block(4096, 'x');
        // Runs until a write fails, which on the small file system means that no block is left.
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    // Undoes both ways of filling without asking which was used: with the mount the limit was not
    // lowered, and with the limit there is no filler file to remove.
    void makeRoom() {
        rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &roomy);
        ::unlink((folder_ + "/filler").c_str());
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

TEST(SavedValues, ADamagedSaveOnAFullDiskGoesOnFromTheCopyAndSaysSo) {
    ScratchFolder scratch;
    int code = test::runInChild([&] {
        const std::string folder = scratch / "disk";
        FillingDisk disk(folder);
        saveTwice(folder);
        damages()[0].apply(folder + "/save.db");
        disk.fill();
        auto store = openIn(folder);
        if (store->getInt("a", 0) != 5) return 10;
        if (store->startupMessage().find("前回ぶじに始めたときのきろくから続けます") == std::string::npos) return 11;
        if (store->startupMessage().find("はじめから") != std::string::npos) return 12;
        // A save.db that was created but could not be filled would look like an emptied save.
        // Either there is no such file, or it has bytes in it.
        if (test::exists(folder + "/save.db") && test::readFile(folder + "/save.db").empty()) return 13;
        store->setInt("a", 8);
        store->commitFrame();
        if (store->saveProblem().empty()) return 14;
        disk.makeRoom();
        store->commitFrame();
        if (!store->saveProblem().empty()) return 15;
        store.reset();
        auto again = openIn(folder);
        // filler_399 was not set again after the damage, so finding it shows that the whole game
        // from the copy reached the new file and not just the latest write.
        if (again->getInt("a", 0) != 8 || again->getInt("filler_399", 0) != 399) return 16;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

// Stands in for another program that holds a lock on the file: a child that
// locks it whole until told to stop.
class OtherProgramsLock {
public:
    // The lock has to be held by another process, as an fcntl lock never stands in the way of its
    // own. If the pipes cannot be made, held_ stays false and the test's assertion stops there.
    explicit OtherProgramsLock(const std::string& path) {
        int locked[2];
        if (pipe(locked) != 0 || pipe(release_) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            int fd = ::open(path.c_str(), O_RDWR);
            // The braces leave l_start and l_len at 0, and a length of 0 means up to the end of
            // the file, however far it grows.
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            if (fd < 0 || fcntl(fd, F_SETLK, &whole) != 0) _exit(1);
            char byte = 'x';
            // Sent only once the lock is in place, so a true held() means that the file is locked
            // by now.
            if (write(locked[1], &byte, 1) != 1) _exit(2);
            // Blocks until release() writes its byte; a read interrupted by a signal is simply
            // started again.
            while (read(release_[0], &byte, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        char byte = 0;
        held_ = read(locked[0], &byte, 1) == 1;
        close(locked[0]);
        close(locked[1]);
    }
    ~OtherProgramsLock() { release(); }
    bool held() const { return held_; }
    // Waits for the child to end, so the lock is gone when this returns. Setting pid_ to -1 makes
    // a second call do nothing, which matters because the destructor calls it again.
    void release() {
        if (pid_ <= 0) return;
        if (write(release_[1], "x", 1) != 1) kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        close(release_[0]);
        close(release_[1]);
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool held_ = false;
};

TEST(SavedValues, ASaveLockedByAnotherProgramIsNeverWrittenOver) {
    ScratchFolder scratch;
    // A game killed with its last frames still in the log beside the file.
    int code = test::runInChild([&] {
        auto store = openIn(scratch.path());
        store->setInt("a", 1);
        store->commitFrame();
        store->setInt("a", 2);
        store->commitFrame();
        _exit(0);
        return 1;
    });
    ASSERT_EQ(code, 0);
    {
        OtherProgramsLock lock(scratch / "save.db");
        ASSERT_TRUE(lock.held());
        auto opened = SqliteKeyValueStore::open({.folder = scratch.path(), .retryAfter = std::chrono::milliseconds(0)});
        ASSERT_TRUE(opened.store);
        SqliteKeyValueStore& store = *opened.store;
        EXPECT_NE(store.takeNotice().find("ほかのプログラムがセーブデータを使っている"), std::string::npos);
        EXPECT_EQ(store.takeNotice(), "");
        // Whatever value the store plays with here, the sum was worked out without the right to
        // write the file and must not end up in it.
        store.setInt("a", store.getInt("a", 0) + 10);
        store.commitFrame();
        lock.release();
        // The lock is gone and the retry wait is 0, so nothing outside the store prevents a write
        // now. It still has to keep off the file, because its values were not built on the newest
        // frame.
        store.setInt("b", 1);
        store.commitFrame();
        EXPECT_FALSE(store.saveProblem().empty());
    }
    auto store = openIn(scratch.path());
    EXPECT_EQ(store->getInt("a", 0), 2) << "the newest frame is still there";
    EXPECT_FALSE(store->contains("b"));
    EXPECT_EQ(store->takeNotice(), "");
}

// Frame n saves the count n and a drop file that says n, together.
void saveFrame(SqliteKeyValueStore& store, const std::string& folder, int n, bool commits = true) {
    store.setInt("count", n);
    EXPECT_TRUE(store.writeFileWithFrame(folder + "/stage_0.plist", "frame " + std::to_string(n)));
    // Without the commit both the count and the file stay queued, which is the state that a kill
    // before the commit needs.
    if (commits) store.commitFrame();
}

TEST(SavedFiles, AKillAtEitherWriteLeavesTheFileAndTheValuesOfOneFrame) {
    using Step = SqliteKeyValueStore::Step;
    struct Case {
        const char* label;
        std::optional<Step> killAfter;  // none: killed before the second frame's commit
        int frameFound;
    };
    // The values' commit decides. Before it the next start finds frame 1 in both places; from then
    // on it finds frame 2 in both, even if the file had not been written yet, because its contents
    // were committed in a row beside the values.
    const std::vector<Case> cases = {
        {"before the values' commit", std::nullopt, 1},
        {"after the values' commit, before the file's write", Step::valuesCommitted, 2},
        {"after the file's write, before its row is cleared", Step::fileWritten, 2},
        {"after its row is cleared", Step::fileCleared, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        int code = test::runInChild([&] {
            bool second = false;
            auto opened = SqliteKeyValueStore::open({.folder = scratch.path(), .afterStep = [&](Step step) {
                                                         // The first frame passes through the same steps, so
                                                         // the flag holds the kill back until the second. An
                                                         // empty killAfter equals no step, so that case does
                                                         // not end here but at the _exit below.
                                                         if (second && step == c.killAfter) _exit(0);
                                                     }});
            saveFrame(*opened.store, scratch.path(), 1);
            second = true;
            saveFrame(*opened.store, scratch.path(), 2, c.killAfter.has_value());
            if (!c.killAfter) _exit(0);
            return 1;  // the kill did not come
        });
        ASSERT_EQ(code, 0);
        // The first start may have to put the file in place; the second shows that doing so left
        // nothing waiting and changed nothing.
        for (int start = 0; start < 2; ++start) {
            auto store = openIn(scratch.path());
            EXPECT_EQ(store->getInt("count", 0), c.frameFound);
            EXPECT_EQ(test::readFile(scratch / "stage_0.plist"), "frame " + std::to_string(c.frameFound));
            EXPECT_EQ(store->filesNotWritten(), 0u);
        }
    }
}

TEST(SavedFiles, AKillWhileALeftOverFileIsPutInPlaceAtTheNextStartLosesNothing) {
    using Step = SqliteKeyValueStore::Step;
    ScratchFolder scratch;
    auto killedAt = [&](Step at, bool saves) {
        return test::runInChild([&] {
            auto opened = SqliteKeyValueStore::open({.folder = scratch.path(), .afterStep = [&](Step step) {
                                                         if (step == at) _exit(0);
                                                     }});
            // Without a save of its own, the process can reach the fileWritten step only through
            // the work of the start. If the step does not come, the child returns 1 and the
            // assertion below fails.
            if (saves) saveFrame(*opened.store, scratch.path(), 1);
            return 1;
        });
    };
    ASSERT_EQ(killedAt(Step::valuesCommitted, true), 0);
    ASSERT_EQ(killedAt(Step::fileWritten, false), 0) << "the start puts the left-over file in place";
    // The second kill came after the file's write but before its row was cleared, so this start
    // meets the row once more and has to end with the same file.
    auto store = openIn(scratch.path());
    EXPECT_EQ(store->getInt("count", 0), 1);
    EXPECT_EQ(test::readFile(scratch / "stage_0.plist"), "frame 1");
}

TEST(SavedFiles, AFileThatCannotBeWrittenIsReadAsQueuedAndWrittenOnceThereIsRoom) {
    ScratchFolder scratch;
    int code = test::runInChild([&] {
        const std::string folder = scratch / "disk";
        FillingDisk disk(folder);
        ErrorLines errors;
        auto store = openIn(folder);
        saveFrame(*store, folder, 1);
        disk.fill();
        saveFrame(*store, folder, 2);
        if (store->saveProblem().empty() || errors.lines.size() != 1) return 10;
        if (store->filesNotWritten() != 1) return 11;
        if (store->queuedFile(folder + "/stage_0.plist") != "frame 2") return 12;  // what the game reads meanwhile
        // The old file keeps its whole contents while the new one waits; it is neither emptied nor
        // cut short by the failed attempt.
        if (test::readFile(folder + "/stage_0.plist") != "frame 1") return 13;
        disk.makeRoom();
        store->commitFrame();  // nothing new: the waiting file alone
        if (!store->saveProblem().empty() || store->filesNotWritten() != 0) return 14;
        if (test::readFile(folder + "/stage_0.plist") != "frame 2") return 15;
        _exit(0);  // without the destructor's save
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST(SavedFiles, TheGameReadsAQueuedFileAsItsNewContents) {
    ScratchFolder scratch;
    auto store = openIn(scratch.path());
    // FileUtils finds queued files through the shared store, so this has to be set before the
    // reads below.
    KeyValueStore::setShared(store.get());
    FileUtils::instance().setWritablePath(scratch.path());
    const std::string path = FileUtils::instance().getWritablePath() + "stage_3.plist";
    store->writeFileWithFrame(path, "queued");
    EXPECT_EQ(FileUtils::instance().getStringFromFile(path), "queued");
    // The read above was therefore answered from the queue and not from the disk.
    EXPECT_FALSE(test::exists(path));
    store->commitFrame();
    EXPECT_EQ(test::readFile(path), "queued");
    EXPECT_EQ(FileUtils::instance().getStringFromFile(path), "queued");
    // Both settings belong to the whole process. The shared pointer does not own the store, so it
    // is cleared before the store goes at the end of the test.
    FileUtils::instance().setWritablePath("");
    KeyValueStore::setShared(nullptr);
}

// Runs a statement on a save file as another program would.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message text is allocated by SQLite and has to be given back through its own function,
    // which does nothing for a null pointer.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads the log as well, because the store is open when this is asked and the removal of the rows
// may not have reached the main file yet.
int fileRowCount(const std::string& path) { return queryInt(path, "SELECT count(*) FROM saved_files", false); }

// Every line logged while it lives.
struct LogLines {
    LogLines() {
        previous = setLogSink([this](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogLines() { setLogSink(previous); }
    int count(const std::string& piece) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(piece) != l.npos; }));
    }
    LogSink previous;
    std::vector<std::string> lines;
};

// A save copied in holds rows for files that the game would put in place at
// start. Only plain names of the folder are written; every other row is
// refused once, named, and removed, and the good rows beside it still land.
TEST(SavedFiles, OnlyPlainFileNamesOfTheFolderAreEverWritten) {
    ScratchFolder scratch;
    const std::string folder = scratch / "game";
    {
        // This start creates the database with its tables, so that the rows below have somewhere
        // to go.
        auto store = openIn(folder);
        store->setInt("a", 5);
    }
    struct Hostile {
        const char* sqlName;  // an SQL expression
        const char* logged;   // how the log names it
    };
    // The names are SQL expressions because a zero byte cannot stand inside SQL text and has to
    // come from a cast blob. In the log such bytes must appear as \x00, and the line break as
    // \x0a, so that each refusal stays on one line.
    const std::vector<Hostile> hostile = {
        {"'../escaped.txt'", "\"../escaped.txt\""},
        {"'../../../escaped-far.txt'", "\"../../../escaped-far.txt\""},
        {"'sub/inner.txt'", "\"sub/inner.txt\""},
        {"'missing-folder/x.plist'", "\"missing-folder/x.plist\""},
        {"''", "\"\""},
        {"'.'", "\".\""},
        {"'..'", "\"..\""},
        {"'.hidden'", "\".hidden\""},
        {"'save.db'", "\"save.db\""},
        {"'save.db-wal'", "\"save.db-wal\""},
        {"'save.db.good'", "\"save.db.good\""},
        {"'save.lock'", "\"save.lock\""},
        {"CAST(x'7374616765002e706c697374' AS TEXT)", "\"stage\\x00.plist\""},
        {"'line\nbreak'", "\"line\\x0abreak\""},
    };
    std::string sql;
    for (const Hostile& h : hostile) sql += "INSERT INTO saved_files VALUES(" + std::string(h.sqlName) + ", 'evil');";
    // An absolute path depends on the scratch folder of this run, so it cannot be a row of the
    // table above.
    sql += "INSERT INTO saved_files VALUES('" + scratch / "absolute.txt" + "', 'evil');";
    sql += "INSERT INTO saved_files VALUES('stage_2.plist', 'good');";
    runSql(folder + "/save.db", sql);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "the next start");
        LogLines log;
        auto store = openIn(folder);
        EXPECT_EQ(store->getInt("a", 0), 5);
        EXPECT_EQ(store->saveProblem(), "") << "the refused rows are not a failure to save";
        EXPECT_EQ(test::readFile(folder + "/stage_2.plist"), "good");
        EXPECT_EQ(fileRowCount(folder + "/save.db"), 0) << "refused rows are removed";
        // The first start names each refused row once. By the next start the rows have been
        // removed, so there is nothing left to name.
        const int once = start == 0 ? 1 : 0;
        for (const Hostile& h : hostile)
            EXPECT_EQ(log.count(std::string(h.logged) + " is not a plain"), once) << h.logged;
        EXPECT_EQ(log.count("\"" + scratch / "absolute.txt" + "\" is not a plain"), once);
    }
    EXPECT_EQ(test::listFolder(scratch.path()), std::vector<std::string>{"game"}) << "nothing beside the folder";
    for (const std::string& name : test::listFolder(folder))
        EXPECT_NE(test::readFile(folder + "/" + name), "evil") << name;

    // The game's own writes are held to the same rule.
    auto store = openIn(folder);
    for (const std::string& path : {scratch / "note.txt", folder + "/../note.txt", folder + "/save.db",
                                    folder + "/save.db.good", folder + "/.hidden", folder + "/"}) {
        EXPECT_FALSE(store->writeFileWithFrame(path, "evil")) << path;
    }
    // "/./" is just another spelling of the folder, so the name that counts is stage_1.plist and
    // the write is taken.
    EXPECT_TRUE(store->writeFileWithFrame(folder + "/./stage_1.plist", "mine"));
    store->commitFrame();
    EXPECT_EQ(test::readFile(folder + "/stage_1.plist"), "mine");
    EXPECT_EQ(store->getInt("a", 0), 5);
    EXPECT_EQ(test::listFolder(scratch.path()), std::vector<std::string>{"game"});
}

// A folder copied in may hold links in place of the store's files. None is
// followed: what the link points at is neither read nor written, and the
// game says that it does not save when the save itself is a link.
TEST(SavedFiles, NoLinkInTheFolderIsFollowed) {
    struct Case {
        const char* name;  // the link in the folder
        bool saves;        // whether the game still saves
    };
    const std::vector<Case> cases = {{"save.db", false},
                                     {"save.db-wal", true},
                                     {"save.db-shm", true},
                                     {"save.db.good", true},
                                     {"stage_1.plist", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch, outside;
        const std::string folder = scratch / "game";
        saveTwice(folder);
        {
            // Gives the link a real save to point at, so that following it would work and show up
            // as 77.
            auto other = openIn(outside / "other");  // a save of its own out there
            other->setInt("a", 77);
        }
        const std::string target = outside / "other/save.db";
        const std::string before = test::readFile(target);
        ::unlink((folder + "/" + c.name).c_str());
        ASSERT_EQ(symlink(target.c_str(), (folder + "/" + c.name).c_str()), 0);
        {
            auto store = openIn(folder);
            // With save.db itself a link, only the good copy is left and gives 5. In the other
            // cases save.db is untouched and gives 6.
            EXPECT_EQ(store->getInt("a", 0), c.name == std::string("save.db") ? 5 : 6) << "never the linked game";
            EXPECT_EQ(store->saveProblem().empty(), c.saves) << store->saveProblem();
            store->setInt("a", 8);
            EXPECT_TRUE(store->writeFileWithFrame(folder + "/stage_1.plist", "mine"));
            store->commitFrame();
        }
        EXPECT_TRUE(test::readFile(target) == before) << "the file behind the link is untouched";
        // SQLite keeps its log beside the database it has open, so such a file here would mean
        // that the save had been opened through the link.
        EXPECT_FALSE(test::exists(target + "-wal"));
        if (c.saves) {
            EXPECT_EQ(openIn(folder)->getInt("a", 0), 8);
            // The target kept its bytes while this name now reads "mine", so in the last case the
            // link itself was replaced by a file.
            EXPECT_EQ(test::readFile(folder + "/stage_1.plist"), "mine");
        }
    }
}

// However the folder is spelt, it is one folder: the drop files land in it
// and an emptied save is restored from its copy.
TEST(SavedFiles, AFolderNamedRelativelyOrWithDoubleSlashesIsTheSameFolder) {
    ScratchFolder scratch;
    // Covers a plain relative name, "." and ".." inside the path, a doubled slash in front (the
    // scratch path already starts with one) and a trailing "./".
    const std::vector<std::string> spellings = {"rel", "./rel/", "rel/../rel", "/" + scratch / "rel",
                                                scratch / "rel/./"};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        std::filesystem::remove_all(scratch / "rel");
        int code = test::runInChild([&] {
            // The relative spellings start from the scratch folder. The working directory belongs
            // to the whole process, so it is changed in the child.
            if (chdir(scratch.path().c_str()) != 0) return 10;
            saveTwice(spelling);
            test::writeFile(scratch / "rel/save.db", "");  // emptied
            auto store = openIn(spelling);
            if (store->folder() != scratch / "rel") return 11;
            if (store->getInt("a", 0) != 5) return 12;  // restored from the copy
            KeyValueStore::setShared(store.get());
            FileUtils::instance().setWritablePath(spelling);
            if (FileUtils::instance().getWritablePath() != scratch / "rel/") return 13;
            PlistDict drops{{"0", PlistDict{{"kind", 3}, {"num", 2}}}};
            if (!FileUtils::instance().writeDictWithFrame(drops,
                                                          FileUtils::instance().getWritablePath() + "stage_4.plist"))
                return 14;
            store->commitFrame();
            if (!store->saveProblem().empty() || store->filesNotWritten() != 0) return 15;
            if (!FileUtils::instance().getDictFromFile(scratch / "rel/stage_4.plist")) return 16;
            // Would exist if a relative spelling had been joined to the folder a second time.
            if (test::exists(scratch / "rel/rel")) return 17;
            KeyValueStore::setShared(nullptr);
            return 0;
        });
        EXPECT_EQ(code, 0);
    }
}

// Drops the child to an unprivileged user whom file modes bind, keeping the
// way back (as the owner mending the files would); without root, permission
// bits are taken away and given back instead.
class Unprivileged {
public:
    explicit Unprivileged(std::vector<std::string> paths) : paths_(std::move(paths)) {
        if (geteuid() != 0) {
            for (const std::string& path : paths_) chmod(path.c_str(), 0);
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        uid_ = nobody ? nobody->pw_uid : 65534;
        gid_t gid = nobody ? nobody->pw_gid : 65534;
        // Only the effective ids change. The saved user id stays root, which is what lets mend()
        // come back. The group goes first, while the process still has the right to change it.
        dropped_ = setegid(gid) == 0 && seteuid(uid_) == 0;
    }
    // Also true for a user who was not root to begin with, as permission bits bind such a user
    // already.
    bool dropped() const { return geteuid() != 0 || dropped_; }
    void mend() {
        if (dropped_) {
            // In the reverse order of the drop: user 0 has to be back before the group may be
            // changed. If that fails the child ends with a code of its own, since its later checks
            // would fail for the wrong reason.
            if (seteuid(0) != 0 || setegid(0) != 0) _exit(90);
            return;
        }
        for (const std::string& path : paths_) chmod(path.c_str(), 0755);
    }

private:
    std::vector<std::string> paths_;
    uid_t uid_ = 0;
    bool dropped_ = false;
};

// Saved files restored as another user: unreadable, in a folder that cannot
// be written. Whatever can be read is played; whatever could not be read is
// never written over, even once the files are mended while the game runs.
TEST(SavedValues, ASaveThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* label;
        std::vector<std::string> unreadable;  // names in the folder
        bool killedWithLog;
        int played;  // the value of "a" played
    };
    // 0 is the default passed to getInt, so nothing could be read; 5 comes from the good copy; 6
    // is the newest value outside the log, whose 9 is left out in the last case.
    const std::vector<Case> cases = {
        {"neither the save nor its copy", {"save.db", "save.db.good"}, false, 0},
        {"the save alone", {"save.db"}, false, 5},
        {"neither, beside the log of a killed game", {"save.db", "save.db.good", "save.db-wal"}, true, 0},
        {"readable, but beside the log of a killed game", {}, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        chmod(scratch.path().c_str(), 0755);
        const std::string folder = scratch / "game";
        saveTwice(folder);
        if (c.killedWithLog) {
            // A third start that leaves a = 9 in the log alone. It also renews the good copy,
            // which then says 6 and not 5.
            ASSERT_EQ(test::runInChild([&] {
                          auto store = openIn(folder);
                          store->setInt("a", 9);
                          store->commitFrame();
                          _exit(0);
                          return 1;
                      }),
                      0);
        }
        std::map<std::string, std::string> before;
        // Read while everything is still readable, before the modes are taken away.
        for (const std::string& name : test::listFolder(folder)) before[name] = test::readFile(folder + "/" + name);
        for (const std::string& name : c.unreadable) chmod((folder + "/" + name).c_str(), 0);
        chmod(folder.c_str(), 0555);
        std::vector<std::string> paths{folder};
        for (const std::string& name : c.unreadable) paths.push_back(folder + "/" + name);
        int code = test::runInChild([&] {
            Unprivileged user(paths);
            if (!user.dropped()) return 10;
            auto opened = SqliteKeyValueStore::open({.folder = folder, .retryAfter = std::chrono::milliseconds(0)});
            if (!opened.store) return 11;
            SqliteKeyValueStore& store = *opened.store;
            if (store.getInt("a", 0) != c.played) return 12;
            if (store.saveProblem().empty()) return 13;
            if (!c.unreadable.empty() && store.saveProblem().find(folder) == std::string::npos) return 14;
            // Mended while the store is open, because the danger is a store that started without
            // the newest values and can suddenly write. The 1000s set next must not reach the
            // files, and the problem has to remain.
            user.mend();
            chmod(folder.c_str(), 0755);
            for (const std::string& name : c.unreadable) chmod((folder + "/" + name).c_str(), 0644);
            store.setInt("a", 1000);
            store.setInt("coins", 1000);
            store.commitFrame();
            if (store.saveProblem().empty()) return 15;
            return 0;
        });
        EXPECT_EQ(code, 0);
        // Repeated here because the child may have returned before it got to its own mending, and
        // the checks below need to read the files.
        chmod(folder.c_str(), 0755);
        for (const std::string& name : c.unreadable) chmod((folder + "/" + name).c_str(), 0644);
        for (const auto& [name, bytes] : before) EXPECT_TRUE(test::readFile(folder + "/" + name) == bytes) << name;
        auto store = openIn(folder);
        // Now that the files can be read, a log left by the killed game gives its 9, while the
        // other cases give the 6 of save.db.
        EXPECT_EQ(store->getInt("a", 0), c.killedWithLog ? 9 : 6) << "the newest frame is still there";
        EXPECT_FALSE(store->contains("coins"));
    }
}

// A save file that fails part way through its rows is not played in part:
// the copy is played alone, without rows of the newer file laid under it.
TEST(SavedValues, ASaveIsReadWholeOrNotAtAll) {
    ScratchFolder scratch;
    chmod(scratch.path().c_str(), 0755);
    const std::string folder = scratch / "game";
    saveTwice(folder);
    {  // its start copies a = 6 and the filler, not "0newer"
        auto store = openIn(folder);
        // A digit sorts before letters, so this row is read ahead of "a" and the "more_" keys,
        // before the wiped page makes the read fail.
        store->setInt("0newer", 1);
        for (int k = 0; k < 2000; ++k) store->setInt("more_" + std::to_string(k), k);
    }
    // Wipes the page of one of the last rows, so that a read fails after the
    // first rows (the keys come in order).
    std::string bytes = test::readFile(folder + "/save.db");
    const size_t at = bytes.find("more_999");
    ASSERT_NE(at, std::string::npos);
    const size_t page = 4096;
    // The division rounds down to the start of the page: an offset of 10000 gives 10000 / 4096 = 2
    // and so 8192. It relies on database pages of 4096 bytes, the default in SQLite.
    bytes.replace(at / page * page, page, std::string(page, '\0'));
    test::writeFile(folder + "/save.db", bytes);
    chmod(folder.c_str(), 0555);
    int code = test::runInChild([&] {
        Unprivileged user({folder});
        if (!user.dropped()) return 10;
        auto opened = SqliteKeyValueStore::open({.folder = folder});
        if (!opened.store) return 11;
        if (opened.store->getInt("a", 0) != 6) return 12;
        // The check that matters: "a" is 6 in both files, but this key is only in the damaged one,
        // so it would show that the rows read before the failure had been kept.
        if (opened.store->contains("0newer")) return 13;
        return 0;
    });
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(code, 0);
}

// Restoring a backup over a save whose game ended uncleanly: the log left
// beside it was written on another file and is set aside unread, so the
// copied game is the one played and kept. A log that belongs is read.
TEST(SavedValues, ALogLeftBesideASaveCopiedInIsNeverReplayedIntoIt) {
    auto killedWithLog = [](const std::string& folder, int value) {
        ASSERT_EQ(test::runInChild([&] {
                      auto store = openIn(folder);
                      store->setInt("a", value);
                      store->commitFrame();
                      _exit(0);
                      return 1;
                  }),
                  0);
        // Without a log beside the save the cases below would pass while testing nothing.
        ASSERT_TRUE(test::exists(folder + "/save.db-wal"));
    };
    struct Case {
        const char* label;
        void (*copyIn)(const std::string& folder, const std::string& other);
        int played;  // -1: the good copy's
    };
    // The value played tells where the game came from: 50 from the other folder, 6 from this
    // folder's backup or its good copy, and 7 only by way of the log.
    const std::vector<Case> cases = {
        {"another folder's save",
         [](const std::string& f, const std::string& o) {
             test::writeFile(f + "/save.db", test::readFile(o + "/save.db"));
         },
         50},
        {"a backup of this folder from an earlier start",
         [](const std::string& f, const std::string& o) {
             test::writeFile(f + "/save.db", test::readFile(o + "/backup.db"));
         },
         6},
        {"a save from before saves carried a token",
         [](const std::string& f, const std::string& o) {
             // user_version is a number kept in the SQLite header, and 0 is what a database has
             // when it was not set. Such a save cannot be matched with the log, which must then be
             // left out.
             runSql(o + "/save.db", "PRAGMA user_version = 0");
             test::writeFile(f + "/save.db", test::readFile(o + "/save.db"));
         },
         50},
        {"the save removed", [](const std::string& f, const std::string&) { ::unlink((f + "/save.db").c_str()); }, 6},
        {"its own save, copied out and back",
         [](const std::string& f, const std::string&) {
             // The bytes are the same as before, so the log still belongs to the file and has to
             // be replayed.
             test::writeFile(f + "/save.db", test::readFile(f + "/save.db"));
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch, other;
        const std::string folder = scratch / "game";
        {
            auto store = openIn(other.path());
            store->setInt("a", 50);
        }
        saveTwice(folder);  // a = 6 on disk, then a backup of it
        test::writeFile(other / "backup.db", test::readFile(folder + "/save.db"));
        {
            auto store = openIn(folder);  // a later start: the file moves on
            for (int k = 0; k < 5; ++k) store->setInt("later_" + std::to_string(k), k);
        }
        killedWithLog(folder, 7);
        c.copyIn(folder, other.path());

        LogLines log;
        {
            auto store = openIn(folder);
            EXPECT_EQ(store->getInt("a", 0), c.played);
            store->setInt("b", 1);
        }
        // 7 can be reached only by replaying the log. Any other result has to come with one log
        // line and one file kept aside, and a 7 with neither.
        const bool setAside = c.played != 7;
        EXPECT_EQ(log.count("was not written on it"), setAside ? 1 : 0);
        bool keptAside = false;
        for (const std::string& name : test::listFolder(folder))
            keptAside |= name.rfind("save.db.unmatched-log-", 0) == 0;
        EXPECT_EQ(keptAside, setAside);
        auto again = openIn(folder);
        EXPECT_EQ(again->getInt("a", 0), c.played) << "the game played is the game kept";
        EXPECT_EQ(again->getInt("b", 0), 1);
        // This start copied the file after the game had been settled, so the copy agrees with what
        // was played.
        EXPECT_EQ(goodCopyValue(folder), c.played);
    }
}

// Killed at any moment of a long game, the checkpoints it makes on the way
// included (each gives the file a new token): the log left behind is always
// the save's own, so the newest whole frame is found and nothing is set aside.
TEST(SavedValues, AKillAtAnyMomentOfALongGameLeavesALogThatBelongs) {
    ScratchFolder scratch;
    constexpr int kKeys = 8;
    int lastFound = 0;
    long passedRotation = 0;
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        int code = test::runInChildKilledAfter(
            [&] {
                auto opened = SqliteKeyValueStore::open({.folder = scratch.path()});
                if (!opened.store) return 2;
                // Goes on from the last frame found, so the numbers grow over all ten runs and a
                // frame that was lost makes the count step back.
                for (int frame = opened.store->getInt("key0", 0) + 1;; ++frame) {
                    for (int k = 0; k < kKeys; ++k) opened.store->setInt("key" + std::to_string(k), frame);
                    opened.store->commitFrame();
                }
            },
            100'000 + run * 150'000);
        // Tells a kill from the child's own return of 2, which would mean that the store did not
        // open.
        ASSERT_EQ(code, -SIGKILL);
        LogLines log;
        auto store = openIn(scratch.path());
        const int found = store->getInt("key0", -1);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store->getInt("key" + std::to_string(k), -1), found) << k;
        EXPECT_GE(found, lastFound);
        EXPECT_EQ(log.count("was not written on it"), 0);
        // The most frames that a single run added. If no run gets beyond 1000 the test fails,
        // because it would then say nothing about checkpoints.
        passedRotation = std::max<long>(passedRotation, found - lastFound);
        lastFound = found;
    }
    for (const std::string& name : test::listFolder(scratch.path()))
        EXPECT_EQ(name.find("unmatched"), std::string::npos) << name;
    EXPECT_GT(passedRotation, 1000) << "some run went past a checkpoint of its own";
}

// The lock is held on the folder: no file in it can be removed to let a
// second game in, and a folder that cannot be written still locks.
TEST(SavedValues, TwoGamesNeverShareAFolderWhateverHappensToItsFiles) {
    ScratchFolder scratch;
    chmod(scratch.path().c_str(), 0755);
    const std::string folder = scratch / "game";
    saveTwice(folder);
    chmod(folder.c_str(), 0555);
    int code = test::runInChild([&] {
        Unprivileged user({folder});
        if (!user.dropped()) return 10;
        auto first = SqliteKeyValueStore::open({.folder = folder});
        if (!first.store) return 11;
        // Asked from a child of the child, since the two games must be separate processes for this
        // to be the real case.
        int second = test::runInChild([&] { return SqliteKeyValueStore::open({.folder = folder}).store ? 1 : 0; });
        if (second != 0) return 12;
        user.mend();
        chmod(folder.c_str(), 0755);
        for (const std::string& name : test::listFolder(folder)) {
            // Removes what a lock file might be, such as save.lock, and keeps the database files.
            // The first game is still running, so the folder must stay taken.
            if (name.find("save.db") == std::string::npos) ::unlink((folder + "/" + name).c_str());
        }
        second = test::runInChild([&] {
            auto opened = SqliteKeyValueStore::open({.folder = folder});
            // 1 means that the second game was let in, 0 that it was refused because one is
            // already running, and 2 that it was refused for another reason, which does not prove
            // the lock.
            return opened.store ? 1 : opened.error.find("already running") != std::string::npos ? 0 : 2;
        });
        if (second != 0) return 13;
        return 0;
    });
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(code, 0);
}

// A folder moved away or removed under a running game: that game stops
// saving and says so, and the game started on the new folder keeps its own
// values whole.
TEST(SavedValues, AGameWhoseFolderIsReplacedStopsSaving) {
    ScratchFolder scratch;
    const std::string folder = scratch / "game";
    auto first = openIn(folder);
    first->setInt("coins", 1);
    first->setInt("level", 1);
    first->commitFrame();
    // The files that the first game has open move along and can still be written, so no failed
    // write tells it. It has to notice that its path now leads elsewhere.
    ASSERT_EQ(::rename(folder.c_str(), (scratch / "moved").c_str()), 0);
    auto second = openIn(folder);
    second->setInt("coins", 2);
    second->commitFrame();
    first->setInt("level", 99);
    first->commitFrame();
    EXPECT_NE(first->saveProblem().find(folder), std::string::npos) << first->saveProblem();
    second->setInt("level", 2);
    // Closed while the second game is still running, so that its closing save, too, gets the
    // chance to disturb the new folder and must not.
    first.reset();
    second.reset();
    auto store = openIn(folder);
    EXPECT_EQ(store->getInt("coins", 0), 2);
    // The first game set 1 and then 99 for this key; either one here would mean that two games
    // were mixed in one file.
    EXPECT_EQ(store->getInt("level", 0), 2);
}

// A kill between setting aside a damaged save's log and the save itself:
// the next start plays the copy, and the damaged log is replayed into
// nothing, so the new save holds the copy's values alone. (The damage leaves
// the header whole, so the log is known to be the save's own.)
TEST(SavedValues, AKillWhileADamagedSaveIsSetAsideMixesNothing) {
    using Step = SqliteKeyValueStore::Step;
    ScratchFolder scratch;
    saveTwice(scratch.path());
    // A third start: it renews the good copy, which now says 6, and leaves "killed" in the log
    // alone.
    ASSERT_EQ(test::runInChild([&] {
                  auto store = openIn(scratch.path());
                  store->setInt("killed", 1);
                  store->commitFrame();
                  _exit(0);
                  return 1;
              }),
              0);
    damages()[1].apply(scratch / "save.db");
    ASSERT_EQ(test::runInChild([&] {
                  // Stops at the point where the log has been moved away but the damaged save.db
                  // is still in its place.
                  SqliteKeyValueStore::open({.folder = scratch.path(), .afterStep = [](Step step) {
                                                 if (step == Step::damagedLogSetAside) _exit(0);
                                             }});
                  return 1;
              }),
              0);
    auto store = openIn(scratch.path());
    EXPECT_EQ(store->getInt("a", 0), 6);
    // This key was only in the log that was set aside, so finding it would mean that the log had
    // been replayed into the new save.
    EXPECT_FALSE(store->contains("killed"));
    // Counts the names that end in "-wal", apart from the live log. The length is tested first
    // because size() - 4 would wrap around for a shorter name and compare would throw.
    size_t logsKept = 0;
    for (const std::string& name : test::listFolder(scratch.path()))
        logsKept += name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0 && name != "save.db-wal";
    EXPECT_EQ(logsKept, 1u) << "the damaged save's log is kept aside";
}

}  // namespace
}  // namespace eng
