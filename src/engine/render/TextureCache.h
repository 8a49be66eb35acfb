// Pictures loaded from the asset folders, shared by full path. A name that
// cannot be found or decoded is reported once as a missing picture and yields
// null; nothing is thrown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // Looks the name up through the search paths (an absolute path is used as it is).
    Ptr<Texture> addImage(const std::string& name);
    // Decodes the named pictures that are not cached yet on worker threads and
    // caches them, so that the addImage calls that follow find them. Names
    // that cannot be found or decoded are left for addImage to report.
    void prefetch(const std::vector<std::string>& names);
    // Keeps a picture made elsewhere (say from pixels) under a key of the caller's choice.
    void addTexture(const std::string& key, Ptr<Texture> texture);
    // The cached texture for a name or full path, without loading; null when absent.
    Ptr<Texture> getTextureForKey(const std::string& nameOrPath) const;

    // Forgets the picture cached under a name or full path, so the next
    // addImage reads the file again (used after a screenshot overwrites a file).
    void removeTextureForKey(const std::string& nameOrPath);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& nameOrPath) const;
    std::map<std::string, Ptr<Texture>> textures_;
};

}  // namespace eng
