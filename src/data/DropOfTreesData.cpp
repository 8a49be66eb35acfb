/*
 * Loads the droplet table once, on first use, and keeps it in memory for the rest of the run. The
 * static lookups go through the shared instance and hand out pointers into its list, so those
 * pointers hold only until init fills the list again.
 */
#include "data/DropOfTreesData.h"

#include "data/TableFile.h"

namespace {
DropOfTrees readDrop(RecordReader& r) {
    DropOfTrees c;
    c.Kind = r.readInt("Kind");
    c.dropName = r.readString("dropName");
    c.FileName = r.readString("FileName");
    c.dropExplanation = r.readString("dropExplanation");
    return c;
}
}  // namespace

DropOfTreesData* DropOfTreesData::getInstance() {
    static DropOfTreesData* instance = nullptr;
    if (!instance) {
        instance = new DropOfTreesData();
        instance->init();
    }
    return instance;
}

void DropOfTreesData::init() {
    drops.clear();
    TableFile file(kFile, kTag);
    drops = file.readAll<DropOfTrees>(readDrop);
}

// Never returns null. Bad positions share one static record, wiped on each such call so that
// earlier writes do not linger.
DropOfTrees* DropOfTreesData::get(int index) {
    static DropOfTrees blank;
    auto& drops = getInstance()->drops;
    if (index < 0 || index >= static_cast<int>(drops.size())) {
        blank = DropOfTrees{};
        return &blank;
    }
    return &drops[static_cast<size_t>(index)];
}

int DropOfTreesData::getSize() { return static_cast<int>(getInstance()->drops.size()); }

std::vector<DropOfTrees*> DropOfTreesData::getAllItem() {
    std::vector<DropOfTrees*> out;
    for (auto& c : getInstance()->drops) out.push_back(&c);
    return out;
}
