// The grid of the collection lists and of the stage detail's item list: cells
// of "collection_window.png" in three columns a little closer than their
// width, the first row at the top of a container one row taller than the
// whole rows need, each cell with its picture button and, for items, the
// rarity medal.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "ui/TapSprite.h"

class ItemGrid {
public:
    static constexpr const char* kCell = "collection_window.png";
    static constexpr double kColumnPitch = 0.9;  // of a cell's width, taken in double precision

    explicit ItemGrid(int count);

    int count() const { return n; }
    eng::Size cellSize() const { return cell; }
    // The centre of cell i in the container.
    eng::Vec2 cellPosition(int i) const;
    // 640 wide, one row more than the whole rows of the cells; 0 high when a
    // cell has no size.
    eng::Size containerSize() const;

    eng::Ptr<eng::Sprite> addCell(eng::Node& container, int i) const;
    // The picture button from a sprite frame, at the cell's centre plus the
    // offset, cut to whole points when asked.
    eng::Ptr<TapSprite> addPicture(eng::Sprite& cellSprite, const std::string& frame, float scale, eng::Vec2 offset,
                                   bool wholePoints = false) const;
    void addMedal(eng::Sprite& cellSprite, int rarity) const;
    void sizeContainer(eng::Node& container) const;

private:
    int n;
    eng::Size cell;
    float pitch;
};
