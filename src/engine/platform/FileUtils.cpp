/*
 * Turns asset names into full paths, reads whole files and replaces saved files in one step. A
 * relative name is tried under the search paths, then under the asset root, and a hit stays in a
 * mutex-guarded cache until the root or the paths change. Reads use that lookup, but contents
 * still queued in KeyValueStore are answered first. Direct writes fill a temporary file that takes
 * the target's name once its bytes are synced, while writeDictWithFrame hands its text to
 * KeyValueStore.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"
#include "engine/storage/KeyValueStore.h"

namespace eng {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool isPlainFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Folds "." and ".." out of a relative path. Returns nullopt when the path
// climbs above its starting folder.
std::optional<std::string> normalisedRelative(const std::string& path) {
    // Empty parts and "." are dropped and ".." removes the part before it: "a//./b/../c" gives
    // "a/c", while "a/../../b" finds nothing left to remove and is refused. Only the text is
    // examined, not links on disk.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write() may take only part of the data, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the reason for the caller to
// log.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path, bool followLinks) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A failed read drops what was gathered so far: the caller gets the whole file or nothing.
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() {
    std::string exeFolder = executableFolder();
    assetRoot_ = exeFolder.empty() ? "assets" : exeFolder + "/assets";
}

void FileUtils::setAssetRoot(const std::string& root) {
    assetRoot_ = root;
    while (assetRoot_.size() > 1 && assetRoot_.back() == '/') assetRoot_.pop_back();
    clearCache();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    // A name resolved earlier may now belong to a file in another folder. The mutex covers the
    // cache alone, so the paths must not change while another thread resolves names.
    clearCache();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    clearCache();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return isPlainFile(name) ? name : "";
    {
        // A cached hit is returned without asking the disk again, so a file deleted since then
        // still resolves until clearCache().
        std::lock_guard lock(cacheMutex_);
        if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    }
    std::string found;
    auto tryIn = [&](const std::string& folder) {
        std::string candidate;
        if (isAbsolute(folder)) {
            // Under an absolute folder the name is folded by itself and cannot climb out of that
            // folder.
            auto inside = normalisedRelative(name);
            if (!inside) return false;
            candidate = joined(folder, *inside);
        } else {
            // Here folder and name are folded together: with the search path "stage7",
            // "../ui/a.png" becomes "ui/a.png". A name may leave its search folder this way, but
            // not the asset root.
            auto inside = normalisedRelative(joined(folder, name));
            if (!inside) return false;
            candidate = joined(assetRoot_, *inside);
        }
        if (!isPlainFile(candidate)) return false;
        found = std::move(candidate);
        return true;
    };
    bool hit = false;
    for (const std::string& folder : searchPaths_) {
        if ((hit = tryIn(folder))) break;
    }
    if (!hit) hit = tryIn("");
    if (!hit) {
        if (!normalisedRelative(name)) log(LogLevel::warning, "files", "refused a name outside the assets: " + name);
        return "";
    }
    // The search ran without the lock, so two threads may resolve one name at once; emplace keeps
    // the first answer.
    std::lock_guard lock(cacheMutex_);
    cache_.emplace(name, found);
    return found;
}

std::vector<std::string> FileUtils::listFolder(const std::string& folder, const std::string& suffix) const {
    std::vector<std::string> names;
    auto inside = normalisedRelative(folder);
    if (!inside) return names;
    std::vector<std::string> candidates;
    for (const std::string& path : searchPaths_)
        candidates.push_back(isAbsolute(path) ? joined(path, *inside) : joined(assetRoot_, joined(path, *inside)));
    candidates.push_back(joined(assetRoot_, *inside));
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& dir : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            std::string file = entry.path().filename().string();
            if (entry.is_regular_file(ec) && file.size() >= suffix.size() &&
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(prefix + file);
        }
        // The first folder that exists ends the search even when no file in it matches; later
        // locations are not merged in.
        break;
    }
    // The directory iterator gives no fixed order. The sort compares bytes, so "back10.png" comes
    // before "back2.png".
    std::sort(names.begin(), names.end());
    return names;
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

// writablePath_ ends with '/', so the prefix tests take "/data/save/x" but not "/data/save2/x".
std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    // A saved file whose new contents wait for the saved values' commit reads
    // as those contents already.
    if (!writablePath_.empty() && name.rfind(writablePath_, 0) == 0) {
        if (auto queued = KeyValueStore::shared().queuedFile(name)) return queued;
    }
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    // A saved file is the save folder's own: a link in its place is not followed.
    const bool saved = !writablePath_.empty() && path.rfind(writablePath_, 0) == 0;
    return readFileBytes(path, !saved);
}

// An empty dir puts the default user data folder back in use.
void FileUtils::setWritablePath(const std::string& dir) {
    // Held as an absolute path, so that a name joined to it means one file
    // whatever the working folder is later.
    writablePath_ = absoluteFolder(dir);
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

// Checks the folder on each call and creates it if needed, so one deleted while the game runs is
// made again. If that fails the path is still returned, and the reason is logged once per process.
std::string FileUtils::getWritablePath() const {
    std::string folder = writablePath_.empty() ? absoluteFolder(userDataFolder()) : writablePath_;
    if (folder.empty()) {
        static bool told = false;
        if (!std::exchange(told, true)) logError("there is no folder for saved files: no data or home folder is set");
        return "";
    }
    if (folder.back() == '/' && folder.size() > 1) folder.pop_back();
    if (!makeFolders(folder)) {
        static bool told = false;
        if (!std::exchange(told, true)) logError("cannot create the folder for saved files: " + folder);
    }
    return folder == "/" ? folder : folder + "/";
}

// A relative name goes under the writable folder. Any subfolder in the name must exist already,
// since only the writable folder itself is created here.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    std::string target = fullPath;
    if (!isAbsolute(fullPath)) {
        std::string folder = getWritablePath();
        if (folder.empty()) return false;
        target = folder + fullPath;
    }
    std::string folder = folderOf(target);
    std::string base = target.substr(target.rfind('/') + 1);
    // The temporary file sits beside the target because rename() works only within one file
    // system. "/data/save.plist" is first written as "/data/.save.plist." plus six characters that
    // mkostemp picks.
    std::string temp = joined(folder, "." + base + ".XXXXXX");
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        log(LogLevel::warning, "files", "cannot write " + target + ": " + std::strerror(errno));
        return false;
    }
    temp = pattern.data();
    // mkostemp gives access to the owner alone, hence the fchmod. The fsync must come before the
    // rename, or a power cut could leave the target's name on incomplete data.
    bool ok = writeAll(fd, data) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // The close() and unlink() below may change errno, so the reason is kept for the log.
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log(LogLevel::warning, "files", "cannot write " + target + ": " + std::strerror(savedErrno));
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open or sync the folder does not change the
    // result.
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<PlistDict> FileUtils::getDictFromFile(const std::string& name) const {
    auto text = getStringFromFile(name);
    if (!text) return std::nullopt;
    return parsePlistDict(*text);
}

bool FileUtils::writeDictToFile(const PlistDict& dict, const std::string& fullPath) const {
    return writeStringToFile(writePlistDict(dict), fullPath);
}

bool FileUtils::writeDictWithFrame(const PlistDict& dict, const std::string& fullPath) const {
    return KeyValueStore::shared().writeFileWithFrame(fullPath, writePlistDict(dict));
}

void FileUtils::clearCache() {
    std::lock_guard lock(cacheMutex_);
    cache_.clear();
}

}  // namespace eng
