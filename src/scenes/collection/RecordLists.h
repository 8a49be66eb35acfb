// The droplet list and the rare-character list: the collection grid of their
// records in table order, with no sorting, counts or medals. A rare character
// already met loops its two frames in its cell.
#pragma once

#include "engine/scene/Scene.h"
#include "scenes/collection/CollectionList.h"

struct DropOfTrees;
struct RareChara;

class DropScene : public CollectionList {
public:
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<DropScene> create() { return eng::create<DropScene>(); }
    bool init() override;
    void createList();
    void createDitailPopup(const DropOfTrees* drop, bool collected);

protected:
    void buildCells() override { createList(); }
};

class RareCharaScene : public CollectionList {
public:
    static constexpr float kFrameTime = 1;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<RareCharaScene> create() { return eng::create<RareCharaScene>(); }
    bool init() override;
    void createList();
    void createDitailPopup(const RareChara* chara, bool collected);

protected:
    void buildCells() override { createList(); }
};
