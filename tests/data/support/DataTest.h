// The shared set-up of the data tests: the tables come from the fixture
// folders, saved values go to a fresh in-memory store that keeps a log of its
// writes, drop files go to a fresh temporary folder, the clock stands still at
// a chosen local time (the tests run in UTC) and host calls are recorded.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/bridge/RecordingHost.h"
#include "engine/storage/KeyValueStore.h"

class TestStore : public eng::KeyValueStore {
public:
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    int32_t getInt(const std::string& key, int32_t fallback) override;
    void setInt(const std::string& key, int32_t value) override;
    bool contains(const std::string& key) override { return values.count(key) > 0; }
    void commitFrame() override { ++commits; }

    std::map<std::string, int32_t> values;  // bools as 0 and 1
    std::vector<std::string> writes;        // keys, in write order
    int commits = 0;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reloads every table and the game data from the given fixture folders,
    // searched in order (so an override folder goes before "valid").
    void loadTables(const std::vector<std::string>& folders);
    // Rebuilds the game data from the store, as a new launch would.
    void relaunch();

    // Local (UTC) times.
    static std::time_t at(int year, int month, int day, int hour, int minute = 0, int second = 0);
    static std::tm tmAt(int year, int month, int day, int hour, int minute = 0, int second = 0);
    void setNow(std::time_t t);

    std::string readDropFile(int stageIndex) const;

    TestStore store;
    RecordingHost host;
    std::string writable;
    std::time_t now = 0;
};
