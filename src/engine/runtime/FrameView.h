// Points the renderer at the director's view: the visible world, letterboxed
// into the frame.
#pragma once

namespace eng {

class Director;
class GLRenderer;

void applyFrameView(GLRenderer& renderer, const Director& director);

}  // namespace eng
