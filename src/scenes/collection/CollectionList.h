// What the item, droplet and rare-character lists share: the background, the
// heading button back to the hub, the tab bar, the header, the scroll list
// that holds the grid of cells, the rule for a cell's tap and the list-detail
// tutorial page of the first visit. Each list adds its own cells and windows.
#pragma once

#include <string>
#include <vector>

#include "app/scene/BaseScene.h"
#include "engine/render/Sprite.h"
#include "ui/ScrollViewLayer.h"
#include "ui/TapSprite.h"

class CollectionList : public BaseScene {
public:
    struct Look {
        std::string plist, texture;
        std::string headingUp, headingDown;
    };

    void back() override {}

    eng::Node* getListContainer() const { return container.get(); }
    const std::vector<eng::Ptr<eng::Sprite>>& getCells() const { return cells; }
    ScrollViewLayer* getScrollList() const { return scrollList.get(); }
    TapSprite* getHeading() const { return heading.get(); }

    // A cell's tap counts only when the list is not being dragged and the
    // touch began inside the visible list: a cell scrolled out of sight must
    // not answer for the heading or the buttons drawn in its place.
    bool cellTapCounts() const;

protected:
    bool initList(const Look& look);
    virtual void buildCells() = 0;
    // Nodes of the list's own between the scroll list and the tab bar.
    virtual void addControls() {}
    void removeCells();

    eng::Ptr<eng::Node> container;
    std::vector<eng::Ptr<eng::Sprite>> cells;
    eng::Ptr<ScrollViewLayer> scrollList;
    eng::Ptr<TapSprite> heading;
};
