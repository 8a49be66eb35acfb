/*
 * Builds a closed world for each data test and takes it down again. SetUp puts the temporary
 * folder, store, host and clock in place before it loads the tables, because loading ends in a
 * relaunch that reads saved values. Those parts belong to the test object, so TearDown must detach
 * them from the engine before the object dies.
 */
#include "DataTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bridge/Host.h"
#include "data/DropOfTreesData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PlayData.h"
#include "data/RareCharaData.h"
#include "data/StageData.h"
#include "data/TemporaryChallengeData.h"
#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

bool TestStore::getBool(const std::string& key, bool fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second != 0;
}
void TestStore::setBool(const std::string& key, bool value) {
    values[key] = value ? 1 : 0;
    // The key is logged on every call, even if the value stays the same, so tests can count and
    // order writes.
    writes.push_back(key);
}
int32_t TestStore::getInt(const std::string& key, int32_t fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}
void TestStore::setInt(const std::string& key, int32_t value) {
    values[key] = value;
    writes.push_back(key);
}

void DataTest::SetUp() {
    setenv("TZ", "UTC", 1);
    tzset();
    // mkdtemp replaces the X characters in place, so the string then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tepo-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writable = pattern + "/";
    eng::FileUtils::instance().setWritablePath(writable);
    eng::KeyValueStore::setShared(&store);
    Host::setCurrent(&host);
    setNow(at(2026, 3, 10, 12, 0));
    loadTables({"valid"});
}

void DataTest::TearDown() {
    // The run goes first, while the host, store and clock are still attached.
    TemporaryChallengeData::destructInstance();
    Host::setCurrent(nullptr);
    eng::KeyValueStore::setShared(nullptr);
    eng::Clock::setSource({});
    // With an error code, a failed removal does not throw out of the tear-down.
    std::error_code ec;
    fs::remove_all(writable, ec);
}

void DataTest::loadTables(const std::vector<std::string>& folders) {
    eng::FileUtils::instance().setAssetRoot(DATA_FIXTURES);
    eng::FileUtils::instance().setSearchPaths(folders);
    StageData::getInstance()->init();
    ItemData::getInstance()->init();
    RareCharaData::getInstance()->init();
    DropOfTreesData::getInstance()->init();
    relaunch();
}

void DataTest::relaunch() {
    GameData::getInstance()->init();
    // PlayData copies the coin total from GameData, so it has to follow it.
    PlayData::getInstance()->init();
    TemporaryChallengeData::destructInstance();
}

std::time_t DataTest::at(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

std::tm DataTest::tmAt(int year, int month, int day, int hour, int minute, int second) {
    std::time_t t = at(year, month, day, hour, minute, second);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

void DataTest::setNow(std::time_t t) {
    now = t;
    // The source reads the member through this, so it must be cleared before the test object is
    // gone.
    eng::Clock::setSource([this] { return now; });
}

std::string DataTest::readDropFile(int stageIndex) const {
    std::ifstream in(writable + GameData::dropFileName(stageIndex));
    // A missing file gives an empty string.
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
