// The main of every test executable: tests run without a display or a sound
// card, and find the baked assets and the sources of this build.
#include <gtest/gtest.h>

#include <cstdlib>

// The GL driver and the window system's libraries keep allocations until the
// process ends; they are not ours. They can be told apart only while they stay
// loaded, hence keepVideoLoaded below.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libicuuc\nleak:libglapi\n"
           "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libfontconfig\n";
}

int main(int argc, char** argv) {
    // Values already in the environment win, so a test can be pointed elsewhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software GL driver draws on the calling thread only: its worker
    // threads upset the leak checker at exit, and test pictures are small.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("TEPO_ASSETS", TEPO_TEST_ASSETS, 0);
    setenv("TEPO_SOURCE", TEPO_TEST_SOURCE, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
