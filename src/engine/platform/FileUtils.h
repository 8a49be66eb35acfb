// Files: the asset search paths, whole-file reads, the writable folder, and
// atomic writes. Relative names are looked up in the search paths in order,
// then in the asset root itself; absolute names are used as they are. A
// relative name that would climb out of the asset root with ".." is refused.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/PlistValue.h"

namespace eng {

// A whole file's bytes, or nothing when it cannot be opened or read; with
// followLinks false a link in the path's last place is not followed.
std::optional<std::string> readFileBytes(const std::string& path, bool followLinks = true);

class FileUtils {
public:
    static FileUtils& instance();

    // The root that search paths are relative to (by default the "assets"
    // folder beside the executable).
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot_; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a file found through the search paths, or "" when none has it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The files directly inside an asset folder whose names end with the
    // suffix, as names relative to the assets ("stage7/m/back0.png"), sorted;
    // from the first search location that has the folder.
    std::vector<std::string> listFolder(const std::string& folder, const std::string& suffix) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // The folder for saved files, ending with '/'; created on first use.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Writes a whole file through a temporary file and a rename: a failed
    // write leaves the old file as it was. Returns false on failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    std::optional<PlistDict> getDictFromFile(const std::string& name) const;
    bool writeDictToFile(const PlistDict& dict, const std::string& fullPath) const;
    // The same, as part of the frame's saved values (KeyValueStore::writeFileWithFrame).
    bool writeDictWithFrame(const PlistDict& dict, const std::string& fullPath) const;

    // Forgets every resolved name (the cache also empties whenever the root
    // or the search paths change).
    void clearCache();

    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

private:
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    // Name -> full path of names already found; misses are not kept, so a
    // file that appears later is still found.
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

}  // namespace eng
