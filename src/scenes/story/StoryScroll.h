// The story scroll that the opening, the ending and the true ending share:
// tall text pictures that rise over a dimmed background, one point a frame,
// seven while a finger is down, each picture kept right below the one before.
// Once the last picture has wholly left the top of the screen the scene
// leaves, once. The scroll counts frames, not time.
#pragma once

#include <string>
#include <vector>

#include "app/scene/BaseScene.h"
#include "engine/render/Sprite.h"

class StoryScroll : public BaseScene {
public:
    static constexpr int kRestSpeed = 1;
    static constexpr int kHeldSpeed = 7;
    static constexpr float kDimFadeTime = 2;
    static constexpr uint8_t kDimOpacity = 127;
    // Where the first picture's top edge starts, below the bottom edge.
    static constexpr float kStartBelow = 100;

    void update(float dt) override;
    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);

    virtual int getScrollSpeed() const { return scrollSpeed; }
    virtual bool getTransitionFlg() const { return transitionFlg; }
    const std::vector<eng::Ptr<eng::Sprite>>& getPages() const { return pages; }
    eng::Sprite* getPage(size_t i) const { return i < pages.size() ? pages[i].get() : nullptr; }
    eng::Node* getSkipButton() const { return skipButton.get(); }

protected:
    // The swallowing touch listener, the background and its dim, then the pages.
    void buildScroll(const std::string& background, const std::vector<std::string>& pageFiles);
    // Adds pictures under the last one; the first of all starts below the bottom edge.
    void addPages(const std::vector<std::string>& pageFiles);
    // The skip button at the lower-right corner; its tap sets the flag and skips.
    void addSkipButton();
    void startScroll() { scheduleUpdate(); }
    // Runs once: from the end of the scroll or, after the flag is set, from skip.
    virtual void leave() = 0;
    virtual void skip() = 0;

    int scrollSpeed = kRestSpeed;
    bool transitionFlg = false;
    std::vector<eng::Ptr<eng::Sprite>> pages;
    eng::Ptr<eng::Node> skipButton;

private:
    void stackPages();
};
