// The drop files as the game saves them on a desktop: written with the
// frame's saved values through the persistent store, read back as the new
// list before that frame's commit has put the file in place.
#include <gtest/gtest.h>

#include "DataTest.h"
#include "data/GameData.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

class SavedDropsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        saved = eng::SqliteKeyValueStore::open({.folder = writable}).store;
        ASSERT_TRUE(saved);
        eng::KeyValueStore::setShared(saved.get());
        relaunch();
    }
    void TearDown() override {
        eng::KeyValueStore::setShared(nullptr);
        saved.reset();
        DataTest::TearDown();
    }
    std::unique_ptr<eng::SqliteKeyValueStore> saved;
};

TEST_F(SavedDropsTest, AResultsListLandsWithItsFrameAndReadsBackBeforeIt) {
    GameData* data = GameData::getInstance();
    data->setChallangeCollectKind(2, {std::make_shared<Drop>(Drop{3, 2})});
    EXPECT_EQ(readDropFile(2), "") << "not on disk before the frame's commit";
    // A second result before the commit (or while the disk is full) merges
    // into the first one's list, not into the file's older one.
    DropList read = data->getChallengeCollectDrop(2);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->num, 2);
    read.push_back(std::make_shared<Drop>(Drop{5, 1}));
    data->setChallangeCollectKind(2, read);
    saved->commitFrame();
    EXPECT_EQ(saved->filesNotWritten(), 0u);
    EXPECT_NE(readDropFile(2), "");
    relaunch();
    EXPECT_EQ(data->getChallengeCollectDrop(2).size(), 2u);
}

}  // namespace
