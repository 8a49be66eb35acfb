/*
 * Presents a single stage before it is played and lists its items. init(int) loads the sheets
 * through the plain init, builds the nodes from the stage's table entry, and has createList fill
 * the container that the scroll list then takes over. Which items are owned is read from the saved
 * data while building, and the list is not refreshed afterwards. Taps on the list end in openItem,
 * and the two buttons lead to the challenge or back to the selection.
 */
#include "scenes/stage/DetailScene.h"

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "engine/actions/Actions.h"
#include "engine/text/Label.h"
#include "scenes/ItemGrid.h"
#include "scenes/SceneKit.h"
#include "ui/CollectionPopup.h"
#include "ui/HeaderCommon.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr int kPopupZ = 20;
constexpr float kTreeFrameTime = 0.7f;
}  // namespace

eng::Ptr<eng::Scene> DetailScene::createScene(int stageIndex) { return scenekit::sceneOf<DetailScene>(stageIndex); }

bool DetailScene::init() {
    if (!BaseScene::initBack("back_select.png")) return false;
    loadCommonSheet();
    scenekit::loadSheet("tex_item.plist", "tex_item.png");
    scenekit::loadSheet("tex_collection.plist", "tex_collection.png");
    // The tree's two frames, and the challenge and return buttons.
    scenekit::loadSheet("tex_sd_tree.plist", "tex_sd_tree.png");
    scenekit::loadSheet("tex_select_detail.plist", "tex_select_detail.png");
    return true;
}

// The plain init must succeed first, since the sprites below are made from frames of the sheets it
// loads. The index counts from zero and must name an existing stage: its entry supplies the name,
// the tree and the text.
bool DetailScene::init(int index) {
    if (!init()) return false;
    stageIndex = index;
    PlayData::getInstance()->setPrevScene(SCENE_DETAIL);
    const StageState* stage = StageData::get(index);

    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);

    auto name = eng::Label::createWithBitmapFont("rounded_m.fnt", stage->treeName);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(ViewPoint::center(0, 330));
    name->setScale(0.6f);

    auto tree = eng::Sprite::createWithSpriteFrameName(stage->treeFileName_a);
    tree->runAction(scenekit::flipBook(stage->treeFileName_a, stage->treeFileName_b, kTreeFrameTime));
    tree->setScale(0.7f);
    tree->setPosition(ViewPoint::center(-160, 190));

    auto text = eng::Label::createWithSystemFont(stage->treeExplanation, "", 26, {320, 0}, eng::TextHAlignment::left,
                                                 eng::TextVAlignment::top);
    text->setTextColor({0, 0, 0, 255});
    text->setAnchorPoint({0, 1});
    text->setPosition(ViewPoint::center(-20, 300));

    int found = 0, total = 0;
    // Items are looked up by stage numbers counted from one, hence index + 1: the stage at index 0
    // lists the items of number 1. With 5 of 12 found the label ends in 5 / 12.
    for (const Item* item : ItemData::getItemsByStageNumber(index + 1)) {
        ++total;
        if (GameData::getInstance()->isItemGet(item->itemNumber)) ++found;
    }
    auto count = eng::Label::createWithBitmapFont(
        "rounded_m.fnt", "獲得アイテム\u3000" + std::to_string(found) + " / " + std::to_string(total));
    count->setAnchorPoint({0.5f, 0.5f});
    count->setScale(0.45f);
    count->setPosition(ViewPoint::center(0, -10));

    container = eng::Node::create();
    // The cells decide the container's size, so they are made before the scroll list receives it.
    createList(index);

    scrollList = ScrollViewLayer::create({640, kListHeight}, "ui_scroll_bar.png");
    scrollList->setPosition(ViewPoint::bottom(0, 540));
    scrollList->setAnchorPoint({0.5f, 1});
    scrollList->setContainer(container);
    scrollList->setBounce(false);
    scrollList->setScrollBar("ui_scroll_bar_middle.png", "ui_scroll_bar.png", {290, 0});

    challengeButton = TapSprite::createWithSpriteFrameName("btn_challenge_up.png", "btn_challenge_down.png");
    const eng::Size button = challengeButton->getContentSize();
    challengeButton->setPosition(ViewPoint::bottom(0.05f * button.width, 0.7f * button.height));
    // The index is captured by value and the scene not at all, so this callback does not depend on
    // the scene's members.
    challengeButton->setEndedCallback([index](eng::Node*) {
        playEffect("vo_go_to_challenge.mp3");
        scenekit::purgeCaches();
        openChallenge(index);
    });

    returnButton = TapSprite::createWithSpriteFrameName("heading_btn_detail_up.png", "heading_btn_detail_down.png");
    scenekit::slideInHeading(*returnButton);
    returnButton->setEndedCallback([this](eng::Node*) {
        // While the list is being scrolled the tap is dropped; returning before the sound keeps
        // the button silent too.
        if (scrollList->isMakeScroll()) return;
        playEffect("button.mp3");
        openSelect();
    });

    addChild(count);
    addChild(name);
    addChild(challengeButton);
    addChild(tree);
    addChild(text);
    addChild(scrollList);
    addChild(header);
    addChild(returnButton);
    guideFirstDetailFromjudge(challengeButton.get());
    return true;
}

void DetailScene::createList(int index) {
    const std::vector<Item*> items = ItemData::getItemsByStageNumber(index + 1);
    ItemGrid grid(static_cast<int>(items.size()));
    for (int i = 0; i < grid.count(); ++i) {
        const Item* item = items[static_cast<size_t>(i)];
        // Ownership is looked up once per cell and copied into the tap callback. The callback
        // keeps the pointer to the item as well, so the item table's entry has to outlive this
        // scene; the local vector need not.
        const bool owned = GameData::getInstance()->isItemGet(item->itemNumber);
        auto cell = grid.addCell(*container, i);
        cells.push_back(cell);
        auto picture = grid.addPicture(*cell, item->fileName, 1, {0, 0});
        if (!owned) picture->setColor(eng::colors::black);
        picture->setEndedCallback([this, item, owned](eng::Node*) { openItem(*item, owned); });
        grid.addMedal(*cell, item->itemRarity);
    }
    container->setAnchorPoint({0.5f, 1});
    grid.sizeContainer(*container);
}

void DetailScene::openItem(const Item& item, bool owned) {
    // A tap that began outside the visible list is what is drawn there, not a cell.
    if (!owned || scrollList->isMakeScroll() || scrollList->getTag() == 0) return;
    auto popup = CollectionPopup::create(CollectionPopup::COLLECTION_KIND_ITEM, true);
    popup->setImage(item.fileName);
    // Read at the time of the tap, unlike the ownership flag.
    popup->setNumber(GameData::getInstance()->getItemNum(item.itemNumber));
    popup->setName(item.itemName);
    popup->setExp(item.itemExplanation);
    // An item for which no stage is found leaves the window's stage name unset.
    if (const StageState* stage = StageData::getStageStateByItemID(item.itemNumber))
        popup->setStageName(stage->treeName);
    addChild(popup, kPopupZ);
}

void DetailScene::guideFirstDetailFromjudge(eng::Node* target) {
    scenekit::guideOnTarget(*this, target, PROGRESS_DETAIL);
}
