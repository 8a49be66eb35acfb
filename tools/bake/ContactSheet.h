// A review picture of baked sheets: every frame on a checkerboard, with its
// name under it.
#pragma once

#include "Common.h"

namespace bake {

// `input` is a sheet's .plist or a folder searched for sheets and loose
// pictures. Returns the number of pictures shown.
int makeContactSheet(const fs::path& input, const fs::path& output);

}  // namespace bake
