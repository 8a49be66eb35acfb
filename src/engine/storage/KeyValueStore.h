// The persistent key-value store: bool and int values by string key, with a
// default on read. A write reads back at once; the writes of one frame are
// committed together before that frame is shown (see commitFrame).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool getBool(const std::string& key, bool fallback) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual int32_t getInt(const std::string& key, int32_t fallback) = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual bool contains(const std::string& key) = 0;
    // Makes every write since the last commit durable, as one transaction.
    virtual void commitFrame() = 0;

    // Replaces a whole file (in the store's folder) as part of this frame's
    // writes, so that after a crash at any moment the file and the saved
    // values come from the same frame. This plain version writes the file at
    // once; false when it could not be written or queued.
    virtual bool writeFileWithFrame(const std::string& path, const std::string& contents);
    // What a file will hold once the writes queued for it reach the disk;
    // nothing when none are waiting. Main thread only.
    virtual std::optional<std::string> queuedFile(const std::string& path) const;

    // The store the game uses. Until setShared is called this is an in-memory
    // store, which is what tests get unless they install another.
    static KeyValueStore& shared();
    static void setShared(KeyValueStore* store);
};

}  // namespace eng
