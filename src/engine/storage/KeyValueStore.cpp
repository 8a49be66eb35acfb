#include "engine/storage/KeyValueStore.h"

#include "engine/storage/MemoryKeyValueStore.h"

namespace eng {
namespace {
KeyValueStore*& installed() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::shared() {
    static MemoryKeyValueStore memoryStore;
    KeyValueStore* store = installed();
    return store ? *store : memoryStore;
}

// The caller keeps ownership; passing null goes back to the in-memory store.
void KeyValueStore::setShared(KeyValueStore* store) { installed() = store; }

}  // namespace eng
