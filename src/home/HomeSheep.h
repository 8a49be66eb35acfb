// The player's sheep on the home screen. At rest it idles, walks, sleeps and
// shakes its hips in a random cycle; a tap tickles it; once wool has grown it
// shows one of three woolly states with blinking scissors and a pointing
// finger, and a tap then shears it for coins and throws wool tufts that turn
// into coins; after a level-up it eats. Every motion and every pending step
// runs on the flip-book node (getSpriteSheep), never on the sheep node, so
// starting a state cancels whatever the previous one had planned. Every
// animation operation returns its duration in seconds.
#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "home/HomeSheepAnimation.h"
#include "ui/IndexFinger.h"

class HomeSheep : public eng::Node {
public:
    static eng::Ptr<HomeSheep> create(int strLv, int phyLv, int figLv);
    // Builds the flip-books, the tap area, the scissors and the finger; starts no animation.
    bool init(int strLv, int phyLv, int figLv);

    virtual HomeSheepAnimeList* getSpriteSheep() const { return spriteSheep; }
    virtual HOME_SHEEP_ANIME getAnmState() const { return anmState; }
    // True while the sheep is woolly, twinkling or in its shorn pose.
    virtual bool getModalViewFlg() const { return modalViewFlg; }
    virtual eng::Sprite* getSheep() const { return sheepSprite; }

    void initPosition(eng::Vec2 position);
    eng::Vec2 getInitialPosition() const { return initialPosition; }
    void setFurColor(int strLv, int phyLv, int figLv);

    // The common start of every state: cancels the pending step, stands the
    // sheep upright, shows or hides the scissors and finger, sets the flag.
    void initAnm(HOME_SHEEP_ANIME state, bool showScissors, bool modalFlg);

    float anmNormal();
    float anmWalkMoveBy();
    float anmSleep();
    float anmShakeHip();
    float anmTicklish();
    // The woolly states do nothing (and return 0) when already current.
    float anmHairyS();
    float anmHairySmoveBy();
    float anmHairyM();
    float anmHairyMmoveBy();
    float anmHairyL();
    float anmEating();
    float anmEatEnd();
    float anmTwinkle(float unused);
    float anmCutEnd(float unused);
    // Shears one wool: pays, restarts the wool clock, throws the tufts and
    // moves on to the state the remaining wool calls for.
    float anmCut();

    // The coins one shearing pays: a fifth of the three next level-up costs, plus 0.9, truncated.
    long long getCutBonusCoin();
    // The next walk step from a horizontal and a vertical range; may turn the sheep.
    eng::Vec2 setMoveByPoint(int xRange, int yRange);

    eng::Sprite* getScissors() const { return scissorsSprite; }
    IndexFinger* getHintFinger() const { return hintFinger; }
    // The tap area's item; activating it is a tap on the sheep.
    eng::Node* getTapItem() const { return tapItem; }

private:
    void addInvisibleButton();
    void addScissors();
    void onTap();
    void randomFacing();
    // Waits d seconds on the flip-book node, then runs next.
    void after(float seconds, std::function<void()> next);

    HomeSheepAnimeList* spriteSheep = nullptr;
    HOME_SHEEP_ANIME anmState = HOME_SHEEP_TICKLISH;
    eng::Vec2 initialPosition{0, 0};
    eng::Sprite* scissorsSprite = nullptr;
    IndexFinger* hintFinger = nullptr;
    bool modalViewFlg = false;
    eng::Sprite* sheepSprite = nullptr;  // never set
    eng::Node* tapItem = nullptr;
};
