// Small fonts written on the fly for the label tests, and the director set up
// with a running scene for the touch tests.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace eng::test {

// A bitmap font whose glyphs are solid white boxes:
//   'A' 8x10 at offset (1, 2), advance 10;  'B' 6x12 at offset (0, 0), advance 8;
//   ' ' advance 5;  'あ' 12x12 at offset (0, 2), advance 14;  line height 16;
//   kerning A then B: -2. Returns the .fnt's full path.
std::string writeBoxFont();

// An asset root holding "fonts/" with the system face; sets it on FileUtils.
void useSystemFontAssets();

// A fresh running scene (the director reset first); touches go through
// touch(), straight into the dispatcher.
Ptr<Scene> startScene();
void touch(Scene& scene, int phase, int id, float x, float y);
inline void tap(Scene& scene, float x, float y) {
    touch(scene, 0, 1, x, y);
    touch(scene, 2, 1, x, y);
}

}  // namespace eng::test
