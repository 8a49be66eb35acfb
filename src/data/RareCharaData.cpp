/*
 * Loads the character table on first use and serves it by position. The static accessors go
 * through getInstance(), so whichever runs first triggers the load, and a table that cannot be
 * read leaves the list empty.
 */
#include "data/RareCharaData.h"

#include "data/TableFile.h"

namespace {
RareChara readChara(RecordReader& r) {
    RareChara c;
    c.Kind = r.readInt("Kind");
    c.charaName = r.readString("charaName");
    c.anmFileName0 = r.readString("anmFileName0");
    c.anmFileName1 = r.readString("anmFileName1");
    c.charaExplanation = r.readString("charaExplanation");
    return c;
}
}  // namespace

RareCharaData* RareCharaData::getInstance() {
    static RareCharaData* instance = nullptr;
    if (!instance) {
        instance = new RareCharaData();
        instance->init();
    }
    return instance;
}

// Calling this again destroys the old records, so pointers into the table from get() or
// getAllItem() stop being valid.
void RareCharaData::init() {
    charas.clear();
    TableFile file(kFile, kTag);
    charas = file.readAll<RareChara>(readChara);
}

RareChara* RareCharaData::get(int index) {
    static RareChara blank;
    auto& charas = getInstance()->charas;
    if (index < 0 || index >= static_cast<int>(charas.size())) {
        // Misses share one object, reset here so that an earlier caller's write is gone.
        blank = RareChara{};
        return &blank;
    }
    return &charas[static_cast<size_t>(index)];
}

int RareCharaData::getSize() { return static_cast<int>(getInstance()->charas.size()); }

std::vector<RareChara*> RareCharaData::getAllItem() {
    std::vector<RareChara*> out;
    for (auto& c : getInstance()->charas) out.push_back(&c);
    return out;
}
