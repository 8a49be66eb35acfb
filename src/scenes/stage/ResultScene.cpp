/*
 * Shows what a run brought in, records it, and decides where the game goes next. init builds the
 * header, the window with its list and the pictures floating above it, the last two from the same
 * drops vector. Building a row also stores its item in the saved data, so the finds are counted
 * before the first tap. Touches outside the header and the window go by tapState: TAP_CONVERTS
 * starts the coins, TAP_LEAVES ends the scene, and after that taps are ignored.
 * transitionFromJudge settles the present and picks the complete message, the ending or home.
 */
#include "scenes/stage/ResultScene.h"

#include <algorithm>

#include "app/bridge/AppPlatform.h"
#include "app/sound/BgmPlayer.h"
#include "challenge/field/ChallengeSheep.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/input/TouchListener.h"
#include "engine/text/Label.h"
#include "scenes/SceneKit.h"
#include "scenes/story/MessageScene.h"
#include "ui/CollectionPopup.h"
#include "ui/HeaderCommon.h"
#include "ui/Number.h"
#include "ui/RarityIcon.h"
#include "ui/Routes.h"
#include "ui/ScrollViewLayer.h"
#include "ui/TapSprite.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
constexpr const char* kPromptCoin = "tap_message_coin.png";
constexpr const char* kPromptHome = "tap_message_home.png";
constexpr int kPopupZ = 20;
constexpr float kPicturesY = 200;
constexpr int kPicturesSpread = 550;  // the floating pictures' x range, centred
constexpr float kNewBlink = 1;
}  // namespace

eng::Ptr<eng::Scene> ResultScene::createScene(int stageIndex) { return scenekit::sceneOf<ResultScene>(stageIndex); }

bool ResultScene::init() {
    if (!BaseScene::init()) return false;
    loadCommonSheet();
    scenekit::loadSheet("tex_result.plist", "tex_result.png");
    scenekit::loadSheet("tex_item.plist", "tex_item.png");
    return true;
}

bool ResultScene::init(int index) {
    if (!init()) return false;
    stageIndex = index;
    tapState = TAP_CONVERTS;
    pendingCoins = 0;
    convertedCoins = 0;
    GameData* data = GameData::getInstance();
    // The result always shows the morning sheep, whatever the time of day.
    data->loadSheepTexture(DAY_TYPE_MORNING);

    BgmPlayer::getInstance()->stopBgm();
    scenekit::restartMusicIfSoundOn("result.mp3");

    auto background = eng::Sprite::create("back_result.png");
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background);

    // The sheep is created here, so its morning texture has to be loaded before this call.
    actionStart();

    header = HeaderCommon::create();
    header->setPosition(ViewPoint::top(0, 30));
    header->setAnchorPoint({0.5f, 1});
    header->hideIcon(HEADER_ICON_DAY);
    header->hideIcon(HEADER_ICON_SHOP);
    addChild(header);

    tapPrompt = eng::Sprite::createWithSpriteFrameName(kPromptCoin);
    tapPrompt->setPosition(ViewPoint::bottom(0, 80));
    addChild(tapPrompt);
    if (PlayData::getInstance()->getItem().empty()) {
        // Nothing to turn into coins: the first tap goes on.
        tapPrompt->setSpriteFrame(kPromptHome);
        tapState = TAP_LEAVES;
    }

    window = eng::Sprite::createWithSpriteFrameName("result_win_back.png");
    window->setPosition(ViewPoint::center(0, -150));
    addChild(window);

    // The order counts: createDropList and addFloatingPictures both read drops, and the list
    // height below is taken from the size createDropList gives the container.
    drops = getDropVector();
    container = eng::Node::create();
    createDropList();

    const eng::Size windowSize = window->getContentSize();
    // A short list gets a view of its own height; a longer one is held to kListMaxHeight and
    // scrolls for the rest.
    const float listHeight = std::min(container->getContentSize().height, kListMaxHeight);
    scrollList = ScrollViewLayer::create({kListWidth, listHeight}, "ui_scroll_bar.png");
    scrollList->setPosition(windowSize.width / 2, windowSize.height);
    scrollList->setAnchorPoint({0.5f, 1});
    scrollList->setContainer(container);
    scrollList->setBounce(false);
    scrollList->setScrollBar("result_scroll_bar_long.png", "result_scroll_bar.png", {260, 10});
    window->addChild(scrollList);

    auto frame = eng::Sprite::createWithSpriteFrameName("result_win_frame.png");
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(windowSize.width / 2, windowSize.height / 2);
    window->addChild(frame);

    addFloatingPictures();
    guideFirstResultFromjudge(tapPrompt.get());

    // The stored value is one less than the number compared here: 5 becomes 6 and may open the
    // dialogue, 6 becomes 7 and does not. A newly opened stage is needed as well, so the number is
    // not enough by itself.
    const int cleared = data->getClearStage() + 1;
    if (data->isNewStageAppear() && (cleared == 3 || cleared == 6 || cleared == 10)) {
        AppPlatform::InitDialogue();
        AppPlatform::ShowDialogue();
    }

    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [this](const eng::Touch& touch) { return TouchBegan(touch); };
    addTouchListener(listener);
    return true;
}

void ResultScene::actionStart() {
    GameData* data = GameData::getInstance();
    sheep = ChallengeSheep::create(data->getStrParam(), data->getPhyParam(), data->getFigParam());
    sheep->setPosition(ViewPoint::center(-400, 220));
    addChild(sheep);
    // The walk reports its own length, and the tail starts when that time is up, so a longer or
    // shorter walk needs no change here.
    const float walk = sheep->anmWalkResult();
    scheduleOnce([this](float dt) { actionTail(dt); }, walk, "result_tail");
}

void ResultScene::actionTail(float) { sheep->anmTail1(); }

void ResultScene::createDropList() {
    for (size_t i = 0; i < drops.size(); ++i) addRow(static_cast<int>(i), drops[i]);
    // One pitch per row plus 50. With no drops the container is still 50 high, so the list height
    // worked out in init does not fall to zero.
    container->setContentSize({640, kRowPitch * static_cast<float>(drops.size()) + 50});
}

// Row 0 lies lowest; the list opens at the top of the container, so the last
// rows show first.
void ResultScene::addRow(int row, const DropPtr& drop) {
    GameData* data = GameData::getInstance();
    const Item* item = ItemData::get(drop->kind);
    // The picture's position, from which the row's other parts are placed; row 2 sits at 2 *
    // kRowPitch + 100.
    const eng::Vec2 p{110, kRowPitch * static_cast<float>(row) + 100};

    auto picture = TapSprite::createWithSpriteFrameName(item->fileName);
    auto tapArea = TapSprite::create("invisible_420x114.png");
    tapArea->setAnchorPoint({0, 0});
    tapArea->setPosition(0, 0);
    tapArea->setEndedCallback([this, item](eng::Node*) { openItem(*item); });
    picture->addChild(tapArea);
    picture->setPosition(p);
    container->addChild(picture);

    auto name = eng::Label::createWithBitmapFont("rounded_m.fnt", item->itemName, eng::TextHAlignment::left);
    name->setAnchorPoint({0, 0});
    name->setPosition(p.x + 90, p.y);
    // Long names shrink as in the detail window.
    name->setScale(CollectionPopup::nameScale(item->itemName.size()));
    container->addChild(name);

    auto counter = eng::Label::createWithBitmapFont("rounded_m.fnt", "コ");
    counter->setScale(0.4f);
    counter->setAnchorPoint({0, 0.5f});
    counter->setPosition(p.x + 345, p.y - 35);
    container->addChild(counter);

    auto count = Number::create(std::to_string(drop->num), "ui_num.png", 23, 34, 48);
    count->setPosition(counter->getPositionX(), p.y - 30);
    container->addChild(count);

    // Must come before the two calls further down that record the item; after them it would count
    // as owned and miss its new mark.
    if (!data->isItemGet(item->itemNumber)) {
        auto fresh = eng::Sprite::createWithSpriteFrameName("result_new.png");
        fresh->setPosition(p + eng::Vec2(50, 50));
        fresh->runAction(eng::repeatForever(eng::sequence(eng::fadeIn(kNewBlink), eng::fadeOut(kNewBlink))));
        container->addChild(fresh);
    }
    // Recording happens as the row is built, so building the list twice would count the same drops
    // twice.
    data->addItemNum(item->itemNumber, drop->num);
    data->setTotalCollectItemKind(item->itemNumber);

    // Beside its own item's picture.
    auto medal = RarityIcon::create(item->itemRarity);
    medal->setPosition(p.x - 100, p.y + 10);
    container->addChild(medal, picture->getLocalZOrder() + 1);
}

// No ownership test is needed, as addRow has recorded the item before its row can be tapped. For
// the same reason the number in the window includes this run's finds.
void ResultScene::openItem(const Item& item) {
    // A drag of the list, or a tap that began outside it or that the scene took.
    if (scrollList->isMakeScroll() || scrollList->getTag() == 0) return;
    auto popup = CollectionPopup::create(CollectionPopup::COLLECTION_KIND_ITEM, true);
    popup->setImage(item.fileName);
    popup->setNumber(GameData::getInstance()->getItemNum(item.itemNumber));
    popup->setName(item.itemName);
    popup->setExp(item.itemExplanation);
    if (const StageState* stage = StageData::getStageStateByItemID(item.itemNumber))
        popup->setStageName(stage->treeName);
    addChild(popup, kPopupZ);
}

void ResultScene::addFloatingPictures() {
    for (const DropPtr& drop : drops) {
        auto picture = eng::Sprite::createWithSpriteFrameName(ItemData::get(drop->kind)->fileName);
        // A drop whose picture is missing pays no coins.
        if (!picture || picture->getContentSize() == eng::Size{}) continue;
        // With a non-negative random number the remainder is 0 to 549, and taking away 275 gives
        // an x from -275 to 274 around the centre.
        const int x = eng::Random::crand() % kPicturesSpread - kPicturesSpread / 2;
        picture->setPosition(ViewPoint::center(static_cast<float>(x), kPicturesY));
        addChild(picture);
        resultItems.push_back({drop, picture});
    }
}

bool ResultScene::TouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.getLocation();
    const eng::Size h = header->getContentSize();
    // Positions are those of the anchor points: the header hangs from the middle of its top edge,
    // so its area reaches down by the full height, while the window is centred and reaches half
    // its height each way. A header at y 1000 and 100 high covers 900 to 1000.
    const eng::Rect headerArea{header->getPositionX() - h.width / 2, header->getPositionY() - h.height, h.width,
                               h.height};
    const eng::Size w = window->getContentSize();
    const eng::Rect windowArea{window->getPositionX() - w.width / 2, window->getPositionY() - w.height / 2, w.width,
                               w.height};
    // The header's buttons and the list's rows handle their own taps.
    if (headerArea.containsPoint(at) || windowArea.containsPoint(at)) return true;

    // Tag 0 is the sign openItem checks: a touch taken here must not open a row as well.
    scrollList->setTag(0);
    switch (tapState) {
        case TAP_CONVERTS: changeCoinAnm(); break;
        case TAP_LEAVES: transitionFromJudge(); break;
        default: break;
    }
    return true;
}

bool ResultScene::isCollectionComplete() {
    GameData* data = GameData::getInstance();
    for (int i = 0; i < ItemData::getSize(); ++i) {
        const Item* item = ItemData::get(i);
        // Trash items do not count, and the first other item still missing settles the answer.
        if (item->itemCategory != ItemData::kTrashCategory && !data->isItemGet(item->itemNumber)) return false;
    }
    return true;
}

void ResultScene::transitionFromJudge() {
    // Set before anything else, so a second tap cannot pay into the present or change the scene
    // twice.
    tapState = TAP_IGNORED;
    GameData* data = GameData::getInstance();
    PlayData* play = PlayData::getInstance();
    // A negative number means no rare character to record; 0 is a valid one.
    if (play->getRareChara() >= 0) data->setTotalCollectRareCharaKind(play->getRareChara());
    if (!play->getrecentClearFlg()) {
        // A failed run feeds the present that home offers later.
        data->addPresentCoin(convertedCoins);
        data->addClearFiledCount(1);
    } else {
        data->initPresent();
        data->setTotalCollectDropOfTreesKind(play->getDropsOfTrees());
    }
    play->setPrevScene(SCENE_RESULT);
    scenekit::purgeCaches();

    // This run's finds count, because addRow has stored them. The message goes ahead of the ending
    // when both are due, and the return keeps the code below from changing the scene again.
    if (!data->getProgress(PROGRESS_TRUE_END) && isCollectionComplete()) {
        openMessage(MessageScene::MESSAGE_COMPLETE);
        return;
    }
    // The clear may come from an earlier run of the last stage.
    const int played = play->getiNowStageNum();
    // Stages count from zero here, so with 20 of them the last one is 19.
    if (!data->getProgress(PROGRESS_ENDING) && played >= StageData::getSize() - 1 &&
        data->getChallangeCrearTimes(played) > 0) {
        openEnding();
        return;
    }
    openHome();
}

void ResultScene::guideFirstResultFromjudge(eng::Node* target) {
    scenekit::guideOnTarget(*this, target, PROGRESS_RESULT);
}
