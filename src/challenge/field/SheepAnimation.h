// The challenge sheep drawn as flip-books. Every animation is a row of
// images and every image a stack of five layers (body, colour, line, cheek,
// horn) from the sheep's sprite sheets. The list builds every animation of
// both sprite sets once, keeps them as children and shows one at a time; it
// tints the colour layer with the wool colour and picks the horn size from
// the strength level.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "ui/SheepLooks.h"

enum SHEEP_ANIME {
    SHEEP_ANIME_READY = 0,
    SHEEP_ANIME_WALK,
    SHEEP_ANIME_PURR,
    SHEEP_ANIME_BACKS,
    SHEEP_ANIME_BACKM,
    SHEEP_ANIME_BACKB,
    SHEEP_ANIME_BACKL,
    SHEEP_ANIME_TAILS,
    SHEEP_ANIME_TAILM,
    SHEEP_ANIME_TAILB,
    SHEEP_ANIME_TAILL,
    SHEEP_ANIME_DASH,
    SHEEP_ANIME_SHOCK,
    SHEEP_ANIME_LOOK,
    SHEEP_ANIME_REBOUND,
    SHEEP_ANIME_HOLDONS,
    SHEEP_ANIME_HOLDONB,
    SHEEP_ANIME_STOP,
    SHEEP_ANIME_RESTART,
    SHEEP_ANIME_JUMP,
    SHEEP_ANIME_CUT,
    SHEEP_ANIME_CWALK,
    SHEEP_ANIME_DOWN,
};
inline constexpr int kSheepAnimeCount = 23;

// The sprite set: the woolly sheep, and the sheep that lost its wool in the hole.
enum SHEEP_FAR {
    SHEEP_FAR_T = 0,
    SHEEP_FAR_F = 1,
};

// How one animation plays.
struct SheepAnimeSpec {
    const char* name;
    int images;
    int ticks;  // per image; 0 stands for the backing-up speed of the stage
    bool loop;
};
// The table of every animation, by SHEEP_ANIME.
const SheepAnimeSpec& sheepAnimeSpec(SHEEP_ANIME anime);
// Ticks per image of the backing-up animations: 30 / the stage's gauge
// speed, whole, at least 1 (a rate of 0 or less counts as 1).
int backingUpTicks(float gaugeSpeedRate);

// One image: five layer sprites, the colour one tinted.
class ChallengeSheepFrame : public eng::Node {
public:
    static eng::Ptr<ChallengeSheepFrame> create(const std::string& body, const std::string& colour,
                                                const std::string& line, const std::string& cheek,
                                                const std::string& horn, eng::Color3B tint);
    bool init(const std::string& body, const std::string& colour, const std::string& line, const std::string& cheek,
              const std::string& horn, eng::Color3B tint);
};

// One animation: it steps its own image counter every frame, shown or not.
class ChallengeSheepFrameAnime : public eng::Node {
public:
    // The five base names are without image number and extension.
    static eng::Ptr<ChallengeSheepFrameAnime> create(const std::string& body, const std::string& colour,
                                                     const std::string& line, const std::string& cheek,
                                                     const std::string& horn, eng::Color3B tint, int images,
                                                     int ticksPerFrame, bool loop);
    bool init(const std::string& body, const std::string& colour, const std::string& line, const std::string& cheek,
              const std::string& horn, eng::Color3B tint, int images, int ticksPerFrame, bool loop);
    void initFrame();
    void update(float dt) override;

    const std::vector<ChallengeSheepFrame*>& getFrames() const { return frames; }
    // The image shown, 0-based.
    int shownImage() const { return counter.shown(); }
    const sheep_looks::FlipBookCounter& getCounter() const { return counter; }

private:
    void showImage(int k);
    std::vector<ChallengeSheepFrame*> frames;
    sheep_looks::FlipBookCounter counter;
};

class ChallengeSheepAnimeList : public eng::Node {
public:
    static eng::Ptr<ChallengeSheepAnimeList> create(int str, int phy, int fig);
    bool init(int str, int phy, int fig);

    static int getHornType(int level) { return sheep_looks::hornType(level); }
    // Shows that animation of that set from its first image, hides every other.
    void setAnm(SHEEP_ANIME anime, SHEEP_FAR far);
    // The defeat pose adds its looping effect above the animations.
    void addEffect(SHEEP_ANIME anime, SHEEP_FAR far);
    static std::string getFurNameString(SHEEP_FAR far);

    int getHornTypeInUse() const { return hornType; }
    // Null when the set has no such animation.
    ChallengeSheepFrameAnime* find(SHEEP_ANIME anime, SHEEP_FAR far) const;
    int animationCount() const;

private:
    std::map<SHEEP_ANIME, std::map<SHEEP_FAR, std::map<int, ChallengeSheepFrameAnime*>>> frameAnimes;
    std::vector<SHEEP_FAR> farKinds;
    int hornType = 1;
    std::vector<SHEEP_ANIME> animeKinds;
};
