// The droplets that each tree gives up when it is felled, as the droplet
// table gives them: kind, name, picture and text.
#pragma once

#include <string>
#include <vector>

struct DropOfTrees {
    int Kind = 0;
    std::string dropName;
    std::string FileName;
    std::string dropExplanation;
};

class DropOfTreesData {
public:
    static constexpr const char* kFile = "dropOfTreesData.json";
    static constexpr const char* kTag = "drop_data";

    static DropOfTreesData* getInstance();
    void init();

    // A position outside the table gives a blank droplet.
    static DropOfTrees* get(int index);
    static int getSize();
    static std::vector<DropOfTrees*> getAllItem();

private:
    DropOfTreesData() = default;

    std::vector<DropOfTrees> drops;
};
