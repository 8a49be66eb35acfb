// Runs the game: the running scene and its replacement (with or without a
// transition), the frame, the mapping from design points to window pixels,
// the game loop's pause, the queue of work handed over from other threads,
// and the purge of cached data.
//
// One frame (stepFrame), in this order: queued touch events and queued tasks;
// actions; per-frame updates; timers; a pending scene change; drawing. Game
// time advances exactly kFrameTime per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace eng {

class Renderer;
class Scene;

enum class ResolutionPolicy {
    fixedHeight,  // the design height fills the frame; the width follows the frame's proportions
    fixedWidth,   // the design width fills the frame; the height follows
};

// How replaceScene passes from one scene to the next. Both scenes run during
// the transition; no touch is delivered until it ends.
struct Transition {
    enum class Kind { none, fade, crossFade };
    Kind kind = Kind::none;
    float duration = 0;
    Color3B colour = colors::black;

    // The old scene fades to the colour, then the new one fades in from it.
    static Transition fade(float duration, Color3B colour = colors::black) { return {Kind::fade, duration, colour}; }
    // The new scene fades in over the old one.
    static Transition crossFade(float duration) { return {Kind::crossFade, duration, colors::black}; }
};

class Director {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    static Director* getInstance();

    // ---- view ------------------------------------------------------------------
    // The window's drawable size in pixels; set by the platform, again on resize.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    // Fits the design size to the frame by the policy; the dimension that the
    // policy does not fix follows the frame's proportions.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy: the size of the world in points.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // Pixels per design point.
    float getScaleInPixels() const { return scale_; }
    // Where the world is drawn in the frame, in pixels from the bottom-left
    // corner. It is the whole frame unless the frame's proportions changed
    // after setDesignResolutionSize; then the world is letterboxed.
    Rect getViewportInPixels() const { return viewport_; }
    // A window position in pixels (origin top-left, y down) to design points.
    Vec2 convertWindowToPoints(Vec2 windowPixels) const;

    // ---- scenes -------------------------------------------------------------------
    // Starts the first scene at once; with a scene already running it acts as
    // replaceScene.
    void runWithScene(Ptr<Scene> scene);
    // Takes effect in the scene-change step of the next (or current) frame.
    // Asking again before then replaces the request: the last one wins.
    void replaceScene(Ptr<Scene> scene, Transition transition = {});
    // The scene in charge: the incoming one from the moment a change takes effect.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_ != nullptr; }
    // From a replaceScene until its transition has ended: the scene that was
    // running is on its way out.
    bool isChangingScene() const { return hasPending_ || outgoing_ != nullptr; }

    // ---- loop -----------------------------------------------------------------
    // While paused, actions, per-frame updates and timers stand still; touches
    // are still delivered, scene changes and transitions go on and frames are drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Background and foreground: while stopped, stepFrame does nothing at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the application: the platform's loop stops after the current frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    // Wall-clock pacing for the loop that calls stepFrame; game time per
    // frame stays kFrameTime.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // One frame. `renderer` may be null to skip drawing.
    void stepFrame(Renderer* renderer);
    // Draws the scene (or both scenes of a transition) as it stands, without
    // advancing anything: what the last frame showed.
    void drawFrame(Renderer& renderer);
    uint64_t getFrameCount() const { return frameCount_; }
    float getDeltaTime() const { return kFrameTime; }
    // Seconds of game time since start (frames times kFrameTime).
    double getGameTime() const { return static_cast<double>(frameCount_) * kFrameTime; }

    // ---- other threads ---------------------------------------------------------
    // Any thread: runs fn on the main thread at the start of the next frame,
    // in the order queued.
    void performInMainThread(std::function<void()> fn);

    // ---- touches ------------------------------------------------------------------
    // Any thread: queue a raw touch event for the next frame, in design points
    // or in window pixels (origin top-left).
    void queueTouch(TouchPhase phase, int id, Vec2 point);
    void queueTouchInPixels(TouchPhase phase, int id, Vec2 windowPixels);
    // Main thread: drops queued touch events and cancels every finger (focus loss).
    void cancelAllTouches();

    // ---- caches -------------------------------------------------------------------
    // Handlers run by purgeCachedData, in the order added; returns an id for removal.
    int addPurgeHandler(std::function<void()> handler);
    void removePurgeHandler(int id);
    void purgeCachedData();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

    // Ends every scene and drops all actions, timers, listeners, queued work
    // and the pause; the view settings are kept. For tests and shutdown.
    void reset();

private:
    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 point;
    };
    struct PurgeHandler {
        int id;
        std::function<void()> fn;
    };
    Director();
    void updateViewport();
    void drainQueues();
    void changeScene();
    void startTransition(Ptr<Scene> incoming, Transition transition);
    void finishTransition();
    void drawVeil(Renderer& renderer, uint8_t alpha);

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher dispatcher_;

    Size frameSize_{640, 1136};
    Size requestedDesign_{640, 1136};
    ResolutionPolicy policy_ = ResolutionPolicy::fixedHeight;
    Size designSize_{640, 1136};
    float scale_ = 1;
    Rect viewport_{0, 0, 640, 1136};

    Ptr<Scene> running_;
    Ptr<Scene> pending_;
    Transition pendingTransition_;
    bool hasPending_ = false;
    Ptr<Scene> outgoing_;  // the old scene while a transition runs
    Transition transition_;
    double transitionElapsed_ = 0;

    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    uint64_t frameCount_ = 0;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> tasks_, runningTasks_;
    std::vector<QueuedTouch> touchQueue_, runningTouches_;

    std::vector<PurgeHandler> purgeHandlers_;
    int nextPurgeId_ = 1;
};

}  // namespace eng
