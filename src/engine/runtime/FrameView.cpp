#include "engine/runtime/FrameView.h"

#include "engine/render/GLRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

void applyFrameView(GLRenderer& renderer, const Director& director) {
    Size frame = director.getFrameSize();
    renderer.setView(director.getVisibleRect(), director.getViewportInPixels(), static_cast<int>(frame.width),
                     static_cast<int>(frame.height));
}

}  // namespace eng
