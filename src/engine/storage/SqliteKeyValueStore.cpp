#include "engine/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserFolders.h"
#include "engine/storage/SaveLog.h"

namespace eng {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS saved_values ("
    " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM saved_values";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO saved_values (key, type, value) VALUES (?1, ?2, ?3)";
// Whole files written with a frame, from its commit until they are in place.
constexpr const char* kCreateFileTable =
    "CREATE TABLE IF NOT EXISTS saved_files (name TEXT PRIMARY KEY NOT NULL, contents BLOB NOT NULL)";
constexpr const char* kSelectFiles = "SELECT name, contents FROM saved_files";
constexpr const char* kSelectFileRows = "SELECT rowid, name, contents FROM saved_files";
constexpr const char* kUpsertFile = "INSERT OR REPLACE INTO saved_files (name, contents) VALUES (?1, ?2)";
constexpr const char* kClearFile = "DELETE FROM saved_files WHERE name = ?1";
constexpr const char* kRemoveFileRow = "DELETE FROM saved_files WHERE rowid = ?1";
// The log is checkpointed by the store itself, after this many frames.
constexpr int kCheckpointFrames = 1000;

constexpr const char* kAlreadyRunning =
    "TepoTepo is already running with this saved game; close the other window first.";
constexpr const char* kNoFolder =
    "TepoTepo cannot tell where to keep the saved game: neither XDG_DATA_HOME nor HOME is set, and this user has no "
    "home folder in the system's list of users. Set HOME to a folder of your own and start again.";
// Shown to the player, so in the game's language.
constexpr const char* kCannotSave =
    "ディスクがいっぱいか書きこめないため、きろくを保存できません。このまま遊べます。保存はあとでもう一度ためします。";
constexpr const char* kInUse =
    "ほかのプログラムがセーブデータを使っているため、きろくをぜんぶは読みこめませんでした。このまま遊んでも保存はしませ"
    "ん。"
    "ゲームを終えて、そのプログラムを閉じてから、もう一度始めてください。";
constexpr const char* kNotWhole =
    "セーブデータをぜんぶは読みこめなかったため、このまま遊んでも保存はしません。"
    "ゲームを終えて、保存先に書きこめるようにしてから、もう一度始めてください。";

std::string unreadableMessage(const std::string& folder) {
    return "セーブデータ（フォルダ「" + folder +
           "」の中）を読みこめませんでした。ファイルの持ち主や読み書きの許可がちがうか、"
           "ほかの場所へのリンクになっているようです。このまま遊んでも保存はしません。"
           "ゲームを終えて、そのフォルダとファイルをこのユーザーが読み書きできるようにしてから、もう一度始めてください"
           "。";
}

std::string noLockMessage(const std::string& folder) {
    return "セーブデータのフォルダ「" + folder +
           "」を開けなかったため、ほかのゲームが使っていないかたしかめられません。このまま遊んでも保存はしません。"
           "ゲームを終えて、そのフォルダをこのユーザーが読み書きできるようにしてから、もう一度始めてください。";
}

std::string folderGoneMessage(const std::string& folder) {
    return "セーブデータのフォルダ「" + folder +
           "」が、遊んでいるあいだに動かされたか消されました。ここからあとのきろくは保存しません。";
}

// A file smaller than SQLite's smallest page cannot hold a saved value.
constexpr off_t kSmallestSave = 512;

void logWarning(const std::string& message) { log(LogLevel::warning, "save", message); }

// The store's files are its folder's own: a link in place of one is there,
// but is never followed.
bool fileExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// A file that may hold a saved game: big enough for one, or a link.
bool mayHoldGame(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && (S_ISLNK(st.st_mode) || st.st_size >= kSmallestSave);
}

// A name the store writes in its folder for the game: a plain file name
// without control characters, neither hidden (".", ".." and the temporary files) nor one of the store's
// own (save.db, its log, its copies, the files set aside and the lock file).
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    if (name.find('/') != std::string::npos) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;  // NUL and the other control characters
    }
    return name.rfind(SqliteKeyValueStore::kFileName, 0) != 0 && name != SqliteKeyValueStore::kLockName;
}

// A name as it can be shown on one log line.
std::string printable(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// After a kill the write-ahead log beside a file may hold its newest frames.
bool hasLogBeside(const std::string& path) {
    struct stat st {};
    return stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

void removeWithLog(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
}

void syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

// A statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Runs a statement without parameters to its end; firstText gets the first
// column of the first row when asked.
int run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    Statement statement(db, sql);
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    bool first = true;
    for (;;) {
        int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) return SQLITE_OK;
        if (rc != SQLITE_ROW) return rc;
        if (first && firstText) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
}

// Runs a prepared statement once with its bindings and readies it for the
// next; true when it ran to its end.
bool stepOnce(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

// A disk that is full, read-only or busy is a passing trouble; anything else
// that stops the file from opening means the file itself is bad.
bool isStorageTrouble(int rc) {
    if (rc == SQLITE_IOERR_SHORT_READ) return false;
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_AUTH: return true;
        default: return false;
    }
}

// Steps a query to its end, handing each row to `row`.
template <typename Row>
int eachRow(sqlite3* db, const char* sql, Row row) {
    Statement select(db, sql);
    if (select.prepared() != SQLITE_OK) return select.prepared();
    for (;;) {
        int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) return SQLITE_OK;
        if (rc != SQLITE_ROW) return rc;
        row(select.get());
    }
}

// Loads the files waiting in the file table. A row whose name is not a plain
// file name of the folder is refused with a line naming it; its row id goes
// to `refused`, for removal, when the caller may write.
int loadFileRows(sqlite3* db, std::map<std::string, std::string>& into, std::vector<sqlite3_int64>* refused) {
    return eachRow(db, kSelectFileRows, [&](sqlite3_stmt* row) {
        const unsigned char* text = sqlite3_column_text(row, 1);
        const std::string name =
            text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(row, 1)))
                 : "";
        if (!isPlainFileName(name)) {
            logWarning("a saved file named \"" + printable(name) +
                       "\" is not a plain file name of the save folder; it is refused" +
                       (refused ? " and removed" : ""));
            if (refused) refused->push_back(sqlite3_column_int64(row, 0));
            return;
        }
        const void* bytes = sqlite3_column_blob(row, 2);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
        into[name] = bytes ? std::string(static_cast<const char*>(bytes), size) : "";
    });
}

// Whether the file has a table of that name; the query's error when it fails.
int findTable(sqlite3* db, const char* table, bool& found) {
    Statement find(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (find.prepared() != SQLITE_OK) return find.prepared();
    sqlite3_bind_text(find.get(), 1, table, -1, SQLITE_STATIC);
    int rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW) return rc;
    found = sqlite3_column_int(find.get(), 0) != 0;
    return SQLITE_OK;
}

// A file holds a game when it has at least one saved value.
bool holdsGame(sqlite3* db) {
    Statement select(db, "SELECT 1 FROM saved_values LIMIT 1");
    return select.prepared() == SQLITE_OK && sqlite3_step(select.get()) == SQLITE_ROW;
}

int loadRows(sqlite3* db, std::map<std::string, StoredValue>& into) {
    return eachRow(db, kSelectAll, [&into](sqlite3_stmt* row) {
        const unsigned char* key = sqlite3_column_text(row, 0);
        if (!key) return;
        // Only a whole number in 32 bits is a value this store wrote; anything
        // else is left out, so the key reads as never saved, and said.
        // The type first: reading a number converts the column.
        const bool whole = sqlite3_column_type(row, 2) == SQLITE_INTEGER;
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        if (!whole || stored < INT32_MIN || stored > INT32_MAX) {
            logWarning(std::string("the saved value of \"") + reinterpret_cast<const char*>(key) +
                       "\" is not a whole number in 32 bits; it reads as never saved");
            return;
        }
        StoredValue value;
        value.kind = sqlite3_column_int(row, 1) == 0 ? StoredValue::Kind::boolean : StoredValue::Kind::integer;
        value.value = static_cast<int32_t>(stored);
        into[reinterpret_cast<const char*>(key)] = value;
    });
}

// SQLite file names in URI form need these characters escaped. The empty
// authority keeps a path that begins with "//" from reading as a host.
std::string uriPath(const std::string& path) {
    std::string out = "file://";
    for (char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// A file that has our tables must have them in our shape: a table of another
// shape is somebody else's file, not a save. A save from before the file
// table has only the values' table.
int checkTableShape(sqlite3* db) {
    for (auto [table, select] : {std::pair{"saved_values", kSelectAll}, std::pair{"saved_files", kSelectFiles}}) {
        bool found = false;
        if (int rc = findTable(db, table, found); rc != SQLITE_OK) return rc;
        if (!found) continue;
        Statement shaped(db, select);
        if (shaped.prepared() != SQLITE_OK) {
            logWarning(std::string("the table ") + table + " is not in the expected shape");
            return shaped.prepared();
        }
    }
    return SQLITE_OK;
}

// Opens a file for reading only; "immutable" lets SQLite read without
// creating its shared-memory file beside it (and without its log).
sqlite3* openReadOnly(const std::string& path) {
    sqlite3* db = nullptr;
    std::string uri = uriPath(path) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool fileHoldsGame(const std::string& path) {
    if (!fileExists(path)) return false;
    sqlite3* db = openReadOnly(path);
    bool game = db && holdsGame(db);
    sqlite3_close(db);
    return game;
}

// A new save token: any positive 32-bit number (SQLite keeps the user
// version signed); 0 stands for a save from before saves carried one.
uint32_t newToken() {
    uint32_t token = 0;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::read(fd, &token, sizeof token) != static_cast<ssize_t>(sizeof token)) token = 0;
        ::close(fd);
    }
    if (token == 0) token = static_cast<uint32_t>(std::time(nullptr)) ^ (static_cast<uint32_t>(getpid()) << 16);
    token &= 0x7fffffffu;
    return token == 0 ? 1 : token;
}

std::string setTokenSql(uint32_t token) {
    return "PRAGMA user_version = " + std::to_string(static_cast<int32_t>(token));
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A name beside the save for a file set aside, not yet taken.
std::string freeNameBeside(const std::string& folder, const std::string& stem) {
    std::string name = stem + timeStamp();
    for (int n = 2; fileExists(folder + "/" + name); ++n) name = stem + timeStamp() + "-" + std::to_string(n);
    return name;
}

}  // namespace

SqliteKeyValueStore::Opened SqliteKeyValueStore::open(const Options& options) {
    // Absolute, so that every file of the store is named one way.
    std::string folder = absoluteFolder(options.folder.empty() ? userDataFolder() : options.folder);
    if (folder.empty()) return {nullptr, kNoFolder};
    makeFolders(folder);  // a folder that cannot be made shows up as a save problem below

    // The lock is held on the folder itself, which needs no file that could
    // be deleted under a running game or that a read-only folder could not
    // hold. Only a file system that cannot lock a folder gets a lock file
    // instead. A game without a lock never writes.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int lockFd = -1;
    if (folderFd >= 0 && flock(folderFd, LOCK_EX | LOCK_NB) == 0) {
        lockFd = ::dup(folderFd);
    } else if (folderFd >= 0 && errno != EWOULDBLOCK) {
        lockFd = ::open((folder + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (lockFd >= 0 && flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(lockFd);
            lockFd = -1;
            errno = error;
        }
    }
    if (folderFd >= 0 && lockFd < 0 && errno == EWOULDBLOCK) {
        ::close(folderFd);
        return {nullptr, kAlreadyRunning};
    }
    Options resolved = options;
    resolved.folder = folder;
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(resolved, folderFd, lockFd));
    store->start();
    return {std::move(store), ""};
}

SqliteKeyValueStore::SqliteKeyValueStore(const Options& options, int folderFd, int lockFd)
    : folder_(options.folder),
      dbPath_(options.folder + "/" + kFileName),
      retryAfter_(options.retryAfter),
      afterStep_(options.afterStep),
      folderFd_(folderFd),
      lockFd_(lockFd) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    nextTry_ = {};
    commitFrame();
    closeDatabase();
    for (int fd : {lockFd_, folderFd_}) {
        if (fd >= 0) ::close(fd);
    }
}

void SqliteKeyValueStore::start() {
    const std::string goodCopy = folder_ + "/" + kGoodCopyName;
    if (lockFd_ < 0) {
        // Another game may be writing here: what is read is played, and
        // nothing is written.
        if (!loadValuesReadOnly(dbPath_)) loadValuesReadOnly(goodCopy);
        stopSaving("the save folder cannot be opened to lock it", noLockMessage(folder_));
        return;
    }
    const bool existed = fileExists(dbPath_);
    std::map<std::string, StoredValue> loaded;
    Files files;
    // A log that did not come from this save and cannot be moved away keeps
    // the file from being opened for writing, which would replay it.
    OpenState state = prepareToOpen() ? openDatabase(loaded, files) : OpenState::unavailable;
    // A save that holds no game (missing, emptied, or made afresh) while the
    // copy holds one has lost its game: that is damage too. The copy is
    // opened only then.
    const bool emptied = state == OpenState::ok && !holdsGame(db_) && fileHoldsGame(goodCopy);
    if (state == OpenState::damaged || emptied) {
        closeDatabase();
        if (!startFromDamage(state == OpenState::damaged, existed)) return;
        loaded.clear();
        files.clear();
        state = openDatabase(loaded, files);
        if (state == OpenState::damaged) {
            closeDatabase();
            removeWithLog(dbPath_);
            state = openDatabase(loaded, files);
        }
        if (state == OpenState::damaged) state = OpenState::unavailable;
    }
    if (state == OpenState::ok) {
        values_ = std::move(loaded);
        committedFiles_ = std::move(files);
        if (!putFilesInPlace()) noteSaveFailure("a saved file cannot be written");
        makeGoodCopy();
        return;
    }
    closeDatabase();
    const int openError = lastOpenError_ & 0xff;
    const bool locked = openError == SQLITE_BUSY || openError == SQLITE_LOCKED;
    // What may hold a game and could not be read is never written over.
    const bool saveMayHoldGame = mayHoldGame(dbPath_) || hasLogBeside(dbPath_);
    const bool saveRead = loadValuesReadOnly(dbPath_);
    const bool copyRead = !saveRead && loadValuesReadOnly(goodCopy);
    if (!saveRead && (saveMayHoldGame || (!copyRead && mayHoldGame(goodCopy)))) writable_ = false;
    if (copyRead && !locked) {
        startupMessage_ = "セーブデータを読みこめなかったので、前回ぶじに始めたときのきろくで遊びます。";
        logWarning(startupMessage_);
    }
    if (locked) {
        stopSaving("the save file is locked by another program", kInUse);
    } else if (!saveRead && !writable_) {
        stopSaving("the saved game cannot be read", unreadableMessage(folder_));
    } else if (!writable_) {
        stopSaving("the saved values could not be read whole", kNotWhole);
    } else {
        noteSaveFailure("the save folder cannot be written");
    }
}

// Sets a damaged or emptied save aside and puts the good copy in its place;
// says what happened. False when the game is to go on from values already
// loaded, without opening the file now.
bool SqliteKeyValueStore::startFromDamage(bool damaged, bool existed) {
    const std::string goodCopy = folder_ + "/" + kGoodCopyName;
    std::string aside;
    bool setAside = true;
    if (existed) {
        aside = freeNameBeside(folder_, kFileName + std::string(".damaged-"));
        std::string asidePath = folder_ + "/" + aside;
        // The log beside a bad file belongs to it, not to the copy that
        // replaces it; it goes first, so that a kill in between leaves the
        // bad file in place (set aside again at the next start), never the
        // log beside a missing file.
        if (!hasLogBeside(dbPath_)) {
            ::unlink((dbPath_ + "-wal").c_str());
        } else if (::rename((dbPath_ + "-wal").c_str(), (asidePath + "-wal").c_str()) == 0) {
            stepDone(Step::damagedLogSetAside);
        }
        setAside = ::rename(dbPath_.c_str(), asidePath.c_str()) == 0;
        if (setAside) {
            ::unlink((dbPath_ + "-shm").c_str());
        } else {
            ::rename((asidePath + "-wal").c_str(), (dbPath_ + "-wal").c_str());
        }
    } else {
        removeWithLog(dbPath_);  // what opening the missing file made
    }
    if (!setAside) {
        startupMessage_ =
            "セーブデータがこわれていて、よけておけませんでした。このまま遊べますが、きろくは保存されません。";
        logWarning(startupMessage_);
        loadValuesReadOnly(goodCopy);
        stopSaving("the damaged save file cannot be set aside", kCannotSave);
        return false;
    }
    auto copy = readFileBytes(goodCopy, false);
    bool restored = copy && FileUtils::instance().writeStringToFile(*copy, dbPath_);
    // A copy that cannot be put in place (a full disk) is played from memory
    // and saved whole once saving works.
    bool fromCopy = restored || (copy && loadValuesReadOnly(goodCopy));
    std::string told = !damaged && !existed ? "セーブデータが見つからなかったので、"
                       : damaged ? "セーブデータがこわれていたので「" + aside + "」としてのこし、"
                                 : "セーブデータが空になっていたので「" + aside + "」としてのこし、";
    if (fromCopy) {
        startupMessage_ = told + "前回ぶじに始めたときのきろくから続けます。";
    } else {
        startupMessage_ = told + "使えるひかえがないため、はじめから遊びます。";
    }
    logWarning(startupMessage_);
    if (fromCopy && !restored) {
        noteSaveFailure("the good copy cannot be put in place");
        return false;
    }
    return true;
}

SqliteKeyValueStore::OpenState SqliteKeyValueStore::openDatabase(std::map<std::string, StoredValue>& loaded,
                                                                 Files& files) {
    closeDatabase();
    auto fail = [this](int rc) {
        lastOpenError_ = rc;
        logWarning(std::string("save file: ") +
                   (db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
        // Closing would checkpoint the log into a file that may be set aside:
        // both stay as they are.
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        closeDatabase();
        return isStorageTrouble(rc) ? OpenState::unavailable : OpenState::damaged;
    };
    int rc = sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite falls back to reading when the file is write-protected.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY);
    // Checks first, so that a file that turns out bad is set aside unchanged.
    std::string text;
    if ((rc = run(db_, "PRAGMA integrity_check", &text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") {
        logWarning("save file failed its check: " + text);
        return fail(SQLITE_CORRUPT);
    }
    if ((rc = checkTableShape(db_)) != SQLITE_OK) return fail(rc);
    if ((rc = run(db_, "PRAGMA journal_mode=WAL", &text)) != SQLITE_OK) return fail(rc);
    if (text != "wal") return fail(SQLITE_CANTOPEN);
    if ((rc = run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    // The store checkpoints the log itself, so that it knows when the file
    // changes and can give it a new token (see SaveLog.h).
    if ((rc = run(db_, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return fail(rc);
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteKeyValueStore*>(self)->logFrames_ = frames;
            return SQLITE_OK;
        },
        this);
    if ((rc = run(db_, kCreateTable)) != SQLITE_OK) return fail(rc);
    if ((rc = run(db_, kCreateFileTable)) != SQLITE_OK) return fail(rc);
    std::map<std::string, StoredValue> values;
    Files waiting;
    std::vector<sqlite3_int64> refused;
    if ((rc = loadRows(db_, values)) != SQLITE_OK) return fail(rc);
    if ((rc = loadFileRows(db_, waiting, &refused)) != SQLITE_OK) return fail(rc);
    for (auto [sql, statement] :
         {std::pair{kUpsert, &upsert_}, std::pair{kUpsertFile, &upsertFile_}, std::pair{kClearFile, &clearFile_}}) {
        if ((rc = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr)) != SQLITE_OK) return fail(rc);
    }
    for (sqlite3_int64 row : refused) {
        Statement remove(db_, kRemoveFileRow);
        sqlite3_bind_int64(remove.get(), 1, row);
        if (remove.prepared() != SQLITE_OK || sqlite3_step(remove.get()) != SQLITE_DONE)
            logWarning("a refused saved file could not be removed from the save");
    }
    std::string version;
    run(db_, "PRAGMA user_version", &version);
    token_ = static_cast<uint32_t>(std::strtol(version.c_str(), nullptr, 10));
    stampNext_ = true;
    rotatePending_ = false;
    newGeneration();
    loaded = std::move(values);
    files = std::move(waiting);
    lastOpenError_ = SQLITE_OK;
    return OpenState::ok;
}

// Brings the file up to date with its log, empties the log and gives the
// file a new token; the next transaction, the first of the new log, writes
// the token again so that the log carries it. A step that fails leaves the
// log and the file matching as they were; a token written but not yet
// checkpointed holds back the next commit until it is.
bool SqliteKeyValueStore::newGeneration() {
    if (!checkpoint()) return false;
    stampNext_ = true;
    const uint32_t token = newToken();
    if (run(db_, setTokenSql(token).c_str()) != SQLITE_OK) return false;
    token_ = token;
    rotatePending_ = true;
    return finishGeneration();
}

bool SqliteKeyValueStore::finishGeneration() {
    if (rotatePending_ && !checkpoint()) return false;
    rotatePending_ = false;
    return true;
}

bool SqliteKeyValueStore::checkpoint() {
    Statement statement(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (statement.prepared() != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_ROW) return false;
    const bool whole = sqlite3_column_int(statement.get(), 0) == 0;  // not held back by a reader
    if (whole) logFrames_ = 0;
    return whole;
}

void SqliteKeyValueStore::closeDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &upsertFile_, &clearFile_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// When the folder cannot be written the file can still be read, so play goes
// on with what was saved. Read this way the log beside it is not: values read
// beside one are not whole, and are then never written back. A file is read
// whole or not at all: nothing of one that fails part way is kept.
bool SqliteKeyValueStore::loadValuesReadOnly(const std::string& path) {
    if (!fileExists(path)) return false;
    std::map<std::string, StoredValue> values;
    Files files;
    sqlite3* db = openReadOnly(path);
    // A save from before the file table has only the values.
    bool withFiles = false;
    bool ok = db && loadRows(db, values) == SQLITE_OK && findTable(db, "saved_files", withFiles) == SQLITE_OK &&
              (!withFiles || loadFileRows(db, files, nullptr) == SQLITE_OK);
    sqlite3_close(db);
    if (!ok) {
        logWarning("the saved values in " + path.substr(path.rfind('/') + 1) + " could not be read");
        return false;
    }
    values_ = std::move(values);
    committedFiles_ = std::move(files);
    if (hasLogBeside(path)) writable_ = false;
    return true;
}

// Before the save is opened: a log beside it that was not written on it is
// moved away, so that SQLite never replays it into the save, and a log index
// that is not a plain file (SQLite rebuilds it from the log) is removed.
// False when the log must stay (the folder cannot be written): then the save
// is only read.
bool SqliteKeyValueStore::prepareToOpen() {
    const std::string index = dbPath_ + "-shm";
    struct stat st {};
    if (lstat(index.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        logWarning("the log index beside save.db is not a plain file; it is removed");
        ::unlink(index.c_str());
    }
    const std::string log = dbPath_ + "-wal";
    if (matchLogToSave(dbPath_, log) != LogMatch::foreign) return true;
    const std::string aside = freeNameBeside(folder_, kFileName + std::string(".unmatched-log-"));
    if (::rename(log.c_str(), (folder_ + "/" + aside).c_str()) != 0) {
        logWarning("the log beside save.db was not written on it and cannot be moved; the save is read without it");
        return false;
    }
    ::unlink((dbPath_ + "-shm").c_str());
    syncPath(folder_, O_RDONLY | O_DIRECTORY);
    logWarning("the log beside save.db was not written on it (a save copied in over another?); it is kept as " + aside +
               " and not read");
    return true;
}

// Never replaces a copy with a game that holds nothing.
void SqliteKeyValueStore::makeGoodCopy() {
    std::string goodCopy = folder_ + "/" + kGoodCopyName;
    if (values_.empty() && fileExists(goodCopy)) return;
    std::string temp = folder_ + "/." + kGoodCopyName + ".tmp";
    ::unlink(temp.c_str());
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    if (ok) {
        syncPath(temp, O_RDONLY);
        ok = ::rename(temp.c_str(), goodCopy.c_str()) == 0;
        syncPath(folder_, O_RDONLY | O_DIRECTORY);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        ::unlink((temp + "-journal").c_str());
        logWarning("could not keep a copy of the saved game");
    }
}

bool SqliteKeyValueStore::getBool(const std::string& key, bool fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value != 0;
}

int32_t SqliteKeyValueStore::getInt(const std::string& key, int32_t fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value;
}

void SqliteKeyValueStore::forEachValue(const ValueVisitor& visit) const {
    for (const auto& [key, stored] : values_) visit(key, stored.kind == StoredValue::Kind::boolean, stored.value);
}

bool SqliteKeyValueStore::contains(const std::string& key) { return values_.count(key) != 0; }

void SqliteKeyValueStore::setBool(const std::string& key, bool value) {
    set(key, {StoredValue::Kind::boolean, value ? 1 : 0});
}

void SqliteKeyValueStore::setInt(const std::string& key, int32_t value) {
    set(key, {StoredValue::Kind::integer, value});
}

void SqliteKeyValueStore::set(const std::string& key, StoredValue value) {
    values_[key] = value;
    queued_[key] = value;  // only the last write of a key in a frame matters
}

std::string SqliteKeyValueStore::nameInFolder(const std::string& path) const {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    std::string name = path.substr(slash + 1);
    if (!isPlainFileName(name) || absoluteFolder(path.substr(0, slash + 1)) != folder_) return "";
    return name;
}

bool SqliteKeyValueStore::writeFileWithFrame(const std::string& path, const std::string& contents) {
    std::string name = nameInFolder(path);
    if (name.empty()) {
        logWarning("refused to save \"" + printable(path) + "\": not a plain file name in the save folder");
        return false;
    }
    queuedFiles_[name] = contents;
    return true;
}

std::optional<std::string> SqliteKeyValueStore::queuedFile(const std::string& path) const {
    if (queuedFiles_.empty() && committedFiles_.empty()) return std::nullopt;
    std::string name = nameInFolder(path);
    for (const Files* files : {&queuedFiles_, &committedFiles_}) {
        if (auto it = files->find(name); it != files->end()) return it->second;
    }
    return std::nullopt;
}

void SqliteKeyValueStore::commitFrame() {
    if (queued_.empty() && queuedFiles_.empty() && committedFiles_.empty()) return;
    if (!writable_) return;
    if (!saveProblem_.empty() && std::chrono::steady_clock::now() < nextTry_) return;
    if (!folderStillHeld()) return;
    if (!db_) {
        std::map<std::string, StoredValue> onDisk;
        Files filesOnDisk;
        if (openDatabase(onDisk, filesOnDisk) != OpenState::ok) {
            closeDatabase();
            noteSaveFailure("the save file still cannot be opened");
            return;
        }
        // Memory is ahead of the file: write all of it.
        for (const auto& [key, value] : values_) queued_.emplace(key, value);
        for (const auto& [name, contents] : committedFiles_) queuedFiles_.emplace(name, contents);
        committedFiles_.clear();
    }
    if ((!queued_.empty() || !queuedFiles_.empty()) && !writeQueue()) {
        noteSaveFailure(sqlite3_errmsg(db_));
        return;
    }
    queued_.clear();
    for (auto& [name, contents] : queuedFiles_) committedFiles_.insert_or_assign(name, std::move(contents));
    queuedFiles_.clear();
    // A file that cannot be written now stays in the table and is tried again.
    if (!putFilesInPlace()) {
        noteSaveFailure("a saved file cannot be written");
        return;
    }
    if (!saveProblem_.empty()) {
        log(LogLevel::info, "save", "saving works again");
        saveProblem_.clear();
        problemNoticeTaken_ = false;
    }
}

bool SqliteKeyValueStore::writeQueue() {
    if (!finishGeneration()) return false;
    if (run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = !stampNext_ || run(db_, setTokenSql(token_).c_str()) == SQLITE_OK;
    for (const auto& [key, value] : queued_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
        sqlite3_bind_int(upsert_, 3, value.value);
        ok = stepOnce(upsert_);
        if (!ok) break;
    }
    for (auto it = queuedFiles_.begin(); ok && it != queuedFiles_.end(); ++it) {
        const auto& [name, contents] = *it;
        sqlite3_bind_text(upsertFile_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(upsertFile_, 2, contents.data(), static_cast<int>(contents.size()), SQLITE_STATIC);
        ok = stepOnce(upsertFile_);
    }
    if (ok) ok = run(db_, "COMMIT") == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
    if (!ok) return false;
    stampNext_ = false;
    stepDone(Step::valuesCommitted);
    if (logFrames_ >= kCheckpointFrames) newGeneration();
    return true;
}

// The folder is the one this game locked: not removed, moved or replaced.
bool SqliteKeyValueStore::folderStillHeld() {
    struct stat held {};
    struct stat now {};
    if (fstat(folderFd_, &held) == 0 && stat(folder_.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
        return true;
    stopSaving("the save folder was moved or removed", folderGoneMessage(folder_));
    return false;
}

void SqliteKeyValueStore::stopSaving(const std::string& why, const std::string& message) {
    writable_ = false;
    saveProblem_ = message;
    problemNoticeTaken_ = false;
    logError(saveProblem_ + " (" + why + ")");
}

// Writes each committed file in place (through a temporary file, synced),
// then clears its row; a row left by a kill in between is written again, to
// the same contents, at the next start.
bool SqliteKeyValueStore::putFilesInPlace() {
    bool ok = true;
    for (auto it = committedFiles_.begin(); it != committedFiles_.end();) {
        const std::string& name = it->first;
        if (!FileUtils::instance().writeStringToFile(it->second, folder_ + "/" + name)) {
            ok = false;
            ++it;
            continue;
        }
        stepDone(Step::fileWritten);
        sqlite3_bind_text(clearFile_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        if (stepOnce(clearFile_)) stepDone(Step::fileCleared);
        it = committedFiles_.erase(it);
    }
    return ok;
}

void SqliteKeyValueStore::stepDone(Step step) const {
    if (afterStep_) afterStep_(step);
}

void SqliteKeyValueStore::noteSaveFailure(const std::string& why) {
    nextTry_ = std::chrono::steady_clock::now() + retryAfter_;
    if (!saveProblem_.empty()) return;
    saveProblem_ = kCannotSave;
    logError(saveProblem_ + " (" + why + ")");
}

std::string SqliteKeyValueStore::takeNotice() {
    if (!startupMessage_.empty() && !startupNoticeTaken_) {
        startupNoticeTaken_ = true;
        return startupMessage_;
    }
    if (!saveProblem_.empty() && !problemNoticeTaken_) {
        problemNoticeTaken_ = true;
        return saveProblem_;
    }
    return "";
}

}  // namespace eng
