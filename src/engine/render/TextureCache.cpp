#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Diagnostics.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace eng {

namespace {
// A few threads kept for the life of the process: threads made afresh for
// every batch left the memory of their decoding behind, screen after screen.
class DecodeWorkers {
public:
    static constexpr size_t kMost = 8;

    static DecodeWorkers& shared() {
        static DecodeWorkers workers;
        return workers;
    }

    // Runs `work` on `helpers` workers and on the calling thread; returns when all are done.
    void run(size_t helpers, const std::function<void()>& work) {
        std::unique_lock lock(mutex_);
        helpers = std::min(helpers, threads_.capacity());
        while (threads_.size() < helpers) threads_.emplace_back([this] { serve(); });
        job_ = &work;
        wanted_ = helpers;
        busy_ = helpers;
        ++generation_;
        wake_.notify_all();
        lock.unlock();
        work();
        lock.lock();
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
    }

    ~DecodeWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

private:
    DecodeWorkers() {
        // SDL works out what the processor offers the first time it is asked,
        // and working it out on several threads at once can leave features
        // unseen for the rest of the process: workers that began decoding
        // together sometimes hid SSE2, and the mixer, left without a sample
        // conversion, then failed to load every effect. So it is asked here,
        // before any worker exists.
        SDL_HasSSE2();
        threads_.reserve(std::min<size_t>(kMost - 1, std::max(1u, std::thread::hardware_concurrency())));
    }

    void serve() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && wanted_ > 0); });
            if (stopping_) return;
            seen = generation_;
            --wanted_;
            const std::function<void()>* job = job_;
            lock.unlock();
            (*job)();
            lock.lock();
            if (--busy_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void()>* job_ = nullptr;
    size_t wanted_ = 0, busy_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};
}  // namespace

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
    // Decoding touches no GL state: the workers and this thread each take the
    // next file until none is left.
    std::vector<Ptr<Texture>> decoded(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++) decoded[i] = Texture::createFromFile(paths[i]);
    };
    DecodeWorkers::shared().run(std::min<size_t>(paths.size(), DecodeWorkers::kMost) - 1, work);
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
