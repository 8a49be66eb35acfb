// Keeps SDL's video subsystem and the GL driver loaded until the process
// ends, so that a test whose windows come and go does not unload the driver's
// libraries (the leak checker could no longer tell their allocations apart).
#pragma once

#include <SDL.h>

namespace tepo_test {

inline void keepVideoLoaded() {
    static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)loaded;
}

}  // namespace tepo_test
