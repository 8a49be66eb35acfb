// The two closing stories, the ending and the true ending, as one scroll with
// a table of what sets them apart: background, text pictures, the progress
// they mark as seen when they start and the scene value they record when they
// end. They end at home, or back in the settings when replayed from there;
// only a replay offers the skip button.
#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/scene/Scene.h"
#include "scenes/story/StoryScroll.h"

struct EndingKind {
    std::string background;
    std::vector<std::string> pages;
    // Marked as seen at the start unless the first is set already.
    std::vector<PROGRESS_ENUM> progress;
    SCENE_ENUM recordedAtEnd;
};

class EndingScroll : public StoryScroll {
public:
    static constexpr float kLeaveFade = 2;
    static const EndingKind& ending();
    static const EndingKind& trueEnding();

    bool initWithKind(const EndingKind& kind);
    void back() override {}

protected:
    void leave() override;
    void skip() override;

private:
    SCENE_ENUM recordedAtEnd = SCENE_ENDING;
};

class EndingScene : public EndingScroll {
public:
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<EndingScene> create() { return eng::create<EndingScene>(); }
    bool init() override { return initWithKind(ending()); }
    virtual eng::Sprite* getspEpilogue_1() const { return getPage(0); }
    virtual eng::Sprite* getspEpilogue_2() const { return getPage(1); }
    virtual eng::Sprite* getspEpilogue_3() const { return getPage(2); }
    virtual eng::Sprite* getspEpilogue_4() const { return getPage(3); }
};

class TrueEndingScene : public EndingScroll {
public:
    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<TrueEndingScene> create() { return eng::create<TrueEndingScene>(); }
    bool init() override { return initWithKind(trueEnding()); }
    virtual eng::Sprite* getspEpilogue_1() const { return getPage(0); }
    virtual eng::Sprite* getspEpilogue_2() const { return getPage(1); }
    virtual eng::Sprite* getspEpilogue_3() const { return getPage(2); }
};
