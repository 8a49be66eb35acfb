// The rare characters that can fall from the trees, as the character table
// gives them: kind, name, the two frames of their animation and their text.
#pragma once

#include <string>
#include <vector>

struct RareChara {
    int Kind = 0;
    std::string charaName;
    std::string anmFileName0;
    std::string anmFileName1;
    std::string charaExplanation;
};

class RareCharaData {
public:
    static constexpr const char* kFile = "charaData.json";
    static constexpr const char* kTag = "chara_data";

    static RareCharaData* getInstance();
    void init();

    // A position outside the table gives a blank character.
    static RareChara* get(int index);
    static int getSize();
    static std::vector<RareChara*> getAllItem();

private:
    RareCharaData() = default;

    std::vector<RareChara> charas;
};
