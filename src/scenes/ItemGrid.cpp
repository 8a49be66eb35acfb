/*
 * Measures one cell picture when constructed and derives every position and size from it. The
 * sheet with the cell frame therefore has to be loaded before an ItemGrid is made. addCell returns
 * the cell's sprite, which addPicture and addMedal then take as parent.
 */
#include "scenes/ItemGrid.h"

#include <cmath>

#include "engine/render/SpriteFrameCache.h"
#include "ui/RarityIcon.h"

ItemGrid::ItemGrid(int count) : n(count) {
    if (auto frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(kCell)) {
        auto probe = eng::Sprite::createWithSpriteFrame(frame);
        cell = probe->getContentSize();
    }
    pitch = static_cast<float>(static_cast<double>(cell.width) * kColumnPitch);
}

eng::Vec2 ItemGrid::cellPosition(int i) const {
    // With a cell 200 wide the pitch is 180 and the columns stand at 120, 300 and 480.
    const float left = (640 - 3 * pitch) / 2 + pitch / 2 - 20;
    // Rows count down from the top: with n = 7, cell 0 is 2.5 cell heights up and cell 6 is 0.5.
    // With n = 6 the lowest row stays empty.
    return {left + static_cast<float>(i % 3) * pitch,
            static_cast<float>(n / 3 - i / 3) * cell.height + cell.height / 2};
}

eng::Size ItemGrid::containerSize() const { return {640, cell.height * static_cast<float>(n / 3 + 1)}; }

eng::Ptr<eng::Sprite> ItemGrid::addCell(eng::Node& container, int i) const {
    auto sprite = eng::Sprite::createWithSpriteFrameName(kCell);
    sprite->setPosition(cellPosition(i));
    container.addChild(sprite);
    return sprite;
}

eng::Ptr<TapSprite> ItemGrid::addPicture(eng::Sprite& cellSprite, const std::string& frame, float scale,
                                         eng::Vec2 offset, bool wholePoints) const {
    auto picture = TapSprite::createWithSpriteFrameName(frame);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(scale);
    const eng::Size size = cellSprite.getContentSize();
    eng::Vec2 at{size.width / 2 + offset.x, size.height / 2 + offset.y};
    if (wholePoints) at = {std::trunc(at.x), std::trunc(at.y)};
    picture->setPosition(at);
    cellSprite.addChild(picture);
    return picture;
}

void ItemGrid::addMedal(eng::Sprite& cellSprite, int rarity) const {
    auto medal = RarityIcon::create(rarity);
    const eng::Size size = cellSprite.getContentSize();
    medal->setPosition(size.width * 0.05f, size.height * 0.57f);
    cellSprite.addChild(medal);
}

// The empty case is caught here because containerSize still counts one row when n is 0.
void ItemGrid::sizeContainer(eng::Node& container) const {
    // An empty list has no cell to measure: it is 0 high.
    container.setContentSize(n > 0 ? containerSize() : eng::Size{640, 0});
}
