/*
 * Holds one process-wide pointer to the installed store, which shared() reads and setShared()
 * replaces, and the plain file methods that write at once and queue nothing.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace eng {
namespace {
KeyValueStore*& installed() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

// Values set in the in-memory store stay there while another store is installed, and show again
// after setShared(nullptr).
KeyValueStore& KeyValueStore::shared() {
    static MemoryKeyValueStore memoryStore;
    KeyValueStore* store = installed();
    return store ? *store : memoryStore;
}

bool KeyValueStore::writeFileWithFrame(const std::string& path, const std::string& contents) {
    return FileUtils::instance().writeStringToFile(contents, path);
}

std::optional<std::string> KeyValueStore::queuedFile(const std::string&) const { return std::nullopt; }

// The caller keeps ownership; passing null goes back to the in-memory store.
void KeyValueStore::setShared(KeyValueStore* store) { installed() = store; }

}  // namespace eng
