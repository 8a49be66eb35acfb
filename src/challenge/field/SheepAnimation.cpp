/*
 * Builds the sheep's animations as nested nodes: five layered sprites make one image, a row of
 * images makes one animation, and the list holds an animation for each pose and fur set that
 * exists. A spec table gives each pose its image count, speed and looping, and the file names are
 * put together from the pose, fur set and horn type. After creation setAnm must be called to pick
 * a pose; it restarts the chosen animation and hides the others.
 */
#include "challenge/field/SheepAnimation.h"

#include <cmath>
#include <cstdio>

#include "data/GameData.h"
#include "data/PlayData.h"
#include "data/StageData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"

namespace {
// A marker in the ticks column, not a speed: the list's init replaces it with the ticks worked out
// from the stage's gauge speed.
constexpr int kBackingUp = 0;
// Rows are found by the numeric value of SHEEP_ANIME, so their order must follow that enum. The
// columns are the name in the image files, the number of images, the ticks per image and whether
// it loops. Two rows share the "holdonb" images but differ in speed and looping.
const SheepAnimeSpec kSpecs[kSheepAnimeCount] = {
    {"ready", 2, 30, true},         {"walk", 2, 30, true},          {"purr", 4, 10, false},
    {"backs", 4, kBackingUp, true}, {"backm", 2, kBackingUp, true}, {"backb", 2, kBackingUp, true},
    {"backl", 2, kBackingUp, true}, {"tails", 2, 10, true},         {"tailm", 2, 10, true},
    {"tailb", 2, 10, true},         {"taill", 2, 10, true},         {"dash", 4, 6, true},
    {"shock", 3, 10, false},        {"look", 2, 20, true},          {"rebound", 1, 60, false},
    {"holdons", 2, 10, true},       {"holdonb", 3, 10, true},       {"holdonb", 3, 5, false},
    {"restart", 2, 5, true},        {"jump", 4, 30, false},         {"cut", 2, 10, true},
    {"cwalk", 2, 30, true},         {"down", 1, 60, false},
};
const eng::Vec2 kLayerAt{0, 80};
constexpr float kDownEffectDelay = 0.3f;

// Only the woolless set has the jump out of the hole, the cut and the shorn walk.
bool exists(SHEEP_ANIME anime, SHEEP_FAR far) {
    return far == SHEEP_FAR_F || (anime != SHEEP_ANIME_JUMP && anime != SHEEP_ANIME_CUT && anime != SHEEP_ANIME_CWALK);
}

std::string imageName(const std::string& base, int i) {
    char name[96];
    std::snprintf(name, sizeof name, "%s_%d.png", base.c_str(), i);
    return name;
}
}  // namespace

// A value outside the table gets row 0, "ready", so callers always receive a valid reference.
const SheepAnimeSpec& sheepAnimeSpec(SHEEP_ANIME anime) {
    const int i = static_cast<int>(anime);
    return kSpecs[i >= 0 && i < kSheepAnimeCount ? i : 0];
}

// A faster gauge gives shorter images: a rate of 1 gives 30 ticks, 2 gives 15, and 4 gives 7, as
// 7.5 is cut down. A rate of 60 would give 0 and is raised to 1. The negated test also sends a NaN
// rate to the default of 30, which a plain "<= 0" would let through.
int backingUpTicks(float gaugeSpeedRate) {
    if (!(gaugeSpeedRate > 0)) return 30;
    const double ticks = std::trunc(30.0 / static_cast<double>(gaugeSpeedRate));
    return ticks < 1 ? 1 : static_cast<int>(ticks);
}

// ---- one image ---------------------------------------------------------------

eng::Ptr<ChallengeSheepFrame> ChallengeSheepFrame::create(const std::string& body, const std::string& colour,
                                                          const std::string& line, const std::string& cheek,
                                                          const std::string& horn, eng::Color3B tint) {
    return eng::create<ChallengeSheepFrame>(body, colour, line, cheek, horn, tint);
}

bool ChallengeSheepFrame::init(const std::string& body, const std::string& colour, const std::string& line,
                               const std::string& cheek, const std::string& horn, eng::Color3B tint) {
    if (!Node::init()) return false;
    // The layers are added in this order, so the line, cheek and horn lie over the coloured part.
    for (const std::string* name : {&body, &colour, &line, &cheek, &horn}) {
        auto layer = eng::Sprite::createWithSpriteFrameName(*name);
        layer->setPosition(kLayerAt);
        // Compares addresses, not text, so only the colour layer is tinted even if two layers were
        // given the same image name.
        if (name == &colour) layer->setColor(tint);
        addChild(layer);
    }
    return true;
}

// ---- one animation -------------------------------------------------------------

eng::Ptr<ChallengeSheepFrameAnime> ChallengeSheepFrameAnime::create(const std::string& body, const std::string& colour,
                                                                    const std::string& line, const std::string& cheek,
                                                                    const std::string& horn, eng::Color3B tint,
                                                                    int images, int ticksPerFrame, bool loop) {
    return eng::create<ChallengeSheepFrameAnime>(body, colour, line, cheek, horn, tint, images, ticksPerFrame, loop);
}

bool ChallengeSheepFrameAnime::init(const std::string& body, const std::string& colour, const std::string& line,
                                    const std::string& cheek, const std::string& horn, eng::Color3B tint, int images,
                                    int ticksPerFrame, bool loop) {
    if (!Node::init()) return false;
    // Image files are numbered from 1, while showImage counts from 0: "_1.png" is image 0.
    for (int i = 1; i <= images; ++i) {
        auto frame = ChallengeSheepFrame::create(imageName(body, i), imageName(colour, i), imageName(line, i),
                                                 imageName(cheek, i), imageName(horn, i), tint);
        frames.push_back(frame.get());
        addChild(frame);
    }
    scheduleUpdate();
    counter = sheep_looks::FlipBookCounter(images, ticksPerFrame, loop);
    return true;
}

void ChallengeSheepFrameAnime::showImage(int k) {
    // An index outside the list matches no image and hides them all.
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->setVisible(static_cast<int>(i) == k);
}

// The elapsed time is ignored: the counter takes one step per update, so ticks are frames and not
// fractions of a second.
void ChallengeSheepFrameAnime::update(float) { showImage(counter.step()); }

void ChallengeSheepFrameAnime::initFrame() { showImage(counter.restart()); }

// ---- the list --------------------------------------------------------------------

eng::Ptr<ChallengeSheepAnimeList> ChallengeSheepAnimeList::create(int str, int phy, int fig) {
    return eng::create<ChallengeSheepAnimeList>(str, phy, fig);
}

bool ChallengeSheepAnimeList::init(int str, int phy, int fig) {
    if (!Node::init()) return false;
    farKinds = {SHEEP_FAR_F, SHEEP_FAR_T};
    for (int a = 0; a < kSheepAnimeCount; ++a) animeKinds.push_back(static_cast<SHEEP_ANIME>(a));
    // Read once, while the list is built; a later change of stage or gauge speed needs a new list.
    const int backTicks = backingUpTicks(StageData::get(PlayData::getInstance()->getiNowStageNum())->GaugeSpeedRate);
    const eng::Color3B tint = PlayData::getColor(str, phy, fig);
    // The horns follow the level held in GameData, while the str argument only feeds the tint.
    // Only this one horn type is built, and find looks up no other.
    hornType = getHornType(GameData::getInstance()->getStrLv());
    const std::string h = std::to_string(hornType);
    for (SHEEP_ANIME anime : animeKinds) {
        const SheepAnimeSpec& row = sheepAnimeSpec(anime);
        const std::string n = row.name;
        for (SHEEP_FAR far : farKinds) {
            if (!exists(anime, far)) continue;
            const std::string s = getFurNameString(far);
            // With horn type 1, "walk" in the "f" set asks for "walk_color_f_1", and its second
            // image is "walk_color_f_1_2.png". The body and cheek names carry no horn type.
            auto animation = ChallengeSheepFrameAnime::create(
                n + "_body_" + s, n + "_color_" + s + "_" + h, n + "_line_" + s + "_" + h, n + "_cheek_" + s,
                n + "_horn_" + s + "_" + h, tint, row.images, row.ticks == kBackingUp ? backTicks : row.ticks,
                row.loop);
            frameAnimes[anime][far][hornType] = animation.get();
            addChild(animation);
        }
    }
    return true;
}

// Searches step by step instead of using operator[], which would insert empty entries and could
// not be used in a const method. Null means that the pose does not exist in that fur set.
ChallengeSheepFrameAnime* ChallengeSheepAnimeList::find(SHEEP_ANIME anime, SHEEP_FAR far) const {
    auto a = frameAnimes.find(anime);
    if (a == frameAnimes.end()) return nullptr;
    auto f = a->second.find(far);
    if (f == a->second.end()) return nullptr;
    auto h = f->second.find(hornType);
    return h == f->second.end() ? nullptr : h->second;
}

int ChallengeSheepAnimeList::animationCount() const {
    int count = 0;
    for (const auto& [anime, sets] : frameAnimes)
        for (const auto& [far, horns] : sets) count += static_cast<int>(horns.size());
    return count;
}

// Goes through the whole list so that at most one animation stays visible. A pair that was not
// built, such as the jump in the SHEEP_FAR_T set, leaves none. Each call starts the pose again
// from its first image, so call it when the pose changes, not on every frame.
void ChallengeSheepAnimeList::setAnm(SHEEP_ANIME anime, SHEEP_FAR far) {
    for (SHEEP_FAR set : farKinds) {
        for (SHEEP_ANIME kind : animeKinds) {
            ChallengeSheepFrameAnime* animation = find(kind, set);
            if (!animation) continue;
            const bool chosen = kind == anime && set == far;
            if (chosen) animation->initFrame();
            animation->setVisible(chosen);
        }
    }
    addEffect(anime, far);
}

void ChallengeSheepAnimeList::addEffect(SHEEP_ANIME anime, SHEEP_FAR far) {
    if (anime != SHEEP_ANIME_DOWN) return;
    const std::string s = getFurNameString(far);
    auto effect = eng::Sprite::createWithSpriteFrameName("down_effect_" + s + "_1.png");
    effect->runAction(eng::repeatForever(eng::animate(eng::Animation::createWithFrameNames(
        {"down_effect_" + s + "_1.png", "down_effect_" + s + "_2.png"}, kDownEffectDelay))));
    // Puts the anchor a fifth of the way up the picture, so most of the effect lies above the
    // sheep's origin.
    effect->setAnchorPoint({0.5f, 0.2f});
    effect->setPosition(0, 0);
    addChild(effect);
}

std::string ChallengeSheepAnimeList::getFurNameString(SHEEP_FAR far) {
    if (far == SHEEP_FAR_F) return "f";
    if (far == SHEEP_FAR_T) return "t";
    return "";
}
