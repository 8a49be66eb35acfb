#include "engine/render/TextureCache.h"

#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    SpriteFrameCache::instance();  // registers the purge of both caches
    return cache;
}

std::string TextureCache::keyFor(const std::string& nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath[0] == '/') return nameOrPath;
    return FileUtils::instance().fullPathForFilename(nameOrPath);
}

Ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    std::string path = keyFor(name);
    if (!path.empty()) {
        if (auto found = textures_.find(path); found != textures_.end()) return found->second;
        if (auto texture = Texture::createFromFile(path)) {
            textures_[path] = texture;
            return texture;
        }
    }
    reportMissing("picture", name);
    return nullptr;
}

void TextureCache::addTexture(const std::string& key, Ptr<Texture> texture) {
    if (texture) textures_[key] = std::move(texture);
}

Ptr<Texture> TextureCache::getTextureForKey(const std::string& nameOrPath) const {
    if (auto found = textures_.find(nameOrPath); found != textures_.end()) return found->second;
    auto found = textures_.find(keyFor(nameOrPath));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) {
    if (textures_.erase(nameOrPath) == 0) textures_.erase(keyFor(nameOrPath));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
