// A bitmap font ready to draw: the parsed .fnt and its page pictures, loaded
// once per name through the asset search paths and shared by every label.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/text/FntFile.h"

namespace eng {

class BitmapFont {
public:
    // The font of that name, loading it on first use. A font that cannot be
    // found, read or parsed is reported once as a missing font and yields null.
    static Ptr<BitmapFont> get(const std::string& fntName);
    // Forgets every loaded font (and every remembered miss).
    static void purgeCache();

    const std::string& getName() const { return name_; }
    const FntFile& getFile() const { return file_; }
    // The page picture, or null when it failed to load (its glyphs then draw nothing).
    const Ptr<Texture>& getPage(int page) const;
    int getPageCount() const { return static_cast<int>(pages_.size()); }

    // The width in points of one line of text: advances plus kerning. Characters
    // the font lacks add nothing.
    float measure(std::u32string_view line) const;

private:
    std::string name_;
    FntFile file_;
    std::vector<Ptr<Texture>> pages_;
};

}  // namespace eng
