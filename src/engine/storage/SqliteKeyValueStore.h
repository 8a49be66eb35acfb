// The saved game on a desktop: the key-value store kept in an SQLite file in
// the user's data folder. Every value is held in memory (loaded at open), so
// reads never touch the disk; writes are queued and commitFrame writes the
// queue in one transaction, so a killed game keeps either all of a frame's
// writes or none. Whole files written with a frame (the drop lists) travel in
// the same transaction and are put in place after it; one left over by a kill
// or a full disk is put in place at the next start or commit. Only plain file
// names of the folder are ever written, and no link in it is followed. A
// damaged or emptied file is set aside and play goes on from the copy made at
// the last good start; a log left beside a save it was not written on (a save
// copied in) is set aside unread. A disk that cannot be written keeps the game
// going on values in memory and saving is tried again at later commits.
// Values that could not be read whole are never written over. One folder
// serves one running game at a time: the game holds a lock on the folder
// itself, and a game without it never writes.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    // The durable steps of a commit, in order, for tests that stop the
    // process between them.
    enum class Step { valuesCommitted, fileWritten, fileCleared, damagedLogSetAside };
    struct Options {
        std::string folder;  // "" for userDataFolder()
        // How long after a failed save the next commit tries again.
        std::chrono::milliseconds retryAfter{2000};
        std::function<void(Step)> afterStep{};  // tests only
    };
    // Either a store, or a one-line reason for the player (another copy of
    // the game is using the folder).
    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;
        std::string error;
    };
    static Opened open(const Options& options);

    static constexpr const char* kFileName = "save.db";
    static constexpr const char* kGoodCopyName = "save.db.good";
    // Locked only where the file system cannot lock the folder itself.
    static constexpr const char* kLockName = "save.lock";

    ~SqliteKeyValueStore() override;  // saves what is still queued
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    int32_t getInt(const std::string& key, int32_t fallback) override;
    void setInt(const std::string& key, int32_t value) override;
    bool contains(const std::string& key) override;
    void commitFrame() override;
    // Only a plain file name of the store's folder is written; any other
    // path is refused (false).
    bool writeFileWithFrame(const std::string& path, const std::string& contents) override;
    std::optional<std::string> queuedFile(const std::string& path) const override;

    // One line about how this start went when the file had to be recovered, else "".
    const std::string& startupMessage() const { return startupMessage_; }
    // Why saving does not work at the moment, else "".
    const std::string& saveProblem() const { return saveProblem_; }
    // Each message above once, for the game to show: the start-up message
    // first, then a save problem each time saving starts failing.
    std::string takeNotice();

    // Every value as the game sees it (written or not yet committed).
    void forEachValue(const ValueVisitor& visit) const;
    size_t queuedWrites() const { return queued_.size(); }
    // Files whose contents are not on the disk yet (queued or committed).
    size_t filesNotWritten() const { return queuedFiles_.size() + committedFiles_.size(); }
    const std::string& folder() const { return folder_; }

private:
    enum class OpenState { ok, damaged, unavailable };
    using Files = std::map<std::string, std::string>;  // file name in the folder -> contents
    SqliteKeyValueStore(const Options& options, int folderFd, int lockFd);
    void start();
    bool startFromDamage(bool damaged, bool existed);
    OpenState openDatabase(std::map<std::string, StoredValue>& loaded, Files& files);
    void closeDatabase();
    bool loadValuesReadOnly(const std::string& path);
    bool prepareToOpen();
    bool newGeneration();
    bool finishGeneration();
    bool checkpoint();
    bool folderStillHeld();
    void stopSaving(const std::string& why, const std::string& message);
    void makeGoodCopy();
    bool writeQueue();
    bool putFilesInPlace();
    void noteSaveFailure(const std::string& why);
    void set(const std::string& key, StoredValue value);
    void stepDone(Step step) const;
    std::string nameInFolder(const std::string& path) const;

    std::string folder_;
    std::string dbPath_;
    std::chrono::milliseconds retryAfter_;
    std::function<void(Step)> afterStep_;
    int folderFd_ = -1;  // the folder as it was opened, to tell when it is moved or replaced
    int lockFd_ = -1;    // the lock held (on the folder, or its lock file); -1 when none could be had
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* upsertFile_ = nullptr;
    sqlite3_stmt* clearFile_ = nullptr;
    std::map<std::string, StoredValue> values_;
    std::map<std::string, StoredValue> queued_;
    Files queuedFiles_;     // written with the next commit
    Files committedFiles_;  // in the file's table, not yet in place
    int lastOpenError_ = 0;
    int logFrames_ = 0;           // in the log after the last commit
    uint32_t token_ = 0;          // the save's token (see SaveLog.h)
    bool stampNext_ = true;       // the next transaction begins a log: it writes the token
    bool rotatePending_ = false;  // a new token is written but not yet in the file
    // False when what was saved could not be read whole: then nothing is
    // written for the rest of the session, so that it is not written over.
    bool writable_ = true;
    std::string startupMessage_;
    std::string saveProblem_;
    bool startupNoticeTaken_ = false;
    bool problemNoticeTaken_ = false;
    std::chrono::steady_clock::time_point nextTry_{};
};

}  // namespace eng
