/*
 * Runs the whole game inside a test, with a store and a host that the fixture owns, and reads back
 * what it shows, plays and asks for. SetUp() puts the shared services into a known state and
 * builds the application, and TearDown() takes the fixture's parts out again. A test first writes
 * its saved values, then calls launch() or start(), because that is where they are read. Touches
 * and frames then drive the director by hand. Routes and addresses gather in lists that the take
 * functions empty, so each check sees only what came since the last.
 */
#include "SceneTest.h"

#include "app/bridge/AppCallBack.h"
#include "app/bridge/HostReports.h"
#include "app/sound/BgmPlayer.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/OpenURL.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/SceneInspector.h"
#include "engine/runtime/SceneRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "ui/ViewPoint.h"
#include "ui/WidgetSupport.h"

namespace {
using fixtures::solid;

// A plain coloured picture of the given size, used under this name when the built assets have
// none.
struct StandIn {
    const char* name;
    int width, height;
};

// Picture files the screens load by name.
const StandIn kPictures[] = {
    {"back_title.png", 640, 1136},
    {"title_logo.png", 480, 260},
    {"message_touch_screen.png", 420, 60},
    {"back_opening.png", 640, 1136},
    {"opening_txt_1.png", 560, 300},
    {"opening_txt_2.png", 560, 300},
    {"skip.png", 140, 70},
    {"win_agreement.png", 560, 640},
    {"btn_terms_up.png", 300, 90},
    {"btn_terms_down.png", 300, 90},
    {"btn_agree_up.png", 300, 90},
    {"btn_agree_down.png", 300, 90},
    {"back_config.png", 640, 1136},
    {"heading_config.png", 300, 70},
    {"btn_frame.png", 420, 56},
    {"btn_return_up.png", 120, 60},
    {"btn_return_down.png", 120, 60},
    {"back_ending.png", 640, 1136},
    {"ending_txt_1.png", 560, 200},
    {"ending_txt_2.png", 560, 200},
    {"ending_txt_3.png", 560, 200},
    {"ending_txt_4.png", 560, 200},
    {"back_true_ending.png", 640, 1136},
    {"true_ending_txt_1.png", 560, 200},
    {"true_ending_txt_2.png", 560, 200},
    {"true_ending_txt_3.png", 560, 200},
    {"message_complete.png", 500, 300},
    {"back_select.png", 640, 1136},
    {"tutorial_13_collect.png", 520, 600},
    {"tutorial_13_detail.png", 520, 600},
};

// Sprite frames the screens take from their sheets.
const StandIn kFrames[] = {
    {"back_select.png", 640, 1136},
    {"heading_select.png", 300, 70},
    {"new_select.png", 80, 40},
    {"complete_seal.png", 120, 120},
    {"select_left.png", 60, 100},
    {"select_right.png", 60, 100},
    {"btn_challenge_up.png", 300, 100},
    {"btn_challenge_down.png", 300, 100},
    {"heading_btn_detail_up.png", 300, 70},
    {"heading_btn_detail_down.png", 300, 70},
    {"collection_window.png", 190, 190},
    {"back_collect.png", 640, 1136},
    {"heading_collection.png", 300, 70},
    {"collect_btn_item_up.png", 400, 150},
    {"collect_btn_item_down.png", 400, 150},
    {"collect_btn_droplet_up.png", 400, 150},
    {"collect_btn_droplet_down.png", 400, 150},
    {"collect_btn_rare_up.png", 400, 150},
    {"collect_btn_rare_down.png", 400, 150},
    {"heading_btn_item_up.png", 300, 70},
    {"heading_btn_item_down.png", 300, 70},
    {"heading_btn_droplet_up.png", 300, 70},
    {"heading_btn_droplet_down.png", 300, 70},
    {"heading_btn_rare_up.png", 300, 70},
    {"heading_btn_rare_down.png", 300, 70},
    {"collect_tab_sort_tree.png", 160, 60},
    {"collect_tab_sort_name.png", 160, 60},
    {"collect_tab_sort_rare.png", 160, 60},
    {"collect_tab_sort_num.png", 160, 60},
    {"sort_window.png", 520, 420},
    {"sort_btn_tree_up.png", 200, 80},
    {"sort_btn_tree_down.png", 200, 80},
    {"sort_btn_name_up.png", 200, 80},
    {"sort_btn_name_down.png", 200, 80},
    {"sort_btn_rare_up.png", 200, 80},
    {"sort_btn_rare_down.png", 200, 80},
    {"sort_btn_num_up.png", 200, 80},
    {"sort_btn_num_down.png", 200, 80},
    {"back_charge.png", 640, 1136},
    {"heading_btn_shop_up.png", 300, 70},
    {"heading_btn_shop_down.png", 300, 70},
    {"charge_frame_str.png", 600, 150},
    {"charge_frame_phy.png", 600, 150},
    {"charge_frame_fig.png", 600, 150},
    {"charge_frame_all.png", 600, 150},
    {"charge_btn_str_up.png", 120, 70},
    {"charge_btn_str_down.png", 120, 70},
    {"charge_btn_phy_up.png", 120, 70},
    {"charge_btn_phy_down.png", 120, 70},
    {"charge_btn_fig_up.png", 120, 70},
    {"charge_btn_fig_down.png", 120, 70},
    {"charge_btn_all_up.png", 120, 70},
    {"charge_btn_all_down.png", 120, 70},
    {"reload_icon.png", 80, 80},
    {"lvlup_strength.png", 200, 60},
    {"lvlup_physical.png", 200, 60},
    {"lvlup_fighting.png", 200, 60},
    {"lvlup.png", 200, 60},
};

// A colour of its own for each stand-in, so that screenshots tell them apart.
eng::Color4B colourOf(const std::string& name, bool big) {
    // The colour follows from the name, so one picture keeps its colour throughout a run.
    size_t h = std::hash<std::string>{}(name);
    // Takes seven bits of the hash, 0 to 127, and adds 90: the result lies between 90 and 217 and
    // fits the byte.
    const auto c = [&h](int shift) { return static_cast<uint8_t>(90 + ((h >> shift) & 0x7f)); };
    // Big pictures are backgrounds and get a pale colour, red 200 to 231 and blue 190 to 221, so
    // that the darker small ones stand out on them.
    return big ? eng::Color4B{static_cast<uint8_t>(200 + (h & 31)), 225, static_cast<uint8_t>(190 + ((h >> 5) & 31)),
                              255}
               : eng::Color4B{c(0), c(8), c(16), 255};
}
}  // namespace

// The services set here are shared by the whole process, so anything a former test left in them
// must be replaced before the application is created at the end.
void SceneTest::SetUp() {
    // Only a pointer is handed over; the store stays the fixture's, and TearDown() must withdraw
    // it before the fixture goes.
    eng::KeyValueStore::setShared(&store);
    eng::FileUtils::instance().setAssetRoot(builtAssets());
    // The tables are read once per process, maybe before the game's folders were set.
    eng::FileUtils::instance().setSearchPaths(AppDelegate::searchFolders());
    // The tables come after the asset root and the search paths, which decide where their files
    // are found.
    StageData::getInstance()->init();
    ItemData::getInstance()->init();
    RareCharaData::getInstance()->init();
    DropOfTreesData::getInstance()->init();
    director->reset();
    director->startAnimation();
    fixtures::collectLog(logged);
    // Records the address in place of opening it. The answer comes from urlsSucceed, so a test can
    // also play a failed opening. The function holds this fixture, which is why TearDown()
    // replaces it.
    eng::setUrlOpener([this](const std::string& url) {
        urls.push_back(url);
        return urlsSucceed;
    });
    eng::SceneRegistry::clear();
    AppCallBack::removeAllCallBack();
    // One player serves all tests, so music, switch and volume are put back here.
    BgmPlayer* player = BgmPlayer::getInstance();
    player->stopBgm();
    player->setSoundOn(false);
    player->setBgmVolume(1);
    app = createApplication(&host);
}

// The scenes go first, while the store and the host they may still use are in place. After that
// every function that refers to this fixture is taken out, since the services outlive it.
void SceneTest::TearDown() {
    director->reset();
    setMainThreadPoster({});
    setRouteHandler({});
    AppCallBack::removeAllCallBack();
    eng::SceneRegistry::clear();
    eng::setUrlOpener({});
    eng::setLogSink({});
    Host::setCurrent(nullptr);
    eng::KeyValueStore::setShared(nullptr);
    heldTextures.clear();
    heldFrames.clear();
}

void SceneTest::makeStandIns() {
    heldTextures.clear();
    heldFrames.clear();
    loadCommonSheet();
    auto& textures = eng::TextureCache::instance();
    auto& files = eng::FileUtils::instance();
    for (const StandIn& p : kPictures) {
        // An empty path means that the file was not found in any search folder.
        if (!files.fullPathForFilename(p.name).empty()) continue;
        auto texture = solid(p.width, p.height, colourOf(p.name, p.width >= 640));
        textures.addTexture(p.name, texture);
        // The fixture keeps its own reference until the next launch or TearDown().
        heldTextures.push_back(texture);
    }
    auto& cache = eng::SpriteFrameCache::instance();
    // Loaded before any frame is added, so the items that have a real picture in this sheet keep
    // it.
    cache.addSpriteFramesWithFile("tex_item.plist");
    auto addFrame = [&](const std::string& name, int width, int height) {
        // Tables may leave a name empty or use one twice. The empty name gets no frame, and a
        // repeated one keeps the frame and size it got first.
        if (name.empty() || cache.hasSpriteFrame(name)) return;
        auto texture = solid(width, height, colourOf(name, width >= 640));
        auto frame = eng::SpriteFrame::create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        cache.addSpriteFrame(frame, name);
        heldFrames.push_back(frame);
    };
    for (const StandIn& f : kFrames) addFrame(f.name, f.width, f.height);
    for (int i = 0; i < StageData::getSize(); ++i) {
        const StageState* s = StageData::get(i);
        for (const std::string* name :
             {&s->treeFileName_a, &s->treeFileName_b, &s->treeFileName_a_off, &s->treeFileName_b_off})
            addFrame(*name, 300, 200);
    }
    for (const Item* item : ItemData::getAllItemSortByStage(false)) addFrame(item->fileName, 120, 120);
    for (const DropOfTrees* drop : DropOfTreesData::getAllItem()) addFrame(drop->FileName, 160, 160);
    for (const RareChara* rare : RareCharaData::getAllItem()) {
        addFrame(rare->anmFileName0, 200, 200);
        addFrame(rare->anmFileName1, 200, 200);
    }
}

void SceneTest::launch() {
    // The size has to be known before ViewPoint measures the screen again below.
    director->setFrameSize(screen);
    // The saved values are read once per process; read this case's.
    GameData::getInstance()->init();
    PlayData::getInstance()->init();
    ViewPoint::remeasure();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    // The launch put the game's folders on the search paths: the stand-ins
    // are made only for what the built assets lack.
    makeStandIns();
    // Setting an empty handler returns the one the application installed. The wrapper below notes
    // each request and passes it on, so routes are recorded and still followed.
    RouteHandler real = setRouteHandler({});
    setRouteHandler([this, real](const RouteRequest& request) {
        routes.push_back(request);
        if (real) real(request);
    });
    // The launch's first scene was built before the stand-ins existed.
    director->reset();
    director->startAnimation();
    // The first scene is chosen by the saved progress: the title once the opening has been seen,
    // otherwise the opening.
    if (GameData::getInstance()->getProgress(PROGRESS_OPENING))
        openTitle();
    else
        openOpening();
    // What the launch itself caused is dropped, so a test begins with empty lists.
    takeRoutes();
    takeEffects();
    takeUrls();
    host.takeCalls();
}

// The frame lets the new scene take over, and the route that led there is dropped. Sounds and host
// calls made while opening it stay, so a test that compares them takes them first.
void SceneTest::start(Route route, int argument) {
    launch();
    openRoute({route, argument, {}});
    frames(1);
    takeRoutes();
}

// Time passes only through these steps; nothing in the game moves between two calls.
void SceneTest::frames(int n) {
    for (int i = 0; i < n; ++i) director->stepFrame(nullptr);
}

// Every touch costs one frame, which counts where movement is measured: a touch followed by
// frames(9) makes ten frames with the finger down.
void SceneTest::touch(eng::TouchPhase phase, eng::Vec2 at, int id) {
    director->queueTouch(phase, id, at);
    director->stepFrame(nullptr);
}

// Three frames in all, one for each end of the touch and one for what it set off.
void SceneTest::tap(eng::Vec2 at) {
    touch(eng::TouchPhase::began, at);
    touch(eng::TouchPhase::ended, at);
    frames(1);
}

// Taps the middle of the node, wherever its parents have moved it. A null node fails the test and
// nothing is tapped. What lies above the node at that point may take the touch instead.
void SceneTest::tapNode(const eng::Node* node) {
    ASSERT_TRUE(node);
    const eng::Size size = node->getContentSize();
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// The path is cut into equal parts; the last move already lies on the end point, where the finger
// is then lifted. With no steps the touch begins and ends without a move.
void SceneTest::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    touch(eng::TouchPhase::began, from);
    for (int i = 1; i <= steps; ++i)
        touch(eng::TouchPhase::moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    touch(eng::TouchPhase::ended, to);
}

// The class name of the scene's first child, which is the screen's layer, and empty when there is
// no scene or it has no children.
std::string SceneTest::running() const {
    auto* scene = director->getRunningScene();
    if (!scene || scene->getChildren().empty()) return "";
    return eng::className(*scene->getChildren().front());
}

// Hands over the list and leaves an empty one, so a second call straight after returns nothing.
std::vector<RouteRequest> SceneTest::takeRoutes() { return std::exchange(routes, {}); }

std::vector<std::string> SceneTest::takeEffects() { return fixtures::takeEffects(); }

std::vector<std::string> SceneTest::takeHostMethods() { return fixtures::takeHostMethods(host); }

std::vector<std::string> SceneTest::takeUrls() { return std::exchange(urls, {}); }

// Empty when no music plays, which the tests use to check for silence.
std::string SceneTest::music() const { return eng::AudioEngine::instance().currentMusic(); }

std::vector<std::string> SceneTest::texts() const { return eng::inspectScene(director->getRunningScene()).texts; }

// Compares whole texts: a label that merely contains the words does not count.
bool SceneTest::showsText(const std::string& text) const {
    for (const std::string& t : texts())
        if (t == text) return true;
    return false;
}

// Counts only pictures with exactly this name in the running scene; each comparison adds 0 or 1.
int SceneTest::countPictures(const std::string& name) const {
    int n = 0;
    for (const auto& p : eng::inspectScene(director->getRunningScene()).pictures) n += p.name == name;
    return n;
}

// Works on the live GameData, so it has to follow launch(), and it should come before the screen
// that is to show the collection is opened.
void SceneTest::collectEverything() {
    GameData* data = GameData::getInstance();
    for (const Item* item : ItemData::getAllItemSortByStage(false)) {
        data->setTotalCollectItemKind(item->itemNumber);
        // Only items without a count get 2, so a number that the test has saved itself is kept.
        if (data->getItemNum(item->itemNumber) == 0) data->addItemNum(item->itemNumber, 2);
    }
    for (const DropOfTrees* drop : DropOfTreesData::getAllItem()) data->setTotalCollectDropOfTreesKind(drop->Kind);
    for (const RareChara* rare : RareCharaData::getAllItem()) data->setTotalCollectRareCharaKind(rare->Kind);
}
