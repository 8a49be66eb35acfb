// The application object of the game: its launch handler sets up the view's
// design size, the frame rate, the bridge to the host, the asset folders and
// the engine's hooks, and runs the first scene; going to the background and
// coming back only stop and restart the frame loop.
//
// One per process. The desktop main and the Java-activity library's start
// hook each make it through createApplication(), with the host they bring.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Application.h"

class Host;

class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The asset folders, in the order they are searched ("data" twice).
    static const std::vector<std::string>& searchFolders();
};

// Makes the process's application object once and installs the host that the
// game's requests go to (null: requests are dropped). Later calls return the
// same object and only replace the host. Never freed.
AppDelegate* createApplication(Host* host);

// The reward-video reload after a failed load: up to nine new requests in a
// row; the tenth failure rests the count at 0 and asks for nothing.
void onRewardLoadError();
