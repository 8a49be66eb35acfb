/*
 * Wraps one medal sprite, picked by rarity thresholds, in a node of the same size.
 */
#include "ui/RarityIcon.h"

#include "engine/render/Sprite.h"

eng::Ptr<RarityIcon> RarityIcon::create(int rarity) {
    return eng::createWith<RarityIcon>([&](RarityIcon& icon) { return icon.init(rarity); });
}

bool RarityIcon::init(int rarity) {
    auto medal = eng::Sprite::createWithSpriteFrameName(getIconFileName(rarity));
    const eng::Size size = medal->getContentSize();
    // The node takes the medal's size so that a parent can lay it out like the picture itself.
    setContentSize(size);
    medal->setPosition(size.width / 2, size.height / 2);
    addChild(medal);
    return true;
}

std::string RarityIcon::getIconFileName(int rarity) {
    // The tests run from the highest bound down, so the first match wins: 16 misses 17 and gets
    // silver, while 6 or a negative rarity falls through to plain.
    if (rarity >= 20) return "icon_rare_rainbow.png";
    if (rarity >= 17) return "icon_rare_gold.png";
    if (rarity >= 12) return "icon_rare_silver.png";
    if (rarity >= 7) return "icon_rare_copper.png";
    return "icon_rare_non.png";
}
