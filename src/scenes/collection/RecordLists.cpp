/*
 * Fills the shared list screen with two kinds of records, one cell for each record in the order
 * its table returns them. Both lists look up the collected state while building, paint an
 * uncollected picture black and pass that same state to the detail window on a tap. They part in
 * the cell, where a met character is animated, and in the window, where the droplet's picture and
 * name are placed by hand.
 */
#include "scenes/collection/RecordLists.h"

#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "scenes/ItemGrid.h"
#include "scenes/SceneKit.h"
#include "ui/CollectionPopup.h"

namespace {
// Shrinks the pictures in the cells only; the droplet's detail window shows its picture at full
// scale.
constexpr float kPictureScale = 0.5f;
// Rare characters stand a little above the cell's centre.
constexpr eng::Vec2 kRareLift{0, 10};
// The character's explanation gets its own place and font size, which the item window leaves to
// the defaults of setExp.
constexpr eng::Vec2 kRareExpAt{100, 470};
constexpr int kRareExpFont = 22;
}  // namespace

eng::Ptr<eng::Scene> DropScene::createScene() { return scenekit::sceneOf<DropScene>(); }

bool DropScene::init() {
    return initList({"tex_drops_of_trees.plist", "tex_drops_of_trees.png", "heading_btn_droplet_up.png",
                     "heading_btn_droplet_down.png"});
}

// Reads the collected state once per cell. The colour and the tap callback share that value, so a
// cell and its window agree for as long as the grid stands.
void DropScene::createList() {
    const std::vector<DropOfTrees*> drops = DropOfTreesData::getAllItem();
    ItemGrid grid(static_cast<int>(drops.size()));
    for (int i = 0; i < grid.count(); ++i) {
        const DropOfTrees* drop = drops[static_cast<size_t>(i)];
        auto cell = grid.addCell(*container, i);
        cells.push_back(cell);
        auto picture = grid.addPicture(*cell, drop->FileName, kPictureScale, {0, 0});
        const bool collected = GameData::getInstance()->isDropOfTreesGet(drop->Kind);
        if (!collected) picture->setColor(eng::colors::black);
        picture->setEndedCallback([this, drop, collected](eng::Node*) {
            if (cellTapCounts()) createDitailPopup(drop, collected);
        });
    }
    grid.sizeContainer(*container);
}

// Uses the ByParam setters to place the picture and the name, and sets no number, explanation or
// stage name. In a window of 600 by 800 with no lift, the picture stands at (300, 400) and the
// name at (300, 600).
void DropScene::createDitailPopup(const DropOfTrees* drop, bool collected) {
    if (!drop) return;
    auto popup = CollectionPopup::create(CollectionPopup::COLLECTION_KIND_DROP_OF_TREES, collected);
    // The places are in the window picture's own points, lifted by where the
    // detail window itself stands (nowhere but its parent's origin here); the
    // picture's place on the screen must not lift them again, or the droplet
    // and its name would float above the window.
    const eng::Size window = popup->getWindowSize();
    // Read before the popup gets a parent; the value is the popup's own position, not a place on
    // the screen.
    const float lift = popup->getPositionY();
    popup->setImageByParam(drop->FileName, 1.0f, {window.width * 0.5f, lift + window.height * 0.5f});
    popup->setNameByParam(drop->dropName, 0.65f, {window.width * 0.5f, lift + window.height * 0.75f});
    addChild(popup);
}

eng::Ptr<eng::Scene> RareCharaScene::createScene() { return scenekit::sceneOf<RareCharaScene>(); }

bool RareCharaScene::init() {
    return initList(
        {"tex_rarechara.plist", "tex_rarechara.png", "heading_btn_rare_up.png", "heading_btn_rare_down.png"});
}

void RareCharaScene::createList() {
    const std::vector<RareChara*> charas = RareCharaData::getAllItem();
    ItemGrid grid(static_cast<int>(charas.size()));
    for (int i = 0; i < grid.count(); ++i) {
        const RareChara* chara = charas[static_cast<size_t>(i)];
        auto cell = grid.addCell(*container, i);
        cells.push_back(cell);
        auto picture = grid.addPicture(*cell, chara->anmFileName0, kPictureScale, kRareLift, true);
        const bool collected = GameData::getInstance()->isRareCharaGet(chara->Kind);
        // A character not yet met keeps its first frame, still and black, and does not give away
        // its movement.
        if (collected)
            picture->runAction(scenekit::flipBook(chara->anmFileName0, chara->anmFileName1, kFrameTime));
        else
            picture->setColor(eng::colors::black);
        picture->setEndedCallback([this, chara, collected](eng::Node*) {
            if (cellTapCounts()) createDitailPopup(chara, collected);
        });
    }
    grid.sizeContainer(*container);
}

// Kind serves as an index into the stage table, so it is checked against both ends before the
// lookup. With 12 stages, kinds 0 to 11 get a stage name, while -1 and 12 open the window without
// one.
void RareCharaScene::createDitailPopup(const RareChara* chara, bool collected) {
    if (!chara) return;
    auto popup = CollectionPopup::create(CollectionPopup::COLLECTION_KIND_RARE_CHARA, collected);
    popup->setAnimationGraphic(chara->anmFileName0, chara->anmFileName1);
    popup->setName(chara->charaName);
    popup->setExp(chara->charaExplanation, kRareExpFont, kRareExpAt);
    // A character's kind names the stage it lives on; one from no stage names none.
    if (chara->Kind >= 0 && chara->Kind < StageData::getSize())
        popup->setStageName(StageData::get(chara->Kind)->treeName);
    addChild(popup);
}
