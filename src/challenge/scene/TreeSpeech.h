// What the tree of a stage says at three moments of a challenge: a short
// series of speech-bubble pictures shown one at a time. Each tap anywhere
// puts the current bubble away and brings up the next; after the last one the
// message runs the caller's callback once and removes itself. While it exists
// it takes every touch that reaches it. Removing it early stops everything:
// no further bubble comes up and the callback never runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The occasion of a message; it picks the bubble pictures and their count.
// Any other value is an occasion with nothing to say.
enum DispCase : int {
    DISP_AISATSU = 0,       // the greeting before the first charge
    DISP_CLEAR = 1,         // after the stage is cleared
    DISP_ZANNEN = 2,        // after a failed run with at most one fall into the hole
    DISP_ZANNEN_FALLS = 3,  // after a failed run with more than one fall
};

class TreeMessage : public eng::Node {
public:
    enum ShowState {
        SHOW_STATE_NEXT = 0,  // more bubbles follow
        SHOW_STATE_LAST = 1,  // the current bubble is the last
    };

    static constexpr float kFirstDelay = 1.0f;  // before the first bubble comes up

    // stageNumber is 1-based. The first bubble comes up by itself; a message
    // with no bubble to show ends on its first frame in the scene.
    static eng::Ptr<TreeMessage> create(int stageNumber, DispCase dispCase, std::function<void()> onEnd);
    bool init(int stageNumber, DispCase dispCase, std::function<void()> onEnd);

    // Brings up the current bubble after the delay.
    void show(float delay);
    // Puts the current bubble away, then shows the next or ends the message.
    void hide(ShowState state);
    bool onTouchBegan(const eng::Touch& touch);

    // The bubble count of the occasion in the stage's record; 0 for an
    // unknown occasion.
    static int getMessageCount(int stageNumber, DispCase dispCase);
    // "tree<stage>_serif_<occasion><index>.png".
    static std::string getFileName(int stageNumber, DispCase dispCase, int index);
    // Where all bubbles stand relative to the usual place: stage 10's lower.
    static eng::Vec2 getInitPos(int stageNumber);

    const std::vector<eng::Sprite*>& getBubbles() const { return bubbles; }
    int getCurrent() const { return current; }
    bool isBusy() const { return busy; }

private:
    void end();

    std::vector<eng::Sprite*> bubbles;  // children of the message
    int current = 0;
    bool busy = false;
    std::function<void()> onEnd;
    bool ended = false;
};
