// Screen capture for the game: the next finished frame is written to a PNG
// file and the caller hears, on the main thread, whether it worked and where
// the file went.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

// A relative file name goes to the writable folder. The callback runs after
// the next frame has been drawn.
void captureScreen(CaptureCallback done, const std::string& filename);

// For the renderer: takes the captures asked for so far.
struct CaptureRequest {
    std::string fullPath;
    CaptureCallback done;
};
std::vector<CaptureRequest> takeCaptureRequests();

}  // namespace eng
