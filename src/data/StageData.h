// The ten stages as the stage table gives them: the tree's pictures, name and
// text, the items that can drop there, the battle and rare-character rules
// and the number of the tree's speech bubbles. Stages are reached by their
// 0-based position or by their 1-based number.
#pragma once

#include <string>
#include <vector>

struct StageState {
    int stageNumber = 0;
    std::string treeFileName_a;
    std::string treeFileName_b;
    std::string treeFileName_a_off;
    std::string treeFileName_b_off;
    std::string treeName;
    std::string treeExplanation;
    std::vector<int> appearItems;
    int Durable = 0;
    int Size = 0;
    int Hard = 0;
    int RareArrivalRate = 0;
    int RareFallRate = 0;
    int RareMaxEncount = 0;
    int ClearBonus = 0;
    float GaugeSpeedRate = 0;
    float GaugeMaxBorder = 0;  // already scaled: 0.01 to 3.0
    float RestartPenaltyRate = 0;
    int readyMessageCount = 0;
    int clearMessageCount = 0;
    int clearFailMessageCount = 0;
};

class StageData {
public:
    static constexpr const char* kFile = "stageData.json";
    static constexpr const char* kTag = "stage_data";

    static StageData* getInstance();
    // Reads the table again from its file.
    void init();

    // A position outside the table gives a blank stage (no items, a tree of
    // life 1 and no rare character), so a bad saved index cannot crash.
    static StageState* get(int index);
    // The stage with that number; else the second stage (the first when the
    // table holds one, the blank stage when it holds none).
    static StageState* getByStageNumber(int number);
    static int getSize();
    static std::vector<StageState*> getAllStage();
    // The first stage in table order that lists the item; null when none does.
    static StageState* getStageStateByItemID(int itemNumber);

    virtual ~StageData() = default;
    virtual bool getRareDebugFlg() { return rareDebugFlg; }
    virtual void setRareDebugFlg(bool v) { rareDebugFlg = v; }
    virtual bool getTrashFlg() { return trashFlg; }
    virtual void setTrashFlg(bool v) { trashFlg = v; }

private:
    StageData() = default;

    std::vector<StageState> stages;
    bool rareDebugFlg = false;
    bool trashFlg = false;
};
