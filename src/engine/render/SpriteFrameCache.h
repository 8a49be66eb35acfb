// Named sprite frames from sheets (a property list beside its picture). A
// sheet loaded later replaces frames of the same name, since stages and times
// of day reuse names. Frames and sheets that no sprite uses any more are
// dropped by removeUnusedSpriteFrames.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Reads the sheet's frames; the texture is named in the sheet, beside it.
    // Returns false (and reports a missing sheet once) when it cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the picture given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSheetLoaded(const std::string& plist) const;

    void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);
    // Null (and a missing-frame report, once) when no sheet has it.
    Ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    // Whether a frame of that name is loaded; reports nothing.
    bool hasSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that this sheet added and that no later sheet replaced.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops every sheet none of whose frames is held outside the cache, and
    // every loose frame that nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    struct Entry {
        Ptr<SpriteFrame> frame;
        std::string sheet;  // "" for frames added one by one
    };
    std::string sheetKey(const std::string& plist) const;
    std::map<std::string, Entry> frames_;
    std::set<std::string> sheets_;
};

// Drops cached frames, then textures, that nothing draws from. Scenes run this
// after building their successor: the director's purgeCachedData() calls it.
void purgeUnusedRenderCaches();

}  // namespace eng
