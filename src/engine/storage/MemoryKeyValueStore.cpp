#include "engine/storage/MemoryKeyValueStore.h"

namespace eng {

// A value read as the other kind converts: a bool reads as 0 or 1, an int as
// "not zero".
bool MemoryKeyValueStore::getBool(const std::string& key, bool fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value != 0;
}

void MemoryKeyValueStore::setBool(const std::string& key, bool value) {
    values_[key] = {StoredValue::Kind::boolean, value ? 1 : 0};
}

int32_t MemoryKeyValueStore::getInt(const std::string& key, int32_t fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value;
}

void MemoryKeyValueStore::setInt(const std::string& key, int32_t value) {
    values_[key] = {StoredValue::Kind::integer, value};
}

void MemoryKeyValueStore::forEachValue(const ValueVisitor& visit) const {
    for (const auto& [key, stored] : values_) visit(key, stored.kind == StoredValue::Kind::boolean, stored.value);
}

bool MemoryKeyValueStore::contains(const std::string& key) { return values_.count(key) != 0; }

}  // namespace eng
