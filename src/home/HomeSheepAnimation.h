// The home sheep drawn as layered flip-books. Each of its twelve states is a
// row of frames and every frame a stack of part sprites (horns, colour, line
// art, body, cheeks, objects, effects). The data file "homeSheepData.json"
// gives each state's frame count and parts; speed and looping are built in.
// The list builds every frame of every state once, shows one state at a
// time, tints the colour parts from the three stat levels and swaps the horn
// parts to the size that the strength level gives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "ui/SheepLooks.h"

enum HOME_SHEEP_ANIME {
    HOME_SHEEP_TICKLISH = 0,
    HOME_SHEEP_NORMAL,
    HOME_SHEEP_WALK,
    HOME_SHEEP_SLEEP,
    HOME_SHEEP_SHAKE_HIP,
    HOME_SHEEP_HAIRY_S,
    HOME_SHEEP_HAIRY_M,
    HOME_SHEEP_HAIRY_L,
    HOME_SHEEP_EATING,
    HOME_SHEEP_END_EAT,
    HOME_SHEEP_TWINKLE,
    HOME_SHEEP_CUT_END,
};
inline constexpr int kHomeSheepAnimeCount = 12;

// The part names that frames are built from; the colour parts are the ones tinted.
enum PARTS_CATEGORY_HS {
    PARTS_HORN_B = 0,
    PARTS_COLOR_B,
    PARTS_LINE_B,
    PARTS_HORN_M,
    PARTS_OBJ_M,
    PARTS_BODY_M,
    PARTS_COLOR_M,
    PARTS_LINE_M,
    PARTS_CHEEK_M,
    PARTS_EFFECT_M,
    PARTS_OBJ_F,
    PARTS_BODY_F,
    PARTS_HORN_F,
    PARTS_EFFECT_F,
    PARTS_COLOR_F,
    PARTS_LINE_F,
};
inline constexpr int kPartsCategoryCount = 16;

enum HORN_SIZE {
    HORN_SIZE_1 = 1,
    HORN_SIZE_2,
    HORN_SIZE_3,
    HORN_SIZE_4,
    HORN_SIZE_5,
};

// One part of a state's frames as the data file names it.
struct Parts {
    std::string partsName;
    bool sizeFancFlag = false;  // comes in the five horn sizes
};

// One record of the data file: a state's frame-name prefix, frame count and parts.
struct AnimationFrameParts {
    int stateID = 0;  // kept, but the record's place in the file decides its state
    std::string stateName;
    int frameNum = 0;
    std::vector<Parts> partsList;  // drawing order, lowest first
};

// One part on its way to a sprite.
struct FrameParts {
    std::string spriteName;  // first "<state>_<part>", then the sprite-frame name
    int partCategory = PARTS_BODY_F;
    int hornSize = HORN_SIZE_1;
    bool sizeFancFlag = false;
    std::string baseName;  // "<state>_<part>_<frame>", to which a horn size is added
};

// A horn part sprite and the name that a horn size completes.
struct HornFuncSprite {
    std::string baseName;
    eng::Sprite* sprite = nullptr;
};

// How a state plays: engine frames per animation frame, and whether it loops.
struct HomeSheepAnimePlay {
    int frameInterval;
    bool loop;
};
const HomeSheepAnimePlay& homeSheepAnimePlay(HOME_SHEEP_ANIME state);
// "ticklish", "normal", ... "cut_end"; "" outside the states.
const char* homeSheepStateName(HOME_SHEEP_ANIME state);
// "horn_b", "color_b", ... "line_f"; "" outside the table.
const char* partsCategoryName(PARTS_CATEGORY_HS category);

// One frame: a stack of part sprites on a 300 by 300 canvas whose foothold
// is the node's origin.
class HomeSheepFrame : public eng::Node {
public:
    static eng::Ptr<HomeSheepFrame> create(const std::vector<FrameParts>& parts, eng::Color3B colour);
    bool init(const std::vector<FrameParts>& parts, eng::Color3B colour);

    virtual const std::vector<eng::Sprite*>& getColorSprites() const { return colorSprites; }
    virtual eng::Size getObjectSize() const { return objectSize; }

    void setFurColor(eng::Color3B colour);
    // Each horn part shows the sprite frame of its base name in that size.
    void setHornSize(HORN_SIZE size);
    const std::vector<HornFuncSprite>& getHornSprites() const { return hornSprites; }
    // The sprite-frame names that were not in the cache; those parts stay empty.
    const std::vector<std::string>& getMissingParts() const { return missingParts; }

private:
    std::vector<eng::Sprite*> colorSprites;
    std::vector<std::string> missingParts;
    std::vector<HornFuncSprite> hornSprites;
    eng::Size objectSize{300, 300};
};

// One state: its frames, stepped once per engine frame whether shown or not.
class HomeSheepFrameAnime : public eng::Node {
public:
    // parts: "<state>_<part>" names; every frame 1..frameNum gets a copy.
    static eng::Ptr<HomeSheepFrameAnime> create(const std::vector<FrameParts>& parts, int frameNum, eng::Color3B colour,
                                                int frameInterval, bool loop);
    bool init(const std::vector<FrameParts>& parts, int frameNum, eng::Color3B colour, int frameInterval, bool loop);

    // Back to the first frame, shown at once.
    void initFrame();
    void update(float dt) override;
    void setFurColor(eng::Color3B colour);
    void setHornSize(HORN_SIZE size);
    virtual eng::Size getObjectSize() const { return objectSize; }

    const std::vector<HomeSheepFrame*>& getFrames() const { return frameList; }
    // The frame shown (0-based), or -1 when the state has no frames.
    int shownFrame() const;
    const sheep_looks::FlipBookCounter& getCounter() const { return counter; }

private:
    void showFrame(int k);
    std::vector<HomeSheepFrame*> frameList;
    sheep_looks::FlipBookCounter counter;
    eng::Size objectSize{300, 300};
};

class HomeSheepAnimeList : public eng::Node {
public:
    static constexpr const char* kDataFile = "homeSheepData.json";
    static constexpr const char* kDataTag = "home_sheep_data";

    static eng::Ptr<HomeSheepAnimeList> create(int strLv, int phyLv, int figLv);
    bool init(int strLv, int phyLv, int figLv);

    virtual eng::Size getObjectSize() const { return objectSize; }
    virtual int getPrevHornSize() const { return prevHornSize; }

    // Shows that state from its first frame and hides every other.
    void setAnm(HOME_SHEEP_ANIME state);
    // Tints the colour parts from the three levels; the horns only ever grow.
    void setFurColor(int strLv, int phyLv, int figLv);
    static HORN_SIZE getHornType(int strLv);

    // Fills the frame records from the data file.
    void readJson();
    // The records of a data file's text. A file that cannot be used gives
    // none; what is wrong with it, and with any record, is logged.
    static std::vector<AnimationFrameParts> parseFrameRecords(const std::string& text);

    const std::vector<AnimationFrameParts>& getFrameRecords() const { return frameRecords; }
    // Null for a state that the file gave no record.
    HomeSheepFrameAnime* find(HOME_SHEEP_ANIME state) const;
    HORN_SIZE getHornSize() const { return hornSize; }

private:
    std::map<HOME_SHEEP_ANIME, HomeSheepFrameAnime*> animeMap;
    HORN_SIZE hornSize = HORN_SIZE_1;
    std::vector<HOME_SHEEP_ANIME> stateList;
    std::vector<AnimationFrameParts> frameRecords;
    eng::Size objectSize{300, 300};
    int prevHornSize = 0;
};
