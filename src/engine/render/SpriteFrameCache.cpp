/*
 * Loads sheets into a map from frame name to frame, where each entry also records the full path of
 * its sheet. The same path goes into the set of loaded sheets, so lookups and removals must turn a
 * caller's file name into that path through sheetKey. Loading resolves the picture first and adds
 * frames only once it is there. Unused entries are found by the shared pointer's count: a count of
 * one means that only the cache holds the frame.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/core/Diagnostics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
// The numbers of a property-list geometry string such as "{{1,2},{3,4}}".
std::vector<float> numbersIn(const std::string* text) {
    // Everything that cannot start a number is skipped, so "{{1,2},{3,4}}" gives 1, 2, 3, 4. Null
    // text gives an empty list, which callers detect by size.
    std::vector<float> out;
    if (!text) return out;
    const char* p = text->c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot starts no number and leaves end at p; without the step forward
            // the loop would never finish.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

const PlistValue* member(const PlistDict& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

std::string folderOf(const std::string& path) {
    // The slash is kept so that a file name can be appended: "ui/a.plist" gives "ui/", and a bare
    // name gives an empty string.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    // A static local, so the purge handler is registered once, on the first use of the cache.
    [[maybe_unused]] static const int purgeHandler = Director::getInstance()->addPurgeHandler(purgeUnusedRenderCaches);
    return cache;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    std::string path = FileUtils::instance().fullPathForFilename(plist);
    std::optional<PlistDict> dict;
    if (!path.empty()) dict = FileUtils::instance().getDictFromFile(path);
    // This points into dict, as do the values read from it below, so dict must live until the loop
    // over the frames is done.
    const PlistValue* framesValue = dict ? member(*dict, "frames") : nullptr;
    if (!framesValue || !framesValue->asDict()) {
        // Found but unreadable is a damaged file, not a missing one.
        if (reportMissing("sheet", plist) && !path.empty()) logError(plist + ": the sheet file could not be read");
        return false;
    }

    // The picture is the caller's if given, else the one named in the metadata, taken relative to
    // the sheet's folder, else the sheet's own name with another ending.
    std::string textureName = textureFile;
    if (textureName.empty()) {
        const PlistValue* meta = member(*dict, "metadata");
        const PlistValue* file = meta && meta->asDict() ? member(*meta->asDict(), "textureFileName") : nullptr;
        if (file && file->asString()) {
            textureName = folderOf(path) + *file->asString();
        } else {
            // Drops the six characters of ".plist": "ui/a.plist" becomes "ui/a.png".
            textureName = path.substr(0, path.size() - (path.size() >= 6 ? 6 : 0)) + ".png";
        }
    }
    Ptr<Texture> texture = TextureCache::instance().addImage(textureName);
    // Leaving here means a sheet without its picture adds no frames and does not count as loaded.
    if (!texture) return false;

    for (const auto& [name, value] : *framesValue->asDict()) {
        const PlistDict* frameDict = value.asDict();
        if (!frameDict) continue;
        // The rectangle is accepted under either of two keys, "frame" first.
        const PlistValue* frameRect = member(*frameDict, "frame");
        if (!frameRect) frameRect = member(*frameDict, "textureRect");
        auto r = numbersIn(frameRect ? frameRect->asString() : nullptr);
        // One bad entry is skipped and the rest of the sheet still loads.
        if (r.size() < 4) {
            log(LogLevel::warning, "render", "frame \"" + name + "\" in " + plist + " has no rectangle");
            continue;
        }
        auto offset = numbersIn(member(*frameDict, "offset") ? member(*frameDict, "offset")->asString() : nullptr);
        auto source =
            numbersIn(member(*frameDict, "sourceSize") ? member(*frameDict, "sourceSize")->asString() : nullptr);
        if (const PlistValue* rotated = member(*frameDict, "rotated"); rotated && rotated->asBool().value_or(false))
            log(LogLevel::warning, "render", "frame \"" + name + "\" in " + plist + " is rotated; drawn unrotated");
        Rect rect{r[0], r[1], r[2], r[3]};
        Vec2 off = offset.size() >= 2 ? Vec2(offset[0], offset[1]) : Vec2(0, 0);
        // Without a source size the frame counts as untrimmed.
        Size original = source.size() >= 2 ? Size(source[0], source[1]) : rect.size;
        auto frame = SpriteFrame::create(texture, rect, off, original);
        frame->setName(name);
        // Replacing an entry also changes its owner to this sheet, so removing the earlier sheet
        // later leaves the new frame alone.
        frames_[name] = Entry{std::move(frame), path};
    }
    sheets_.insert(path);
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const { return sheets_.count(sheetKey(plist)) > 0; }

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
    // The empty sheet name marks a loose frame, which is judged by itself when unused frames are
    // dropped.
    if (frame) frames_[name] = Entry{std::move(frame), ""};
}

Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.frame;
    reportMissing("frame", name);
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = sheetKey(plist);
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second.sheet == key)
            it = frames_.erase(it);
        else
            ++it;
    }
    sheets_.erase(key);
}

// Works in three passes, since a sheet stays whole while any of its frames is held elsewhere: if
// one frame of twenty is in use, all twenty stay. Sheets are then forgotten unless they are in
// use, including those whose frames were all replaced by later sheets.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::set<std::string> inUse;
    for (const auto& [name, entry] : frames_)
        if (entry.frame.use_count() > 1) inUse.insert(entry.sheet);
    for (auto it = frames_.begin(); it != frames_.end();) {
        const Entry& entry = it->second;
        bool unused = entry.sheet.empty() ? entry.frame.use_count() == 1 : inUse.count(entry.sheet) == 0;
        if (unused)
            it = frames_.erase(it);
        else
            ++it;
    }
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        if (inUse.count(*it) == 0)
            it = sheets_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

void purgeUnusedRenderCaches() {
    // Frames go first because each holds a pointer to its texture and would otherwise keep it in
    // use.
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
    returnFreeMemory();
}

}  // namespace eng
