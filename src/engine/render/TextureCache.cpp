#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <thread>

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

void TextureCache::prefetch(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (name.empty() || textures_.count(name)) continue;
        std::string path = keyFor(name);
        if (!path.empty() && !textures_.count(path) && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    if (paths.empty()) return;
    // Decoding touches no GL state: each worker takes the next file until none is left.
    std::vector<Ptr<Texture>> decoded(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++) decoded[i] = Texture::createFromFile(paths[i]);
    };
    size_t workers = std::min<size_t>({paths.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    for (size_t i = 0; i < paths.size(); ++i)
        if (decoded[i]) textures_[paths[i]] = std::move(decoded[i]);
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
