// The main of every test executable: tests run without a display or a sound
// card, and find the baked assets and the sources of this build.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Values already in the environment win, so a test can be pointed elsewhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TEPO_ASSETS", TEPO_TEST_ASSETS, 0);
    setenv("TEPO_SOURCE", TEPO_TEST_SOURCE, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
