// The small medal shown beside an item in the item lists, chosen from the
// item's rarity: rainbow, gold, silver, copper or plain.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class RarityIcon : public eng::Node {
public:
    static eng::Ptr<RarityIcon> create(int rarity);
    bool init(int rarity);
    // The medal's sprite-frame name for a rarity.
    static std::string getIconFileName(int rarity);
};
