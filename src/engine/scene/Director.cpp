/*
 * Holds the state that outlives any single scene and moves it forward one fixed step at a time. A
 * requested scene waits in pending_ until changeScene passes it to startTransition, which either
 * swaps the scenes at once or parks the old one in outgoing_ until finishTransition lets it go.
 * While outgoing_ is set, queued touches are discarded and both scenes are drawn from. Touches and
 * tasks from other threads enter through two queues guarded by queueMutex_, and drainQueues works
 * through them at the start of a frame.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/scene/Scene.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes that die during static destruction still unregister here.
    static Director* instance = new Director();
    return instance;
}

Director::Director() { updateViewport(); }

// ---- view ------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    // A zero size would make scale_ 0, and convertWindowToPoints divides by it.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    requestedDesign_ = {width, height};
    policy_ = policy;
    // With a 1280x1920 frame and a fixed height of 960, the width becomes 1280 * 960 / 1920 = 640,
    // whatever width was asked for.
    if (policy == ResolutionPolicy::fixedHeight)
        designSize_ = {frameSize_.width * height / frameSize_.height, height};
    else
        designSize_ = {width, frameSize_.height * width / frameSize_.width};
    updateViewport();
}

void Director::updateViewport() {
    // The largest rectangle of the design's proportions that fits the frame, centred.
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    // A 500x1000 design in a 1000x1000 frame gets scale min(2, 1) = 1, so the viewport is 500x1000
    // with its left edge at 250.
    const float w = designSize_.width * scale_, h = designSize_.height * scale_;
    viewport_ = {(frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h};
}

Vec2 Director::convertWindowToPoints(Vec2 windowPixels) const {
    // Window y runs down from the top while the viewport is measured from the bottom, so y is
    // flipped before the viewport's offset is taken off.
    const float yUp = frameSize_.height - windowPixels.y;
    return {(windowPixels.x - viewport_.origin.x) / scale_, (yUp - viewport_.origin.y) / scale_};
}

// ---- scenes ----------------------------------------------------------------

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Ptr<Scene> scene, Transition transition) {
    if (!scene) return;
    // An earlier request of this frame is dropped; it never entered.
    pending_ = std::move(scene);
    pendingTransition_ = transition;
    hasPending_ = true;
}

void Director::changeScene() {
    // Cleared before any scene callback runs, so a replaceScene made from onEnter or onExit stays
    // pending for the next frame instead of being wiped here.
    hasPending_ = false;
    Ptr<Scene> incoming = std::move(pending_);
    pending_ = nullptr;
    if (!incoming || incoming == running_) return;
    startTransition(std::move(incoming), pendingTransition_);
}

// The transition is passed by value because callbacks run from here may call replaceScene, which
// overwrites pendingTransition_.
void Director::startTransition(Ptr<Scene> incoming, Transition transition) {
    // There is room for one outgoing scene, so an unfinished transition is completed first; its
    // incoming scene then becomes the one to leave.
    if (outgoing_) finishTransition();
    // Fingers on the old scene are let go; nothing is delivered until the change is over.
    dispatcher_.cancelAllTouches();
    if (!running_) {
        running_ = std::move(incoming);
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        return;
    }
    if (transition.kind == Transition::Kind::none || transition.duration <= 0) {
        Ptr<Scene> old = std::move(running_);
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        running_ = std::move(incoming);
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        return;
    }
    // The old scene gets its onExit and cleanup in finishTransition, so its actions and timers
    // keep going while it is still on screen.
    outgoing_ = std::move(running_);
    running_ = std::move(incoming);
    transition_ = transition;
    transitionElapsed_ = 0;
    outgoing_->onExitTransitionDidStart();
    running_->onEnter();
}

void Director::finishTransition() {
    Ptr<Scene> old = std::move(outgoing_);
    // Emptied before the callbacks, so isInTransition is already false when they run.
    outgoing_ = nullptr;
    old->onExit();
    old->cleanup();
    if (running_) running_->onEnterTransitionDidFinish();
}

// ---- loop --------------------------------------------------------------------

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::stepFrame(Renderer* renderer) {
    if (!animating_) return;
    drainQueues();
    if (!paused_) {
        actionManager_.update(kFrameTime);
        scheduler_.updateNodes(kFrameTime);
        scheduler_.updateTimers(kFrameTime);
    }
    // A window that came up this frame takes the fingers already down.
    dispatcher_.takeTouchesBehindModals();
    // A transition runs on its own clock, so that a paused game loop cannot
    // leave the player between two scenes.
    if (outgoing_) {
        transitionElapsed_ += kFrameTime;
        // The small tolerance keeps a rounding shortfall in the summed steps from costing another
        // frame; a 0.5 s transition ends on its 30th step.
        if (transitionElapsed_ + 1e-6 >= transition_.duration) finishTransition();
    }
    // Placed after the transition clock, so a transition begun here is first drawn at elapsed time
    // 0.
    if (hasPending_) changeScene();
    if (renderer) drawFrame(*renderer);
    ++frameCount_;
}

void Director::drainQueues() {
    {
        // The lock is held just for the swap. Tasks and touch callbacks run without it, so they
        // can queue more work without deadlock, and that work waits for the next frame.
        std::lock_guard lock(queueMutex_);
        runningTouches_.swap(touchQueue_);
        runningTasks_.swap(tasks_);
    }
    for (const QueuedTouch& t : runningTouches_) {
        if (outgoing_ || !running_) continue;  // no touches during a transition
        dispatcher_.dispatch(running_.get(), t.phase, t.id, t.point);
    }
    runningTouches_.clear();
    for (size_t i = 0; i < runningTasks_.size(); ++i) {
        // Moved into a local so that whatever the task captured is released as soon as it has run.
        auto task = std::move(runningTasks_[i]);
        if (task) task();
    }
    runningTasks_.clear();
}

void Director::drawFrame(Renderer& renderer) {
    const Mat4 identity(1.0f);
    if (outgoing_) {
        const float t = std::clamp(static_cast<float>(transitionElapsed_ / transition_.duration), 0.0f, 1.0f);
        // At t = 0.25 the old scene lies under a veil of alpha 127; at t = 0.75 the new scene lies
        // under the same alpha, on its way to 0.
        if (transition_.kind == Transition::Kind::fade) {
            // First half: the old scene darkens to the colour; second half: the new one emerges.
            if (t < 0.5f) {
                outgoing_->visit(renderer, identity);
                drawVeil(renderer, static_cast<uint8_t>(t * 2 * 255));
            } else {
                running_->visit(renderer, identity);
                drawVeil(renderer, static_cast<uint8_t>((1 - (t - 0.5f) * 2) * 255));
            }
        } else {
            outgoing_->visit(renderer, identity);
            renderer.beginGroup();
            running_->visit(renderer, identity);
            renderer.endGroup(t);
        }
    } else if (running_) {
        running_->visit(renderer, identity);
    }
    renderer.flush();
}

void Director::drawVeil(Renderer& renderer, uint8_t alpha) {
    if (alpha == 0) return;
    const Rect r = getVisibleRect();
    // The premultiplied blend mode takes colours already scaled by alpha: a channel of 200 at
    // alpha 127 becomes 99.
    const auto premultiply = [alpha](uint8_t c) { return static_cast<uint8_t>(c * alpha / 255); };
    const Color4B colour(premultiply(transition_.colour.r), premultiply(transition_.colour.g),
                         premultiply(transition_.colour.b), alpha);
    const Vertex quad[4] = {{r.minX(), r.minY(), colour, 0, 0},
                            {r.maxX(), r.minY(), colour, 1, 0},
                            {r.minX(), r.maxY(), colour, 0, 1},
                            {r.maxX(), r.maxY(), colour, 1, 1}};
    renderer.drawQuads(nullptr, blend::premultiplied, quad, 1);
}

// ---- other threads -------------------------------------------------------------

void Director::performInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(queueMutex_);
    tasks_.push_back(std::move(fn));
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 point) {
    std::lock_guard lock(queueMutex_);
    touchQueue_.push_back({phase, id, point});
}

void Director::queueTouchInPixels(TouchPhase phase, int id, Vec2 windowPixels) {
    queueTouch(phase, id, convertWindowToPoints(windowPixels));
}

void Director::cancelAllTouches() {
    {
        std::lock_guard lock(queueMutex_);
        // Emptied before the dispatcher cancels, so touches queued before this call cannot arrive
        // on the next frame.
        touchQueue_.clear();
    }
    dispatcher_.cancelAllTouches();
}

// ---- caches ------------------------------------------------------------------------

int Director::addPurgeHandler(std::function<void()> handler) {
    const int id = nextPurgeId_++;
    purgeHandlers_.push_back({id, std::move(handler)});
    return id;
}

void Director::removePurgeHandler(int id) {
    std::erase_if(purgeHandlers_, [id](const PurgeHandler& h) { return h.id == id; });
}

void Director::purgeCachedData() {
    // Works on a copy, so a handler may add or remove handlers while the loop runs; one removed
    // during the loop still runs this time.
    const std::vector<PurgeHandler> handlers = purgeHandlers_;
    for (auto& h : handlers)
        if (h.fn) h.fn();
}

void Director::reset() {
    endRequested_ = false;
    dispatcher_.clear();
    Ptr<Scene> old = std::move(outgoing_);
    outgoing_ = nullptr;
    // No onExitTransitionDidStart here: startTransition already sent it when this scene became the
    // outgoing one.
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old = std::move(running_);
    running_ = nullptr;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Drops this reference before the scheduler and action manager are cleared, so nodes that die
    // with the scene unregister first.
    old = nullptr;
    pending_ = nullptr;
    hasPending_ = false;
    scheduler_.clear();
    actionManager_.clear();
    {
        std::lock_guard lock(queueMutex_);
        tasks_.clear();
        touchQueue_.clear();
    }
    paused_ = false;
    animating_ = true;
    frameCount_ = 0;
}

}  // namespace eng
