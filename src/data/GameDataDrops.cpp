// The per-stage drop lists: what was collected on each stage, saved as one
// property-list file per stage in the writable folder.
#include <climits>

#include "data/GameData.h"
#include "data/StageData.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
std::optional<int> intEntry(const eng::PlistDict& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    std::optional<long long> v = it->second.asInt();
    if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
    return static_cast<int>(*v);
}
}  // namespace

std::string GameData::dropFileName(int stageIndex) { return "stage_" + std::to_string(stageIndex) + ".plist"; }

DropList GameData::getChallengeCollectDrop(int stageIndex) {
    if (!inStageTable(stageIndex)) return {};
    const std::string path = eng::FileUtils::instance().getWritablePath() + dropFileName(stageIndex);
    eng::PlistDict root = eng::FileUtils::instance().getDictFromFile(path).value_or(eng::PlistDict{});

    // Entries are read by position, "0" to n − 1, so the list comes back in
    // the order it was written. The game writes only whole entries; anything
    // else in the file is skipped.
    DropList drops;
    size_t skipped = 0;
    for (size_t k = 0; k < root.size(); ++k) {
        auto it = root.find(std::to_string(k));
        const eng::PlistDict* entry = it == root.end() ? nullptr : it->second.asDict();
        std::optional<int> kind = entry ? intEntry(*entry, "kind") : std::nullopt;
        std::optional<int> num = entry ? intEntry(*entry, "num") : std::nullopt;
        if (!kind || !num) {
            ++skipped;
            continue;
        }
        drops.push_back(std::make_shared<Drop>(Drop{*kind, *num}));
    }
    if (skipped > 0) {
        eng::logError(dropFileName(stageIndex) + ": skipped " + std::to_string(skipped) + " incomplete entries");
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
    // The write goes through a temporary file, so a failure leaves the old
    // list on disk; the game goes on with the new list in memory.
    const std::string path = eng::FileUtils::instance().getWritablePath() + dropFileName(stageIndex);
    if (!eng::FileUtils::instance().writeDictToFile(root, path)) {
        eng::logError(dropFileName(stageIndex) + ": could not be written; the previous list stays on disk");
    }
    collectDrops[stageIndex] = std::move(drops);
}
