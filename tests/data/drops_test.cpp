// The per-stage drop files: the written dictionary, reading back in order,
// skipping broken entries, and a failed write that leaves the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "DataTest.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlistValue.h"

namespace {
std::vector<std::pair<int, int>> pairsOf(const DropList& drops) {
    std::vector<std::pair<int, int>> out;
    for (const auto& d : drops) out.emplace_back(d->kind, d->num);
    return out;
}

DropList listOf(std::initializer_list<std::pair<int, int>> pairs) {
    DropList out;
    for (auto [kind, num] : pairs) out.push_back(std::make_shared<Drop>(Drop{kind, num}));
    return out;
}
}  // namespace

class DropsTest : public DataTest {
protected:
    GameData* gd() { return GameData::getInstance(); }
    eng::PlistDict fileDict(int stageIndex) {
        return eng::parsePlistDict(readDropFile(stageIndex)).value_or(eng::PlistDict{{"unreadable", 1}});
    }
};

TEST_F(DropsTest, AListIsWrittenByPositionAndReadBackInOrder) {
    gd()->setChallangeCollectKind(4, listOf({{3, 2}, {7, 1}}));
    eng::PlistDict root = fileDict(4);
    ASSERT_EQ(root.size(), 2u);
    const eng::PlistDict* first = root.at("0").asDict();
    const eng::PlistDict* second = root.at("1").asDict();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->at("kind").asInt(), 3);
    EXPECT_EQ(first->at("num").asInt(), 2);
    EXPECT_EQ(second->at("kind").asInt(), 7);
    EXPECT_EQ(second->at("num").asInt(), 1);

    relaunch();
    EXPECT_EQ(pairsOf(gd()->getChallengeCollectDrop(4)), (std::vector<std::pair<int, int>>{{3, 2}, {7, 1}}));
    EXPECT_TRUE(gd()->getChallengeCollectDrop(3).empty());  // never saved
}

TEST_F(DropsTest, ARewriteReplacesTheWholeFile) {
    gd()->setChallangeCollectKind(0, listOf({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    gd()->setChallangeCollectKind(0, listOf({{8, 1}, {9, 2}}));
    EXPECT_EQ(fileDict(0).size(), 2u);
    EXPECT_EQ(pairsOf(gd()->getChallengeCollectDrop(0)), (std::vector<std::pair<int, int>>{{8, 1}, {9, 2}}));

    gd()->setChallangeCollectKind(0, {});
    EXPECT_TRUE(fileDict(0).empty());
    EXPECT_TRUE(gd()->getChallengeCollectDrop(0).empty());
}

TEST_F(DropsTest, StagesOutsideTheTableTouchNoFile) {
    for (int bad : {-1, 10}) {
        gd()->setChallangeCollectKind(bad, listOf({{1, 1}}));
        EXPECT_TRUE(gd()->getChallengeCollectDrop(bad).empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(writable));
}

TEST_F(DropsTest, BrokenEntriesAreSkipped) {
    eng::PlistDict root{{"0", eng::PlistDict{{"kind", 1}, {"num", 1}}},
                        {"1", eng::PlistDict{{"kind", 2}}},
                        {"2", "not a dictionary"},
                        {"3", eng::PlistDict{{"kind", "three"}, {"num", 3}}},
                        {"4", eng::PlistDict{{"kind", 4}, {"num", 4}}},
                        {"extra", eng::PlistDict{{"kind", 5}, {"num", 5}}}};
    std::ofstream(writable + GameData::dropFileName(2)) << eng::writePlistDict(root);
    EXPECT_EQ(pairsOf(gd()->getChallengeCollectDrop(2)), (std::vector<std::pair<int, int>>{{1, 1}, {4, 4}}));

    std::ofstream(writable + GameData::dropFileName(2)) << "not a property list";
    EXPECT_TRUE(gd()->getChallengeCollectDrop(2).empty());
}

// A count is held to 0..INT_MAX where it is read; an item that the item
// table does not hold is kept (a damaged table must not cost the list), and
// only a kind that is no int at all is skipped like a broken entry.
TEST_F(DropsTest, CountsAreHeldToTheirRangeAndUnknownItemsKept) {
    eng::PlistDict root{
        {"0", eng::PlistDict{{"kind", 1}, {"num", INT_MAX}}},   {"1", eng::PlistDict{{"kind", 2}, {"num", -5}}},
        {"2", eng::PlistDict{{"kind", 3}, {"num", 1LL << 40}}}, {"3", eng::PlistDict{{"kind", 4}, {"num", 0}}},
        {"4", eng::PlistDict{{"kind", 10}, {"num", 1}}},        {"5", eng::PlistDict{{"kind", -1}, {"num", 1}}},
        {"6", eng::PlistDict{{"kind", 1LL << 33}, {"num", 1}}}};
    std::ofstream(writable + GameData::dropFileName(3)) << eng::writePlistDict(root);
    std::vector<std::string> lines;
    eng::LogSink previous =
        eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    const DropList drops = gd()->getChallengeCollectDrop(3);
    eng::setLogSink(previous);
    EXPECT_EQ(pairsOf(drops),
              (std::vector<std::pair<int, int>>{{1, INT_MAX}, {2, 0}, {3, INT_MAX}, {4, 0}, {10, 1}, {-1, 1}}));
    auto said = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(said("stage_3.plist, entry 1, \"num\" is -5"), 1);
    EXPECT_EQ(said("stage_3.plist, entry 2, \"num\" is 1099511627776"), 1);
    EXPECT_EQ(said("skipped 1 "), 1);
    EXPECT_TRUE(std::filesystem::exists(writable + GameData::dropFileName(3) + ".damaged"));
}

// A write that fails half-way (here: the file size limit) must leave the
// previous list whole.
TEST_F(DropsTest, AFailedWriteLeavesThePreviousFile) {
    gd()->setChallangeCollectKind(1, listOf({{3, 2}}));
    const std::string before = readDropFile(1);
    ASSERT_FALSE(before.empty());

    DropList big;
    for (int i = 0; i < 200; ++i) big.push_back(std::make_shared<Drop>(Drop{i, i}));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<std::string> lines;
    eng::LogSink previous =
        eng::setLogSink([&](eng::LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    gd()->setChallangeCollectKind(1, big);
    eng::setLogSink(previous);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "stage_1.plist: could not be written; the previous list stays on disk"),
        1);

    EXPECT_EQ(readDropFile(1), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(writable), {}), 1);  // no temporary left behind
    relaunch();
    EXPECT_EQ(pairsOf(gd()->getChallengeCollectDrop(1)), (std::vector<std::pair<int, int>>{{3, 2}}));
}

// A file that does not read back whole would be lost at the next save: it is
// copied aside first, once however often it is read, and a new damage gets a
// copy of its own.
TEST_F(DropsTest, AFileThatDoesNotReadBackWholeIsCopiedAsideOnce) {
    const std::string path = writable + GameData::dropFileName(2);
    std::ofstream(path) << "not a property list";
    EXPECT_TRUE(gd()->getChallengeCollectDrop(2).empty());
    relaunch();
    EXPECT_TRUE(gd()->getChallengeCollectDrop(2).empty());
    gd()->setChallangeCollectKind(2, listOf({{6, 1}}));
    EXPECT_EQ(fileDict(2).size(), 1u);

    eng::PlistDict half{{"0", eng::PlistDict{{"kind", 1}, {"num", 1}}}, {"1", eng::PlistDict{{"kind", 2}}}};
    std::ofstream(path, std::ios::trunc) << eng::writePlistDict(half);
    EXPECT_EQ(gd()->getChallengeCollectDrop(2).size(), 1u);

    std::ifstream first(path + ".damaged"), second(path + ".damaged-2");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "not a property list");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), eng::writePlistDict(half));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(writable), {}), 3);
}

// A drop file that is a link (a folder copied in) is not followed: what it
// points at is neither read, nor copied into the folder, nor written. The
// link is moved aside like a file that cannot be read, and the next result
// writes a file of the folder's own.
TEST_F(DropsTest, ADropFileThatIsALinkIsNeverFollowed) {
    const std::string outside = writable.substr(0, writable.size() - 1) + "-outside.plist";
    const std::string secret = eng::writePlistDict(eng::PlistDict{{"0", eng::PlistDict{{"kind", 1}, {"num", 7}}}});
    std::ofstream(outside) << secret;
    const std::string path = writable + GameData::dropFileName(4);
    ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
    relaunch();
    EXPECT_TRUE(gd()->getChallengeCollectDrop(4).empty());
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".damaged"));
    gd()->setChallangeCollectKind(4, listOf({{6, 1}}));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(fileDict(4).size(), 1u);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), secret);
    std::filesystem::remove(outside);
}
