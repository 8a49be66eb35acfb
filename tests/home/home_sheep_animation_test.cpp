// The home sheep's flip-books: the shipped data file against the loaded
// pictures, the built-in speed and looping of every state, the faults of a
// data file, the tint of the colour parts and the horns that only grow.
#include <gtest/gtest.h>

#include <fstream>

#include "GLContext.h"
#include "HomeActorTest.h"
#include "data/GameData.h"
#include "data/PlayData.h"
#include "engine/platform/FileUtils.h"
#include "home/HomeSheep.h"
#include "home/HomeSheepAnimation.h"

namespace {

// Lists and sheep are built under the actor fixture's root, from the shipped data file unless a
// test puts its own in front. The timing checks share one rule: setAnm leaves a state's counter at
// 1, frames(n) adds n, and until the counter wraps or the state ends, the shown frame is the
// counter divided by the state's frameInterval.
class HomeSheepAnimationTest : public HomeActorTest {
protected:
    HomeSheepAnimeList* makeList(int str = 1, int phy = 1, int fig = 1) {
        auto made = HomeSheepAnimeList::create(str, phy, fig);
        // The root keeps the list alive after the local pointer goes, so the returned raw pointer
        // holds until the root lets go of it.
        root->addChild(made);
        return made.get();
    }
    // Puts a data file of this text in front of the shipped one.
    void useDataFile(const std::string& text) {
        const std::string folder = eng::test::scratchFolder("home_sheep_data");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the folder is searched.
        std::ofstream(folder + "/" + HomeSheepAnimeList::kDataFile) << text;
        eng::FileUtils::instance().addSearchPath(folder, true);
    }
    // A file of these records, each with one body part and one colour part.
    static std::string fileOf(const std::vector<std::pair<std::string, int>>& states) {
        std::string data;
        for (const auto& [name, frames] : states) {
            if (!data.empty()) data += ",";
            // stateID is 0 in each record; the loader goes by a record's place, as the
            // swapped-records test shows.
            data += R"({"stateID": 0, "stateName": ")" + name + R"(", "frameNum": )" + std::to_string(frames) +
                    R"(, "partsList": [{"parts": {"partsName": "body_m", "sizeFancFlag": false}},)"
                    R"({"parts": {"partsName": "color_m", "sizeFancFlag": false}}]})";
        }
        return R"({"name": "home_sheep_data", "data": [)" + data + "]}";
    }
    static std::string pictureOf(const eng::Node* node) {
        // A child that is no sprite gives an empty name rather than a null dereference.
        auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        return sprite ? sprite->getPictureName() : "";
    }
};

TEST_F(HomeSheepAnimationTest, TheShippedFileNamesEveryStateAndEveryPictureIsLoaded) {
    for (const auto& [level, horn] : std::vector<std::pair<int, int>>{{1, 1}, {20, 2}, {50, 3}, {90, 4}, {140, 5}}) {
        SCOPED_TRACE(level);
        GameData::getInstance()->setStrLv(level);
        HomeSheepAnimeList* list = makeList(level);
        EXPECT_EQ(list->getHornSize(), horn);
        ASSERT_EQ(list->getFrameRecords().size(), static_cast<size_t>(kHomeSheepAnimeCount));
        for (int s = 0; s < kHomeSheepAnimeCount; ++s) {
            const auto state = static_cast<HOME_SHEEP_ANIME>(s);
            const AnimationFrameParts& record = list->getFrameRecords()[static_cast<size_t>(s)];
            EXPECT_EQ(record.stateName, homeSheepStateName(state));
            HomeSheepFrameAnime* animation = list->find(state);
            ASSERT_NE(animation, nullptr);
            ASSERT_EQ(animation->getFrames().size(), static_cast<size_t>(record.frameNum));
            EXPECT_GE(record.frameNum, 2) << record.stateName;
            for (const HomeSheepFrame* frame : animation->getFrames()) {
                // front() in the message is evaluated only when the check fails, which is when the
                // list has something in it.
                EXPECT_TRUE(frame->getMissingParts().empty()) << frame->getMissingParts().front();
                EXPECT_EQ(frame->getChildren().size(), record.partsList.size());
                EXPECT_FALSE(frame->getColorSprites().empty()) << record.stateName << " has no wool to tint";
                ASSERT_FALSE(frame->getHornSprites().empty()) << record.stateName;
                const std::string horn_ = pictureOf(frame->getHornSprites().front().sprite);
                // The last six characters are the horn size with its ending, such as "_3.png".
                EXPECT_EQ(horn_.substr(horn_.size() - 6), "_" + std::to_string(horn) + ".png") << horn_;
            }
        }
        EXPECT_TRUE(takeLog(HomeSheepAnimeList::kDataFile).empty());
        // Takes the list out before the next level builds another, so the lists do not pile up
        // under the root.
        root->removeChild(list);
    }
}

TEST_F(HomeSheepAnimationTest, EveryStateStepsAtItsBuiltInSpeedAndLoopsOrRests) {
    HomeSheepAnimeList* list = makeList();
    for (int s = 0; s < kHomeSheepAnimeCount; ++s) {
        const auto state = static_cast<HOME_SHEEP_ANIME>(s);
        SCOPED_TRACE(homeSheepStateName(state));
        const HomeSheepAnimePlay& play = homeSheepAnimePlay(state);
        HomeSheepFrameAnime* animation = list->find(state);
        ASSERT_EQ(animation->getFrames().size(), 2u);
        list->setAnm(state);
        for (int other = 0; other < kHomeSheepAnimeCount; ++other)
            EXPECT_EQ(list->find(static_cast<HOME_SHEEP_ANIME>(other))->isVisible(), other == s);
        EXPECT_EQ(animation->shownFrame(), 0);
        EXPECT_TRUE(animation->getFrames()[0]->isVisible());
        EXPECT_FALSE(animation->getFrames()[1]->isVisible());
        // For an interval of 50 the counter starts at 1, so 48 more frames make 49, still frame 0,
        // and one more makes 50, frame 1.
        frames(play.frameInterval - 2);
        EXPECT_EQ(animation->shownFrame(), 0);
        frames(1);
        EXPECT_EQ(animation->shownFrame(), 1);
        EXPECT_TRUE(animation->getFrames()[1]->isVisible());
        EXPECT_FALSE(animation->getFrames()[0]->isVisible());
        // Three more intervals bring the counter to 4 * 50 = 200, a whole number of 100-tick
        // rounds, so a looping state is back on frame 0; one that does not loop stays on frame 1.
        frames(play.frameInterval * 3);
        EXPECT_EQ(animation->shownFrame(), play.loop ? 0 : 1);
    }
    // The ones that end rest on their last frame.
    EXPECT_FALSE(homeSheepAnimePlay(HOME_SHEEP_END_EAT).loop);
    EXPECT_FALSE(homeSheepAnimePlay(HOME_SHEEP_CUT_END).loop);
    EXPECT_EQ(homeSheepAnimePlay(HOME_SHEEP_NORMAL).frameInterval, 50);
}

TEST_F(HomeSheepAnimationTest, HiddenStatesStepTooAndShowingAStateAgainRestartsIt) {
    HomeSheepAnimeList* list = makeList();
    list->setAnm(HOME_SHEEP_NORMAL);
    frames(15);
    // The hidden tickle counts on, round its 2 frames of 10 ticks.
    HomeSheepFrameAnime* tickle = list->find(HOME_SHEEP_TICKLISH);
    EXPECT_FALSE(tickle->isVisible());
    // Measured from a reading, so the check holds wherever in its 20-tick round the hidden counter
    // stands.
    const unsigned before = tickle->getCounter().ticks();
    frames(3);
    EXPECT_EQ(tickle->getCounter().ticks(), (before + 3) % 20);
    // 15 + 3 + 37 = 55 frames on from 1 make 56, past the 50 ticks of the first frame.
    frames(37);
    EXPECT_EQ(list->find(HOME_SHEEP_NORMAL)->shownFrame(), 1);
    list->setAnm(HOME_SHEEP_NORMAL);
    EXPECT_EQ(list->find(HOME_SHEEP_NORMAL)->shownFrame(), 0);
    // A restart leaves the counter at 1, not 0, which is why the first frame change comes after
    // interval - 1 further frames.
    EXPECT_EQ(list->find(HOME_SHEEP_NORMAL)->getCounter().ticks(), 1u);
}

// name labels the case in a failure, text is the whole file, and logged is a piece that the one
// log line has to contain.
struct BadFile {
    const char* name;
    const char* text;
    const char* logged;
};

TEST_F(HomeSheepAnimationTest, AFileThatCannotBeUsedIsLoggedAndGivesNoRecords) {
    const BadFile files[] = {
        {"not JSON", R"({"name": "home_sheep_data", "data": [)", "not valid JSON"},
        {"not an object", R"([1, 2])", "root is not an object"},
        {"another tag", R"({"name": "sheep", "data": []})", "\"name\" is not \"home_sheep_data\""},
        {"no tag", R"({"data": []})", "\"name\" is not \"home_sheep_data\""},
        {"no data", R"({"name": "home_sheep_data"})", "no \"data\" array"},
        {"data not an array", R"({"name": "home_sheep_data", "data": {}})", "no \"data\" array"},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_TRUE(HomeSheepAnimeList::parseFrameRecords(file.text).empty());
        const auto lines = takeLog(HomeSheepAnimeList::kDataFile);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file.logged), std::string::npos) << lines[0];
    }
}

TEST_F(HomeSheepAnimationTest, ABadRecordKeepsItsPlaceAndSaysWhatIsWrong) {
    const std::string text = R"({"name": "home_sheep_data", "data": [
        {"stateID": 0, "stateName": "ticklish", "frameNum": 2,
         "partsList": [{"parts": {"partsName": "body_m", "sizeFancFlag": false}}]},
        {"stateID": 1, "stateName": "normal", "frameNum": "two", "partsList": []},
        7,
        {"stateID": 3, "frameNum": 1, "partsList": [{"parts": {"partsName": "horn_m", "sizeFancFlag": "yes"}}, 5]},
        {"stateID": 4, "stateName": "shake_hip", "frameNum": 2},
        {"stateID": 5, "stateName": "hairy_s", "frameNum": 20000000, "partsList": []},
        {"stateID": 6, "stateName": "hairy_m", "frameNum": -3, "partsList": []}
    ]})";
    const auto records = HomeSheepAnimeList::parseFrameRecords(text);
    // Seven entries in, seven records out: the bare 7 still takes up a place, since dropping it
    // would shift the later records onto other states.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0].partsList.size(), 1u);
    EXPECT_EQ(records[1].frameNum, 0);
    EXPECT_EQ(records[1].stateName, "normal");
    EXPECT_EQ(records[2].frameNum, 0);
    EXPECT_EQ(records[3].stateName, "");
    // The part with the bad flag stays, with the flag read as false, while the 5 that is no part
    // is dropped.
    ASSERT_EQ(records[3].partsList.size(), 1u);
    EXPECT_FALSE(records[3].partsList[0].sizeFancFlag);
    EXPECT_EQ(records[4].stateName, "shake_hip");
    EXPECT_TRUE(records[4].partsList.empty());
    // Frame counts are held between 0 and 60: 20000000 becomes 60, and -3 below becomes 0.
    EXPECT_EQ(records[5].frameNum, 60);
    EXPECT_EQ(records[6].frameNum, 0);
    const auto lines = takeLog(HomeSheepAnimeList::kDataFile);
    const char* expected[] = {"record 1: \"frameNum\" is not a whole number",
                              "record 2 is not an object",
                              "record 3 has no \"stateName\"",
                              "record 3, part 0: \"sizeFancFlag\" is not true or false",
                              "record 3, part 1 is not a part",
                              "record 4 has no \"partsList\"",
                              "record 5: \"frameNum\" 20000000 is cut to 60",
                              "record 6: \"frameNum\" is below 0",
                              "only 7 of 12 states"};
    for (const char* e : expected) {
        bool found = false;
        for (const auto& line : lines) found = found || line.find(e) != std::string::npos;
        EXPECT_TRUE(found) << e;
    }
    // Nine faults, nine lines: an extra message would fail here even though the expected ones were
    // found.
    EXPECT_EQ(lines.size(), std::size(expected));
}

TEST_F(HomeSheepAnimationTest, AShortFileLeavesTheSheepShowingNormalForTheMissingStates) {
    // Places 0, 1 and 2 are ticklish, normal and walk, so sleep has no frames and find gives null
    // for it; asking for it shows normal instead.
    useDataFile(fileOf({{"ticklish", 2}, {"normal", 2}, {"walk", 2}}));
    auto sheep = HomeSheep::create(1, 1, 1);
    sheep->initPosition({320, 400});
    root->addChild(sheep);
    EXPECT_NE(takeLog("only 3 of 12").size(), 0u);
    HomeSheepAnimeList* list = sheep->getSpriteSheep();
    EXPECT_EQ(list->find(HOME_SHEEP_SLEEP), nullptr);
    sheep->anmSleep();
    EXPECT_TRUE(list->find(HOME_SHEEP_NORMAL)->isVisible());
    EXPECT_FALSE(list->find(HOME_SHEEP_WALK)->isVisible());
    sheep->anmWalkMoveBy();
    EXPECT_TRUE(list->find(HOME_SHEEP_WALK)->isVisible());
    // The whole cycle runs on: shearing, eating and the tufts all do.
    GameData::getInstance()->setFur(1);
    sheep->anmHairyS();
    sheep->anmCut();
    sheep->anmEating();
    seconds(30);
    // Which of the two shows after 30 seconds depends on where the cycle stands, so both are
    // accepted.
    EXPECT_TRUE(list->find(HOME_SHEEP_NORMAL)->isVisible() || list->find(HOME_SHEEP_WALK)->isVisible());
}

TEST_F(HomeSheepAnimationTest, AnUnusableFileLeavesASheepWithoutFramesThatStillWorks) {
    // The lone brace makes the parse fail, so the list has no frames at all; the size and the
    // scissors' place below must come out without one.
    useDataFile("{");
    auto sheep = HomeSheep::create(1, 1, 1);
    root->addChild(sheep);
    EXPECT_EQ(takeLog("not valid JSON").size(), 1u);
    EXPECT_EQ(sheep->getSpriteSheep()->find(HOME_SHEEP_NORMAL), nullptr);
    EXPECT_FLOAT_EQ(sheep->getSpriteSheep()->getObjectSize().width, 300);
    EXPECT_FLOAT_EQ(sheep->getScissors()->getPositionX(), -90);
    EXPECT_FLOAT_EQ(sheep->getScissors()->getPositionY(), 90);
    sheep->anmNormal();
    seconds(12);
    GameData::getInstance()->setFur(8);
    sheep->anmHairyL();
    sheep->anmCut();
    // The state is kept apart from the pictures: HOME_SHEEP_HAIRY_L still stands after the anmCut
    // call, though there is no frame to show for it.
    EXPECT_EQ(sheep->getAnmState(), HOME_SHEEP_HAIRY_L);
}

TEST_F(HomeSheepAnimationTest, AMissingPictureIsLoggedOnce) {
    useDataFile(fileOf({{"ticklish", 2}, {"normal", 2}, {"nosuchstate", 3}}));
    makeList();
    const auto lines = takeLog("part pictures are not loaded");
    ASSERT_EQ(lines.size(), 1u);
    // 3 frames of 2 parts each make 6 missing pictures, gathered in one line that names the first.
    EXPECT_NE(lines[0].find("6 part pictures"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("nosuchstate_body_m_1.png"), std::string::npos) << lines[0];
}

// The state a record animates is its place in the file, while the speed and
// looping stay the state's own.
TEST_F(HomeSheepAnimationTest, SwappedRecordsSwapTheFramesButNotTheSpeed) {
    useDataFile(fileOf({{"normal", 2}, {"ticklish", 2}}));
    HomeSheepAnimeList* list = makeList();
    HomeSheepFrameAnime* tickle = list->find(HOME_SHEEP_TICKLISH);
    EXPECT_EQ(pictureOf(tickle->getFrames()[0]->getChildren()[0].get()), "normal_body_m_1.png");
    EXPECT_EQ(pictureOf(list->find(HOME_SHEEP_NORMAL)->getFrames()[1]->getChildren()[0].get()),
              "ticklish_body_m_2.png");
    list->setAnm(HOME_SHEEP_TICKLISH);
    // 1 + 9 = 10 ticks turn the page at the tickle's speed; at normal's interval of 50 it would
    // still be on frame 0.
    frames(9);
    EXPECT_EQ(tickle->shownFrame(), 1);
}

TEST_F(HomeSheepAnimationTest, ColourPartsTakeTheTintAndTheHornsOnlyGrow) {
    HomeSheepAnimeList* list = makeList(1, 60, 1);
    // Kept through the calls below, so setFurColor has to change the sprites in place and not
    // rebuild the frames.
    const HomeSheepFrame* frame = list->find(HOME_SHEEP_WALK)->getFrames()[0];
    const eng::Color3B green = PlayData::getColor(1, 60, 1);
    ASSERT_EQ(frame->getColorSprites().size(), 1u);
    EXPECT_EQ(frame->getColorSprites()[0]->getColor(), green);
    for (const auto& part : frame->getChildren()) {
        const std::string name = pictureOf(part.get());
        // The tint belongs to the colour parts; the other parts keep the default colour.
        if (name.find("_color_") == std::string::npos) {
            EXPECT_EQ(part->getColor(), eng::Color3B{}) << name;
        }
    }
    // Creation alone does not record a horn size; the first setFurColor does.
    EXPECT_EQ(list->getPrevHornSize(), 0);

    list->setFurColor(150, 1, 1);
    EXPECT_EQ(frame->getColorSprites()[0]->getColor(), PlayData::getColor(150, 1, 1));
    // The picture name runs state, part, frame, horn size: frame 1 with size 5.
    EXPECT_EQ(pictureOf(frame->getHornSprites()[0].sprite), "walk_horn_m_1_5.png");
    EXPECT_EQ(list->getPrevHornSize(), 5);
    // 60 lies between levels 50 and 90, which give sizes 3 and 4 on a new list, yet the horn stays
    // at 5 while the tint follows the level down.
    list->setFurColor(60, 1, 1);
    EXPECT_EQ(pictureOf(frame->getHornSprites()[0].sprite), "walk_horn_m_1_5.png");
    EXPECT_EQ(frame->getColorSprites()[0]->getColor(), PlayData::getColor(60, 1, 1));
    list->setFurColor(100, 1, 1);
    EXPECT_EQ(pictureOf(frame->getHornSprites()[0].sprite), "walk_horn_m_1_5.png");
    EXPECT_FLOAT_EQ(frame->getHornSprites()[0].sprite->getAnchorPoint().y, 0.1f);
}

}  // namespace
