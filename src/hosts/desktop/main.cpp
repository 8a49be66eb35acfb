// The game on a desktop: the desktop host answers the game's requests with
// cards, and the engine's desktop loop runs the application.
#include "app/launch/AppDelegate.h"
#include "engine/runtime/DesktopLoop.h"
#include "hosts/desktop/DesktopHost.h"

int main() {
    DesktopHost host;
    AppDelegate* app = createApplication(&host);
    eng::DesktopOptions options;
    options.drawOverlay = [&host](eng::Renderer&) { host.afterFrame(); };
    return eng::runDesktop(*app, options);
}
