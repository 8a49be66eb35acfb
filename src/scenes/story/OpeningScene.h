// The story opening: two text pictures scroll up while the opening music
// plays, and the scene fades into the title (or, for a replay, back into the
// settings). On the very first run the terms agreement comes first: agreeing
// records the opening as seen and starts the story.
#pragma once

#include "engine/scene/Scene.h"
#include "scenes/story/StoryScroll.h"

class OpeningScene : public StoryScroll {
public:
    static constexpr float kLeaveFade = 2;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<OpeningScene> create() { return eng::create<OpeningScene>(); }
    bool init() override;
    void back() override;

    void addPrologue();
    virtual eng::Sprite* getspPrologue1() const { return getPage(0); }
    virtual eng::Sprite* getspPrologue2() const { return getPage(1); }

protected:
    void leave() override;
    void skip() override { leave(); }

private:
    void agreed();
};
