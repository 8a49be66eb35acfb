/*
 * Builds the screen that a concrete list completes through two hooks: buildCells puts the cells
 * into the container, and addControls adds nodes above the scroll list. The container is filled
 * first and handed to the scroll list afterwards. Cell callbacks ask cellTapCounts at the moment
 * of the tap, and a list that rebuilds its grid calls removeCells before adding new cells.
 */
#include "scenes/collection/CollectionList.h"

#include "data/GameData.h"
#include "scenes/SceneKit.h"
#include "ui/HeaderCommon.h"
#include "ui/Popup.h"
#include "ui/Routes.h"
#include "ui/TabLayer.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr float kListTop = 200;
}  // namespace

bool CollectionList::initList(const Look& look) {
    if (!BaseScene::init()) return false;
    loadCommonSheet();
    scenekit::loadSheet(look.plist, look.texture);
    // The background, the cells, the heading and the sort window's pictures.
    scenekit::loadSheet("tex_collection.plist", "tex_collection.png");

    auto background = eng::Sprite::createWithSpriteFrameName("back_collect.png");
    background->setPosition(ViewPoint::center(0, 0));

    heading = TapSprite::createWithSpriteFrameName(look.headingUp, look.headingDown);
    scenekit::slideInHeading(*heading);
    heading->setEndedCallback([this](eng::Node*) {
        if (scrollList->isMakeScroll()) return;
        openCollect();
    });

    container = eng::Node::create();
    // Runs before scrollList exists, so an override may refer to it inside callbacks but must not
    // use it directly.
    buildCells();

    auto tabs = TabLayer::create();
    tabs->setCurrentView(TAB_PICTUREBOOK);

    const double visible = ViewPoint::getVisibleSize().height;
    const double tab = tabs->getTabSize().height;
    // With a visible height of 960 and a tab bar of 100 this gives 960 - 80 - 200 = 680, so the
    // list ends 0.8 of a bar's height above the bottom edge.
    const auto height = static_cast<float>(visible - 0.8 * tab - kListTop);
    scrollList = ScrollViewLayer::create({640, height}, "ui_scroll_bar.png");
    scrollList->setPosition(ViewPoint::top(0, -kListTop));
    scrollList->setAnchorPoint({0.5f, 1});
    scrollList->setContainer(container);
    scrollList->setBounce(false);
    scrollList->setScrollBar("ui_scroll_bar_long.png", "ui_scroll_bar.png", {290, -20});

    auto header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);

    addChild(background);
    addChild(scrollList);
    addControls();
    addChild(tabs);
    addChild(header);
    addChild(heading);

    GameData* data = GameData::getInstance();
    if (!data->getProgress(PROGRESS_COLLECT_DETAIL)) {
        // One flag serves all the lists: whichever is opened first shows the page, and the others
        // then skip it.
        data->setProgress(PROGRESS_COLLECT_DETAIL, true);
        auto page = Popup::createWhithSprite(eng::Sprite::create("tutorial_13_detail.png"), {0, 0, 0, 127});
        page->show();
        page->setHideByTouchFlg(true);
        page->setPauseByShowFlg(false);
        addChild(page);
    }
    return true;
}

bool CollectionList::cellTapCounts() const { return !scrollList->isMakeScroll() && scrollList->getTag() != 0; }

// Empties the container as well as the vector; clearing the vector alone would leave the old cells
// drawn under the next grid.
void CollectionList::removeCells() {
    for (const auto& cell : cells) container->removeChild(cell.get(), true);
    cells.clear();
}
