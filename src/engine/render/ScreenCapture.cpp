/*
 * Holds a mutex-guarded list of capture requests: captureScreen appends one with its path
 * resolved, and takeCaptureRequests swaps the list for an empty one, so each request is handed out
 * once.
 */
#include "engine/render/ScreenCapture.h"

#include <mutex>

#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
std::mutex& requestsMutex() {
    static std::mutex m;
    return m;
}
std::vector<CaptureRequest>& requests() {
    static std::vector<CaptureRequest> r;
    return r;
}
}  // namespace

void captureScreen(CaptureCallback done, const std::string& filename) {
    std::string path = filename;
    // A path that starts with a slash is kept as given.
    if (path.empty() || path[0] != '/') path = FileUtils::instance().getWritablePath() + filename;
    std::lock_guard lock(requestsMutex());
    requests().push_back({path, std::move(done)});
}

std::vector<CaptureRequest> takeCaptureRequests() {
    std::lock_guard lock(requestsMutex());
    std::vector<CaptureRequest> taken;
    taken.swap(requests());
    return taken;
}

}  // namespace eng
