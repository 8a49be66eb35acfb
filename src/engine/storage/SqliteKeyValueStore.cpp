#include "engine/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserFolders.h"

namespace eng {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS saved_values ("
    " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM saved_values";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO saved_values (key, type, value) VALUES (?1, ?2, ?3)";

constexpr const char* kAlreadyRunning =
    "TepoTepo is already running with this saved game; close the other window first.";
// Shown to the player, so in the game's language.
constexpr const char* kCannotSave =
    "ディスクがいっぱいか書きこめないため、きろくを保存できません。このまま遊べます。保存はあとでもう一度ためします。";

void logWarning(const std::string& message) { log(LogLevel::warning, "save", message); }

bool fileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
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

int loadRows(sqlite3* db, std::map<std::string, StoredValue>& into) {
    Statement select(db, kSelectAll);
    if (select.prepared() != SQLITE_OK) return select.prepared();
    for (;;) {
        int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) return SQLITE_OK;
        if (rc != SQLITE_ROW) return rc;
        const unsigned char* key = sqlite3_column_text(select.get(), 0);
        if (!key) continue;
        // Only a whole number in 32 bits is a value this store wrote; anything
        // else is left out, so the key reads as never saved, and said.
        // The type first: reading a number converts the column.
        const bool whole = sqlite3_column_type(select.get(), 2) == SQLITE_INTEGER;
        const sqlite3_int64 stored = sqlite3_column_int64(select.get(), 2);
        if (!whole || stored < INT32_MIN || stored > INT32_MAX) {
            logWarning(std::string("the saved value of \"") + reinterpret_cast<const char*>(key) +
                       "\" is not a whole number in 32 bits; it reads as never saved");
            continue;
        }
        StoredValue value;
        value.kind = sqlite3_column_int(select.get(), 1) == 0 ? StoredValue::Kind::boolean : StoredValue::Kind::integer;
        value.value = static_cast<int32_t>(stored);
        into[reinterpret_cast<const char*>(key)] = value;
    }
}

// A file that has our table must have it in our shape: a table of another
// shape is somebody else's file, not a save.
int checkTableShape(sqlite3* db) {
    Statement find(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (find.prepared() != SQLITE_OK) return find.prepared();
    sqlite3_bind_text(find.get(), 1, "saved_values", -1, SQLITE_STATIC);
    int rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW) return rc;
    if (sqlite3_column_int(find.get(), 0) == 0) return SQLITE_OK;
    Statement select(db, kSelectAll);
    if (select.prepared() != SQLITE_OK) logWarning("the save table is not in the expected shape");
    return select.prepared();
}

// SQLite file names in URI form need these characters escaped.
std::string uriPath(const std::string& path) {
    std::string out = "file:";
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

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

SqliteKeyValueStore::Opened SqliteKeyValueStore::open(const Options& options) {
    std::string folder = options.folder.empty() ? userDataFolder() : options.folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    makeFolders(folder);  // a folder that cannot be made shows up as a save problem below

    std::string lockPath = folder + "/" + kLockName;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        fd = -1;
        if (error == EWOULDBLOCK) return {nullptr, kAlreadyRunning};
        logWarning("cannot lock the save folder; going on without the lock");
    }
    Options resolved = options;
    resolved.folder = folder;
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(resolved, fd));
    store->start();
    return {std::move(store), ""};
}

SqliteKeyValueStore::SqliteKeyValueStore(const Options& options, int lockFd)
    : folder_(options.folder),
      dbPath_(options.folder + "/" + kFileName),
      retryAfter_(options.retryAfter),
      lockFd_(lockFd) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    nextTry_ = {};
    commitFrame();
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteKeyValueStore::start() {
    std::map<std::string, StoredValue> loaded;
    OpenState state = openDatabase(loaded);
    if (state == OpenState::damaged) {
        closeDatabase();
        std::string goodCopy = folder_ + "/" + kGoodCopyName;
        std::string aside = kFileName + std::string(".damaged-") + timeStamp();
        for (int n = 2; fileExists(folder_ + "/" + aside); ++n) {
            aside = kFileName + std::string(".damaged-") + timeStamp() + "-" + std::to_string(n);
        }
        std::string asidePath = folder_ + "/" + aside;
        bool setAside = ::rename(dbPath_.c_str(), asidePath.c_str()) == 0;
        if (setAside) {
            // The log beside a bad file belongs to it, not to the copy that replaces it.
            ::rename((dbPath_ + "-wal").c_str(), (asidePath + "-wal").c_str());
            ::unlink((dbPath_ + "-shm").c_str());
        }
        bool fromCopy = false;
        auto copy = setAside ? readWholeFile(goodCopy) : std::nullopt;
        if (copy && FileUtils::instance().writeStringToFile(*copy, dbPath_)) {
            loaded.clear();
            state = openDatabase(loaded);
            fromCopy = state == OpenState::ok;
            if (state == OpenState::damaged) {
                closeDatabase();
                ::unlink(dbPath_.c_str());
                ::unlink((dbPath_ + "-wal").c_str());
                ::unlink((dbPath_ + "-shm").c_str());
            }
        }
        if (setAside && !fromCopy && state != OpenState::unavailable) {
            loaded.clear();
            state = openDatabase(loaded);
        }
        if (state == OpenState::damaged) state = OpenState::unavailable;
        if (!setAside) {
            startupMessage_ =
                "セーブデータがこわれていて、よけておけませんでした。このまま遊べますが、きろくは保存されません。";
        } else if (fromCopy) {
            startupMessage_ = "セーブデータがこわれていたので「" + aside +
                              "」としてのこし、前回ぶじに始めたときのきろくから続けます。";
        } else {
            startupMessage_ = "セーブデータがこわれていたので「" + aside +
                              "」としてのこしました。使えるひかえがないため、はじめから遊びます。";
        }
        logWarning(startupMessage_);
        if (!setAside) {
            closeDatabase();
            state = OpenState::unavailable;
            loadValuesReadOnly(goodCopy);
        }
    }
    if (state == OpenState::ok) {
        values_ = std::move(loaded);
        makeGoodCopy();
        return;
    }
    closeDatabase();
    if (values_.empty() && !loadValuesReadOnly(dbPath_)) loadValuesReadOnly(folder_ + "/" + kGoodCopyName);
    noteSaveFailure("the save folder cannot be written");
}

SqliteKeyValueStore::OpenState SqliteKeyValueStore::openDatabase(std::map<std::string, StoredValue>& loaded) {
    closeDatabase();
    auto fail = [this](int rc) {
        logWarning(std::string("save file: ") +
                   (db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
        closeDatabase();
        return isStorageTrouble(rc) ? OpenState::unavailable : OpenState::damaged;
    };
    int rc = sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    if ((rc = run(db_, kCreateTable)) != SQLITE_OK) return fail(rc);
    if ((rc = loadRows(db_, loaded)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr)) != SQLITE_OK) return fail(rc);
    return OpenState::ok;
}

void SqliteKeyValueStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// When the folder cannot be written the file can still be read, so play goes
// on with what was saved. "immutable" lets SQLite read without creating its
// shared-memory file beside it.
bool SqliteKeyValueStore::loadValuesReadOnly(const std::string& path) {
    if (!fileExists(path)) return false;
    sqlite3* db = nullptr;
    std::string uri = uriPath(path) + "?immutable=1";
    bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
              loadRows(db, values_) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok) logWarning("the saved values could not be read either");
    return ok;
}

void SqliteKeyValueStore::makeGoodCopy() {
    std::string goodCopy = folder_ + "/" + kGoodCopyName;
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

void SqliteKeyValueStore::commitFrame() {
    if (queued_.empty()) return;
    if (!saveProblem_.empty() && std::chrono::steady_clock::now() < nextTry_) return;
    if (!db_) {
        std::map<std::string, StoredValue> onDisk;
        if (openDatabase(onDisk) != OpenState::ok) {
            closeDatabase();
            noteSaveFailure("the save file still cannot be opened");
            return;
        }
        // Memory is ahead of the file: write all of it.
        for (const auto& [key, value] : values_) queued_.emplace(key, value);
    }
    if (!writeQueue()) {
        noteSaveFailure(sqlite3_errmsg(db_));
        return;
    }
    queued_.clear();
    if (!saveProblem_.empty()) {
        log(LogLevel::info, "save", "saving works again");
        saveProblem_.clear();
        problemNoticeTaken_ = false;
    }
}

bool SqliteKeyValueStore::writeQueue() {
    if (run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = true;
    for (const auto& [key, value] : queued_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
        sqlite3_bind_int(upsert_, 3, value.value);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) break;
    }
    if (ok) ok = run(db_, "COMMIT") == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
    return ok;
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
