// One kind of item collected on a stage and how many. A stage's saved list
// shares its records with whoever read it, so a record lives as long as any
// list still holds it.
#pragma once

#include <memory>
#include <vector>

struct Drop {
    int kind = 0;  // item number
    int num = 0;
};

using DropPtr = std::shared_ptr<Drop>;
using DropList = std::vector<DropPtr>;
