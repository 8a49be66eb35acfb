// A key-value store that lives only in memory: the store the game gets until
// a persistent one is installed, and a plain store for tests.
#pragma once

#include <functional>
#include <map>

#include "engine/storage/KeyValueStore.h"

namespace eng {

// Visits saved values in key order: the key, whether it was written as a
// bool, and its value (0 or 1 for a bool).
using ValueVisitor = std::function<void(const std::string& key, bool isBool, int32_t value)>;

// One stored value: bools and ints share one column, the kind says which was written.
struct StoredValue {
    enum class Kind { boolean = 0, integer = 1 };
    Kind kind = Kind::integer;
    int32_t value = 0;
    bool operator==(const StoredValue&) const = default;
};

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    int32_t getInt(const std::string& key, int32_t fallback) override;
    void setInt(const std::string& key, int32_t value) override;
    bool contains(const std::string& key) override;
    void commitFrame() override {}

    const std::map<std::string, StoredValue>& values() const { return values_; }
    void forEachValue(const ValueVisitor& visit) const;

private:
    std::map<std::string, StoredValue> values_;
};

}  // namespace eng
