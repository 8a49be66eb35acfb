#include "data/StageData.h"

#include <algorithm>
#include <cfloat>
#include <climits>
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

// What the game can use of a stage's numbers. The sheep's frames hold each
// image 30 / rate ticks, so a rate above 30 would hold none; below the
// slowest one a charge step would take longer than anyone waits.
constexpr float kSlowestGauge = 0.1f, kFastestGauge = 30;
// The file's full-gauge border is in hundredths of a gauge unit.
constexpr float kLowestBorder = 1, kHighestBorder = 300;
// Each of these is a loop over pictures or items at the start or the end of
// a run.
constexpr int kMostClearBonus = 100;
constexpr int kMostMessages = 20;

StageState readStage(RecordReader& r) {
    StageState s;
    s.stageNumber = r.readInt("stageNumber", 1, INT_MAX);
    s.treeFileName_a = r.readString("treeFileName_a");
    s.treeFileName_b = r.readString("treeFileName_b");
    s.treeFileName_a_off = r.readString("treeFileName_a_off");
    s.treeFileName_b_off = r.readString("treeFileName_b_off");
    s.treeName = r.readString("treeName");
    s.treeExplanation = r.readString("treeExplanation");
    s.appearItems = r.readIntList("appearItems", "appearItemID");
    s.Durable = r.readInt("regulations", "Durable", 1, INT_MAX);
    s.Size = r.readInt("regulations", "Size", 0, INT_MAX);
    s.Hard = r.readInt("regulations", "Hard", 0, INT_MAX);
    s.RareArrivalRate = r.readInt("regulations", "RareArrivalRate", 1, INT_MAX);
    s.RareFallRate = r.readInt("regulations", "RareFallRate", 1, INT_MAX);
    s.RareMaxEncount = r.readInt("regulations", "RareMaxEncount", 0, INT_MAX);
    s.ClearBonus = r.readInt("regulations", "ClearBonus", 0, kMostClearBonus);
    s.GaugeSpeedRate = r.readFloat("regulations", "GaugeSpeedRate", kSlowestGauge, kFastestGauge);
    s.GaugeMaxBorder = r.readFloat("regulations", "GaugeMaxBorder", kLowestBorder, kHighestBorder) * 0.01f;
    s.RestartPenaltyRate = r.readFloat("regulations", "RestartPenaltyRate", 0, FLT_MAX);
    s.readyMessageCount = r.readInt("messageCounts", "readyMessageCount", 0, kMostMessages);
    s.clearMessageCount = r.readInt("messageCounts", "clearMessageCount", 0, kMostMessages);
    s.clearFailMessageCount = r.readInt("messageCounts", "clearFailMessageCount", 0, kMostMessages);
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
