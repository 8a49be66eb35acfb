/*
 * Builds and runs the home sheep's flip-books from a JSON file. The text is parsed into records,
 * the list pairs each record with a state by its position, and a state builds its numbered frames,
 * each a stack of sprites. After that the list only switches visibility, while each state advances
 * its own counter on every update. Colour and horn changes go down from list to state to frame,
 * where they reach the sprites noted at build time. A bad record costs only its own contents, but
 * a file-wide fault leaves the list with no states at all.
 */
#include "home/HomeSheepAnimation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/TableFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
// Indexed by the enum's value, so the order must follow HOME_SHEEP_ANIME. Picture names don't come
// from here: they are built from the stateName in the data file.
const char* const kStateNames[kHomeSheepAnimeCount] = {
    "ticklish", "normal",  "walk",   "sleep",   "shake_hip", "hairy_s",
    "hairy_m",  "hairy_l", "eating", "end_eat", "twinkle",   "cut_end",
};
// Also indexed by the enum's value: engine frames per picture, then looping. Only entry 9
// (END_EAT, 70) and entry 11 (CUT_END, 50) play once.
const HomeSheepAnimePlay kPlays[kHomeSheepAnimeCount] = {
    {10, true}, {50, true}, {50, true}, {55, true},  {30, true}, {55, true},
    {60, true}, {40, true}, {15, true}, {70, false}, {10, true}, {50, false},
};
// In the order of PARTS_CATEGORY_HS. This is not the drawing order, which follows the record's
// partsList.
const char* const kPartNames[kPartsCategoryCount] = {
    "horn_b",  "color_b",  "line_b", "horn_m", "obj_m",  "body_m",   "color_m", "line_m",
    "cheek_m", "effect_m", "obj_f",  "body_f", "horn_f", "effect_f", "color_f", "line_f",
};
// More frames than any state could want; each is built when the scene starts.
constexpr int kMostFrames = 60;
// Every part stands on the frame's foothold: the canvas's middle, a tenth up from its bottom.
constexpr eng::Vec2 kPartAnchor{0.5f, 0.1f};

// The match is exact, so a colour part spelled otherwise in the data file is drawn but never
// tinted.
bool isColourPart(const std::string& partsName) {
    return partsName == "color_b" || partsName == "color_m" || partsName == "color_f";
}

// Appends an underscore and the number: "walk_line_m" and 2 give "walk_line_m_2". Results must
// stay below 160 characters, as snprintf cuts off the rest.
std::string numbered(const std::string& base, int n) {
    char name[160];
    std::snprintf(name, sizeof name, "%s_%d", base.c_str(), n);
    return name;
}

void warn(const std::string& message) {
    eng::log(eng::LogLevel::warning, "tepo", std::string(HomeSheepAnimeList::kDataFile) + ": " + message);
}

// Reads the file's members leniently: a missing or mistyped member is logged
// and read as its zero value, so one bad record keeps its place and the
// states after it stay where they belong.
class Reader {
public:
    // The text passed in names the place in the file and starts each of this reader's warnings.
    explicit Reader(std::string where) : where_(std::move(where)) {}

    // Returns null without a warning when the value is not an object, so the caller has to report
    // that case itself. The pointer leads into the parsed document and is good only as long as
    // that lives.
    const rapidjson::Value* member(const rapidjson::Value& from, const char* key) {
        if (!from.IsObject()) return nullptr;
        auto m = from.FindMember(key);
        if (m != from.MemberEnd()) return &m->value;
        warn(where_ + " has no \"" + key + "\"");
        return nullptr;
    }
    // IsInt accepts only whole numbers that fit an int: 3.0 or 3000000000 is logged and read as 0.
    int readInt(const rapidjson::Value& from, const char* key) {
        const rapidjson::Value* v = member(from, key);
        if (!v) return 0;
        if (v->IsInt()) return v->GetInt();
        warn(where_ + ": \"" + key + "\" is not a whole number");
        return 0;
    }
    std::string readString(const rapidjson::Value& from, const char* key) {
        const rapidjson::Value* v = member(from, key);
        if (!v) return "";
        if (v->IsString()) return v->GetString();
        warn(where_ + ": \"" + key + "\" is not a string");
        return "";
    }
    bool readBool(const rapidjson::Value& from, const char* key) {
        const rapidjson::Value* v = member(from, key);
        if (!v) return false;
        if (v->IsBool()) return v->GetBool();
        warn(where_ + ": \"" + key + "\" is not true or false");
        return false;
    }

private:
    std::string where_;
};

// Returns a record whatever the input, because the caller pairs records with states by position;
// dropping one would shift all later states.
AnimationFrameParts readRecord(const rapidjson::Value& value, size_t index) {
    AnimationFrameParts record;
    const std::string where = "record " + std::to_string(index);
    if (!value.IsObject()) {
        warn(where + " is not an object; its state has no frames");
        return record;
    }
    Reader reader(where);
    record.stateID = reader.readInt(value, "stateID");
    record.stateName = reader.readString(value, "stateName");
    record.frameNum = reader.readInt(value, "frameNum");
    if (record.frameNum < 0) {
        warn(where + ": \"frameNum\" is below 0; the state has no frames");
        record.frameNum = 0;
    } else if (record.frameNum > kMostFrames) {
        // Every frame is built up front; a count like this is a typing error.
        warn(where + ": \"frameNum\" " + std::to_string(record.frameNum) + " is cut to " + std::to_string(kMostFrames));
        // A count of 600 becomes 60, so pictures numbered above 60 are never asked for.
        record.frameNum = kMostFrames;
    }
    const rapidjson::Value* list = reader.member(value, "partsList");
    // The frame count is already set here, so a record without parts still gives a state that
    // steps through empty frames.
    if (!list) return record;
    if (!list->IsArray()) {
        warn(where + ": \"partsList\" is not an array; its frames are empty");
        return record;
    }
    for (rapidjson::SizeType p = 0; p < list->Size(); ++p) {
        Reader partReader(where + ", part " + std::to_string(p));
        const rapidjson::Value* parts = partReader.member((*list)[p], "parts");
        // An entry that is an object without "parts" was already logged by member(), so the inner
        // test warns only about the other two cases: "parts" of the wrong type, or an entry that
        // is no object.
        if (!parts || !parts->IsObject()) {
            if (parts || !(*list)[p].IsObject())
                warn(where + ", part " + std::to_string(p) + " is not a part; left out");
            continue;
        }
        Parts part;
        part.partsName = partReader.readString(*parts, "partsName");
        part.sizeFancFlag = partReader.readBool(*parts, "sizeFancFlag");
        // Appending keeps the file's order, which becomes the order in which the sprites are added
        // to a frame.
        record.partsList.push_back(std::move(part));
    }
    return record;
}

// Notes a file-wide fault for the host and says it in the log.
void fault(const std::string& reason) {
    TableFile::noteProblem(HomeSheepAnimeList::kDataFile, reason);
    warn(reason + "; the sheep has no frames");
}
}  // namespace

// A value outside the table gets the normal state's timing instead of reading past the array.
const HomeSheepAnimePlay& homeSheepAnimePlay(HOME_SHEEP_ANIME state) {
    const int i = static_cast<int>(state);
    return kPlays[i >= 0 && i < kHomeSheepAnimeCount ? i : HOME_SHEEP_NORMAL];
}

const char* homeSheepStateName(HOME_SHEEP_ANIME state) {
    const int i = static_cast<int>(state);
    return i >= 0 && i < kHomeSheepAnimeCount ? kStateNames[i] : "";
}

const char* partsCategoryName(PARTS_CATEGORY_HS category) {
    const int i = static_cast<int>(category);
    return i >= 0 && i < kPartsCategoryCount ? kPartNames[i] : "";
}

// ---- one frame -------------------------------------------------------------------

eng::Ptr<HomeSheepFrame> HomeSheepFrame::create(const std::vector<FrameParts>& parts, eng::Color3B colour) {
    return eng::create<HomeSheepFrame>(parts, colour);
}

bool HomeSheepFrame::init(const std::vector<FrameParts>& parts, eng::Color3B colour) {
    if (!Node::init()) return false;
    objectSize = {300, 300};
    for (const FrameParts& part : parts) {
        auto picture = eng::SpriteFrameCache::instance().getSpriteFrameByName(part.spriteName);
        // The name is kept for the list's summary warning. The sprite is still created, so a horn
        // part whose picture is absent can get one at a later horn size.
        if (!picture) missingParts.push_back(part.spriteName);
        auto sprite = eng::Sprite::createWithSpriteFrame(picture);
        sprite->setAnchorPoint(kPartAnchor);
        // With all anchors at the node's origin the layers line up. In a 300 by 300 picture that
        // point is 150 across and 30 up.
        sprite->setPosition(0, 0);
        addChild(sprite);
        // The bare pointers kept here and in colorSprites rely on the sprites staying children of
        // this frame.
        if (part.sizeFancFlag) hornSprites.push_back({part.baseName, sprite.get()});
        if (part.partCategory == PARTS_COLOR_B || part.partCategory == PARTS_COLOR_M ||
            part.partCategory == PARTS_COLOR_F) {
            sprite->setColor(colour);
            colorSprites.push_back(sprite.get());
        }
    }
    return true;
}

void HomeSheepFrame::setFurColor(eng::Color3B colour) {
    for (eng::Sprite* sprite : colorSprites) sprite->setColor(colour);
}

void HomeSheepFrame::setHornSize(HORN_SIZE size) {
    for (const HornFuncSprite& horn : hornSprites) {
        // The base name already holds the frame number, so "walk_horn_m_2" at size 3 becomes
        // "walk_horn_m_2_3.png".
        horn.sprite->setSpriteFrame(numbered(horn.baseName, size) + ".png");
        // Anchor and position are set again so that the new picture stands on the same foothold as
        // the other layers.
        horn.sprite->setAnchorPoint(kPartAnchor);
        horn.sprite->setPosition(0, 0);
    }
}

// ---- one state --------------------------------------------------------------------

eng::Ptr<HomeSheepFrameAnime> HomeSheepFrameAnime::create(const std::vector<FrameParts>& parts, int frameNum,
                                                          eng::Color3B colour, int frameInterval, bool loop) {
    return eng::create<HomeSheepFrameAnime>(parts, frameNum, colour, frameInterval, loop);
}

bool HomeSheepFrameAnime::init(const std::vector<FrameParts>& parts, int frameNum, eng::Color3B colour,
                               int frameInterval, bool loop) {
    if (!Node::init()) return false;
    // Picture names count from 1 while frameList counts from 0: the frame at index 0 shows the
    // pictures ending in 1.
    for (int k = 1; k <= frameNum; ++k) {
        std::vector<FrameParts> frameParts = parts;
        for (FrameParts& part : frameParts) {
            // The base name must be taken before spriteName is overwritten below. For k = 2 and
            // horn size 3, "walk_horn_m" gives the base "walk_horn_m_2" and the picture
            // "walk_horn_m_2_3.png"; a part without sizes, "walk_line_m", gives
            // "walk_line_m_2.png".
            part.baseName = numbered(part.spriteName, k);
            part.spriteName =
                part.sizeFancFlag ? numbered(part.baseName, part.hornSize) + ".png" : part.baseName + ".png";
        }
        auto frame = HomeSheepFrame::create(frameParts, colour);
        frameList.push_back(frame.get());
        addChild(frame);
    }
    scheduleUpdate();
    // The counter gets the same count as the loop above, so its positions match the indexes of
    // frameList. No frame is hidden yet; that first happens in showFrame.
    counter = sheep_looks::FlipBookCounter(frameNum, frameInterval, loop);
    if (!frameList.empty()) objectSize = frameList.front()->getObjectSize();
    return true;
}

// Exactly one frame is visible for an index within the list; any other index hides them all.
void HomeSheepFrameAnime::showFrame(int k) {
    for (size_t i = 0; i < frameList.size(); ++i) frameList[i]->setVisible(static_cast<int>(i) == k);
}

int HomeSheepFrameAnime::shownFrame() const { return frameList.empty() ? -1 : counter.shown(); }

// The elapsed time is ignored: each call is one step, so the playing speed follows the engine's
// frame rate.
void HomeSheepFrameAnime::update(float) { showFrame(counter.step()); }

void HomeSheepFrameAnime::initFrame() { showFrame(counter.restart()); }

void HomeSheepFrameAnime::setFurColor(eng::Color3B colour) {
    for (HomeSheepFrame* frame : frameList) frame->setFurColor(colour);
}

void HomeSheepFrameAnime::setHornSize(HORN_SIZE size) {
    for (HomeSheepFrame* frame : frameList) frame->setHornSize(size);
}

// ---- the list ------------------------------------------------------------------------

eng::Ptr<HomeSheepAnimeList> HomeSheepAnimeList::create(int strLv, int phyLv, int figLv) {
    return eng::create<HomeSheepAnimeList>(strLv, phyLv, figLv);
}

// The cast does no range check and relies on hornType giving a value from 1 to 5, since the number
// goes straight into picture names.
HORN_SIZE HomeSheepAnimeList::getHornType(int strLv) { return static_cast<HORN_SIZE>(sheep_looks::hornType(strLv)); }

// The checks run from the outside in, and each file-wide fault returns an empty list. Past them
// there is one record per element of "data", good or bad. A wrong number of records is only logged
// here; init deals with it.
std::vector<AnimationFrameParts> HomeSheepAnimeList::parseFrameRecords(const std::string& text) {
    std::vector<AnimationFrameParts> records;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        fault("not valid JSON (at byte " + std::to_string(doc.GetErrorOffset()) + ")");
        return records;
    }
    if (!doc.IsObject()) {
        fault("the root is not an object");
        return records;
    }
    auto name = doc.FindMember("name");
    // The order of the tests matters: the member must exist before its type is read, and be a
    // string before GetString is called.
    if (name == doc.MemberEnd() || !name->value.IsString() || std::string(kDataTag) != name->value.GetString()) {
        fault(std::string("its \"name\" is not \"") + kDataTag + "\"");
        return records;
    }
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray()) {
        fault("it has no \"data\" array");
        return records;
    }
    TableFile::noteProblem(kDataFile, "");
    for (rapidjson::SizeType i = 0; i < data->value.Size(); ++i) records.push_back(readRecord(data->value[i], i));
    if (records.size() < static_cast<size_t>(kHomeSheepAnimeCount))
        warn("only " + std::to_string(records.size()) + " of " + std::to_string(kHomeSheepAnimeCount) +
             " states; the missing ones show the normal state");
    else if (records.size() > static_cast<size_t>(kHomeSheepAnimeCount))
        warn(std::to_string(records.size() - kHomeSheepAnimeCount) + " records after the last state are left out");
    return records;
}

void HomeSheepAnimeList::readJson() {
    // Clearing first means that a failed read leaves no records from an earlier one.
    frameRecords.clear();
    std::optional<std::string> text = eng::FileUtils::instance().getStringFromFile(kDataFile);
    if (!text) {
        fault("not found");
        return;
    }
    frameRecords = parseFrameRecords(*text);
}

bool HomeSheepAnimeList::init(int strLv, int phyLv, int figLv) {
    if (!Node::init()) return false;
    // Holds the states in enum order, so that record i can be matched with state i below.
    for (int s = 0; s < kHomeSheepAnimeCount; ++s) stateList.push_back(static_cast<HOME_SHEEP_ANIME>(s));
    readJson();
    const eng::Color3B colour = PlayData::getColor(strLv, phyLv, figLv);
    hornSize = getHornType(GameData::getInstance()->getStrLv());
    std::vector<std::string> missing;
    // Covers both a short and a long file. With 9 records the states up to EATING are built and
    // the last three stay out of animeMap; with 14 the last two records are ignored.
    const size_t states = std::min(frameRecords.size(), stateList.size());
    for (size_t i = 0; i < states; ++i) {
        const AnimationFrameParts& record = frameRecords[i];
        std::vector<FrameParts> parts;
        for (const Parts& p : record.partsList) {
            FrameParts part;
            // The prefix is the record's own stateName, so a record in the wrong place plays its
            // own pictures under another state's timing.
            part.spriteName = record.stateName + "_" + p.partsName;
            // Two categories are enough here, because the frame only asks whether a part is a
            // colour part. All three colour layers therefore share PARTS_COLOR_M.
            part.partCategory = isColourPart(p.partsName) ? PARTS_COLOR_M : PARTS_BODY_F;
            part.hornSize = hornSize;
            part.sizeFancFlag = p.sizeFancFlag;
            parts.push_back(std::move(part));
        }
        const HOME_SHEEP_ANIME state = stateList[i];
        const HomeSheepAnimePlay& play = homeSheepAnimePlay(state);
        auto animation = HomeSheepFrameAnime::create(parts, record.frameNum, colour, play.frameInterval, play.loop);
        // The map only looks up; the animation is kept alive by being a child of this node.
        animeMap[state] = animation.get();
        addChild(animation);
        for (const HomeSheepFrame* frame : animation->getFrames())
            missing.insert(missing.end(), frame->getMissingParts().begin(), frame->getMissingParts().end());
    }
    if (!missing.empty())
        warn(std::to_string(missing.size()) + " part pictures are not loaded and stay empty, the first " +
             missing.front());
    // Without a normal state the size keeps its default of 300 by 300.
    if (HomeSheepFrameAnime* normal = find(HOME_SHEEP_NORMAL)) objectSize = normal->getObjectSize();
    return true;
}

HomeSheepFrameAnime* HomeSheepAnimeList::find(HOME_SHEEP_ANIME state) const {
    auto it = animeMap.find(state);
    return it == animeMap.end() ? nullptr : it->second;
}

void HomeSheepAnimeList::setAnm(HOME_SHEEP_ANIME state) {
    // A state that the file left out shows the normal state in its place.
    const HOME_SHEEP_ANIME shown = find(state) ? state : HOME_SHEEP_NORMAL;
    // Asking for the state already shown restarts it. If the normal state is missing too, nothing
    // matches and every state ends up hidden.
    for (const auto& [kind, animation] : animeMap) {
        const bool chosen = kind == shown;
        // Hidden states keep stepping, so the chosen one has to be rewound before it appears, or
        // it would start at a random picture.
        if (chosen) animation->initFrame();
        animation->setVisible(chosen);
    }
}

void HomeSheepAnimeList::setFurColor(int strLv, int phyLv, int figLv) {
    const eng::Color3B colour = PlayData::getColor(strLv, phyLv, figLv);
    const HORN_SIZE horn = getHornType(strLv);
    // Only a larger horn is applied, so a live sheep's horns never shrink.
    if (prevHornSize < horn) {
        // Every state is changed, not just the visible one, so setAnm can switch later without
        // refreshing horns. After size 3, a level that gives 2 changes nothing and one that gives
        // 4 is applied. As prevHornSize starts at 0, the first call applies any size from 1 up.
        for (const auto& [kind, animation] : animeMap) animation->setHornSize(horn);
        prevHornSize = horn;
    }
    // Unlike the horns, the colour is applied on every call and can change in any direction.
    for (const auto& [kind, animation] : animeMap) animation->setFurColor(colour);
}
