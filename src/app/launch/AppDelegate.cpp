#include "app/launch/AppDelegate.h"

#include "app/bridge/AppCallBack.h"
#include "app/bridge/AppPlatform.h"
#include "app/bridge/AppSingleton.h"
#include "app/bridge/Host.h"
#include "app/bridge/HostReports.h"
#include "app/launch/SceneList.h"
#include "data/GameData.h"
#include "data/JsonManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BitmapFont.h"
#include "ui/Routes.h"
#include "ui/ViewPoint.h"

namespace {
// Frames at most this much taller than wide keep the whole design height.
constexpr float kTallestForFixedHeight = 1.65f;
constexpr int kMostReloads = 9;

// The sprite-frame and texture caches live in the renderer, above the data
// and bridge layers, so the launch hands them the calls they need.
void installEngineHooks() {
    eng::Director* director = eng::Director::getInstance();
    setMainThreadPoster([director](std::function<void()> fn) { director->performInMainThread(std::move(fn)); });
    AppPlatform::setScreenCapture([](const std::string& fileName, AppPlatform::CaptureDone done) {
        eng::captureScreen(std::move(done), fileName);
    });
    AppPlatform::setTextureForgetter(
        [](const std::string& fullPath) { eng::TextureCache::instance().removeTextureForKey(fullPath); });
    GameData::setSpriteSheetHooks({
        .addSheet =
            [](const std::string& plist, const std::string& picture) {
                eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist, picture);
            },
        .removeSheet =
            [](const std::string& plist) { eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(plist); },
        .removeFrame = [](const std::string& name) { eng::SpriteFrameCache::instance().removeSpriteFrameByName(name); },
    });
    // What a scene's purge before a change drops besides the unused frames and
    // textures (which the sprite-frame cache registers itself): loaded fonts
    // and resolved file names.
    static bool purgeInstalled = false;
    if (!purgeInstalled) {
        purgeInstalled = true;
        eng::SpriteFrameCache::instance();
        director->addPurgeHandler([] {
            eng::BitmapFont::purgeCache();
            eng::FileUtils::instance().clearCache();
        });
    }
    registerScenes();
    installRoutes();
}

AppDelegate* g_delegate = nullptr;
}  // namespace

const std::vector<std::string>& AppDelegate::searchFolders() {
    static const std::vector<std::string> folders = {
        "tex",        "tex/tex_tepo", "stage",      "data",           "bgm",
        "se",         "fonts",        "image",      "image/dropItem", "image/tutorial",
        "image/back", "image/button", "image/tree", "image/message",  "data",
    };
    return folders;
}

void AppDelegate::initGLContextAttrs() { eng::Application::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    // The platform has made the view and set its frame size by now; the
    // frame size is all this game needs of it.
    const eng::Size frame = director->getFrameSize();
    const float w = frame.width, h = frame.height;
    const float ratio = h / w;
    if (ratio <= kTallestForFixedHeight) {
        const float scale = ViewPoint::kDesignHeight / h;
        director->setDesignResolutionSize(w * scale, ViewPoint::kDesignHeight, eng::ResolutionPolicy::fixedHeight);
    } else {
        const float scale = ViewPoint::kDesignWidth / w;
        director->setDesignResolutionSize(ViewPoint::kDesignWidth, h * scale, eng::ResolutionPolicy::fixedWidth);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);

    installEngineHooks();

    AppPlatform::InitAds();
    AppCallBack::removeAllCallBack();
    AppCallBack::setLoadErrorCallBack(onRewardLoadError);
    AppPlatform::LoginPlatformServices();

    eng::FileUtils& files = eng::FileUtils::instance();
    for (const std::string& folder : searchFolders()) files.addSearchPath(folder);

    JsonManager::getInstance()->getAllJsonFromServer();

    // The first use of the game data reads the tables and the saved values
    // through the folders above.
    if (GameData::getInstance()->getProgress(PROGRESS_OPENING))
        openTitle();
    else
        openOpening();
    return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }

void onRewardLoadError() {
    AppSingleton* store = AppSingleton::getInstance();
    const int count = store->getLoadCount() + 1;
    store->setLoadCount(count);
    if (count <= kMostReloads) {
        AppPlatform::PreloadReward();
    } else {
        store->setLoadCount(0);
    }
}

AppDelegate* createApplication(Host* host) {
    Host::setCurrent(host);
    if (!g_delegate) g_delegate = new AppDelegate();
    return g_delegate;
}
