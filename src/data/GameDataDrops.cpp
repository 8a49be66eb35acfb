// The per-stage drop lists: what was collected on each stage, saved as one
// property-list file per stage in the writable folder.
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "data/GameData.h"
#include "data/StageData.h"
#include "data/ValueRange.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::optional<long long> intEntry(const eng::PlistDict& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    return it->second.asInt();
}

// A file's bytes, never through a link: a saved file is the save folder's own.
std::optional<std::string> bytesOf(const std::string& path) { return eng::readFileBytes(path, false); }

bool isThere(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// A drop file that does not read back whole is copied aside before the next
// save writes over it, so that what it held is not lost; the copy is named in
// the log. A file read again is not copied twice. One that cannot be read at
// all (another owner's, or a link, which is never followed) is moved aside
// whole instead.
void keepDamagedCopy(int stageIndex, const std::string& path, const std::string& why) {
    const std::string name = GameData::dropFileName(stageIndex);
    const std::optional<std::string> bytes = bytesOf(path);
    std::string copy = path + ".damaged";
    for (int n = 2; isThere(copy) && n < 1000; ++n) {
        if (bytes && bytesOf(copy) == bytes) {
            eng::logError(name + ": " + why + "; the file as it was is kept as " +
                          std::filesystem::path(copy).filename().string());
            return;
        }
        copy = path + ".damaged-" + std::to_string(n);
    }
    const bool kept =
        bytes ? eng::FileUtils::instance().writeStringToFile(*bytes, copy) : ::rename(path.c_str(), copy.c_str()) == 0;
    if (!kept) {
        eng::logError(name + ": " + why + "; it could not be " + (bytes ? "copied" : "moved") + " aside");
    } else {
        eng::logError(name + ": " + why + "; the file as it was is kept as " +
                      std::filesystem::path(copy).filename().string());
    }
}
}  // namespace

std::string GameData::dropFileName(int stageIndex) { return "stage_" + std::to_string(stageIndex) + ".plist"; }

DropList GameData::getChallengeCollectDrop(int stageIndex) {
    if (!inStageTable(stageIndex)) return {};
    const std::string path = eng::FileUtils::instance().getWritablePath() + dropFileName(stageIndex);
    std::optional<eng::PlistDict> read = eng::FileUtils::instance().getDictFromFile(path);
    if (!read && eng::FileUtils::instance().isFileExist(path)) {
        keepDamagedCopy(stageIndex, path, "could not be read; the stage's list starts empty");
    }
    eng::PlistDict root = read.value_or(eng::PlistDict{});

    // Entries are read by position, "0" to n − 1, so the list comes back in
    // the order it was written. The game writes only whole entries; anything
    // else in the file is skipped. An item that the item table does not know
    // is kept, so that a damaged table never costs the list. A count is held
    // to 0..INT_MAX.
    DropList drops;
    size_t skipped = 0;
    for (size_t k = 0; k < root.size(); ++k) {
        auto it = root.find(std::to_string(k));
        const eng::PlistDict* entry = it == root.end() ? nullptr : it->second.asDict();
        std::optional<long long> kind = entry ? intEntry(*entry, "kind") : std::nullopt;
        std::optional<long long> num = entry ? intEntry(*entry, "num") : std::nullopt;
        if (!kind || !num || *kind < INT_MIN || *kind > INT_MAX) {
            ++skipped;
            continue;
        }
        const std::string what = dropFileName(stageIndex) + ", entry " + std::to_string(k) + ", \"num\"";
        drops.push_back(
            std::make_shared<Drop>(Drop{static_cast<int>(*kind), valueRange::held(what, *num, 0, INT_MAX)}));
    }
    if (skipped > 0) {
        keepDamagedCopy(stageIndex, path, "skipped " + std::to_string(skipped) + " incomplete entries");
    }
    collectDrops[stageIndex] = drops;
    return drops;
}

void GameData::setChallangeCollectKind(int stageIndex, DropList drops) {
    if (!inStageTable(stageIndex)) return;
    eng::PlistDict root;
    for (size_t k = 0; k < drops.size(); ++k) {
        const Drop d = drops[k] ? *drops[k] : Drop{};
        root[std::to_string(k)] = eng::PlistDict{{"kind", d.kind}, {"num", d.num}};
    }
    // The file is written with the frame's saved values (the counts and marks
    // of the same result), so that after a crash the two always agree; a
    // write that fails is tried again with later saves.
    const std::string path = eng::FileUtils::instance().getWritablePath() + dropFileName(stageIndex);
    if (!eng::FileUtils::instance().writeDictWithFrame(root, path)) {
        eng::logError(dropFileName(stageIndex) + ": could not be written; the previous list stays on disk");
    }
    collectDrops[stageIndex] = std::move(drops);
}
