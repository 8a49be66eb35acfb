#include "data/StageData.h"

#include <algorithm>
#include <memory>

#include "data/TableFile.h"

namespace {
StageState& blankStage() {
    static StageState blank;
    // Rebuilt on every use so that no caller's write to it sticks.
    blank = StageState{};
    blank.Durable = 1;
    blank.Size = 1;
    blank.Hard = 1;
    blank.RareArrivalRate = 1;
    blank.RareFallRate = 1;
    blank.RareMaxEncount = 0;
    blank.GaugeSpeedRate = 1;
    blank.GaugeMaxBorder = 1;
    return blank;
}

float scaledGaugeBorder(float v) {
    if (v < 1.0f) {
        v = 1.0f;
    } else if (v > 300.0f) {
        v = 300.0f;
    }
    return v * 0.01f;
}

StageState readStage(RecordReader& r) {
    StageState s;
    s.stageNumber = r.readInt("stageNumber");
    s.treeFileName_a = r.readString("treeFileName_a");
    s.treeFileName_b = r.readString("treeFileName_b");
    s.treeFileName_a_off = r.readString("treeFileName_a_off");
    s.treeFileName_b_off = r.readString("treeFileName_b_off");
    s.treeName = r.readString("treeName");
    s.treeExplanation = r.readString("treeExplanation");
    s.appearItems = r.readIntList("appearItems", "appearItemID");
    s.Durable = r.readInt("regulations", "Durable");
    s.Size = r.readInt("regulations", "Size");
    s.Hard = r.readInt("regulations", "Hard");
    s.RareArrivalRate = r.readInt("regulations", "RareArrivalRate");
    s.RareFallRate = r.readInt("regulations", "RareFallRate");
    s.RareMaxEncount = r.readInt("regulations", "RareMaxEncount");
    s.ClearBonus = r.readInt("regulations", "ClearBonus");
    s.GaugeSpeedRate = r.readFloat("regulations", "GaugeSpeedRate");
    s.GaugeMaxBorder = scaledGaugeBorder(r.readFloat("regulations", "GaugeMaxBorder"));
    s.RestartPenaltyRate = r.readFloat("regulations", "RestartPenaltyRate");
    s.readyMessageCount = r.readInt("messageCounts", "readyMessageCount");
    s.clearMessageCount = r.readInt("messageCounts", "clearMessageCount");
    s.clearFailMessageCount = r.readInt("messageCounts", "clearFailMessageCount");
    return s;
}
}  // namespace

StageData* StageData::getInstance() {
    static StageData* instance = nullptr;
    if (!instance) {
        instance = new StageData();
        instance->init();
    }
    return instance;
}

void StageData::init() {
    stages.clear();
    TableFile file(kFile, kTag);
    stages = file.readAll<StageState>(readStage);
    rareDebugFlg = false;
    trashFlg = false;
}

StageState* StageData::get(int index) {
    auto& stages = getInstance()->stages;
    if (index < 0 || index >= static_cast<int>(stages.size())) return &blankStage();
    return &stages[static_cast<size_t>(index)];
}

StageState* StageData::getByStageNumber(int number) {
    auto& stages = getInstance()->stages;
    for (auto& s : stages) {
        if (s.stageNumber == number) return &s;
    }
    if (stages.size() >= 2) return &stages[1];
    if (stages.size() == 1) return &stages[0];
    return &blankStage();
}

int StageData::getSize() { return static_cast<int>(getInstance()->stages.size()); }

std::vector<StageState*> StageData::getAllStage() {
    std::vector<StageState*> out;
    for (auto& s : getInstance()->stages) out.push_back(&s);
    return out;
}

StageState* StageData::getStageStateByItemID(int itemNumber) {
    for (auto& s : getInstance()->stages) {
        if (std::ranges::find(s.appearItems, itemNumber) != s.appearItems.end()) return &s;
    }
    return nullptr;
}
