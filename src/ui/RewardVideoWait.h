// The wait for a reward video, shared by every scene that offers one (the
// present at home, the final attack in a challenge). It registers the scene's
// answers to the host's video reports with the bridge, blocks the screen
// while the video is asked for, gives up when the video has not started three
// seconds after the request, mutes music and effects while the video plays,
// and ends every request in exactly one outcome, which it hands to the scene.
//
// The scene adds the wait as a child and keeps it. The bridge's callbacks hold
// the wait weakly, so a report that arrives after the scene has gone reaches
// nothing. A report that comes without a request, after the outcome, or a
// second time, is ignored: one request never shows two windows, never fails a
// run twice and never pays twice.
//
//   wait = RewardVideoWait::create([this](RewardVideoWait::Outcome o) { ... });
//   addChild(wait);
//   wait->install();        // at set-up: preload, clear the bridge, register
//   ...
//   wait->request(*this);   // the player accepted: block, show, arm time-out
//
// Reports and what they lead to:
//   started      volume 0, the blocking layer goes (which disarms the time-out)
//   unavailable  preload the next video; Unavailable half a second later
//   closed early preload the next video; Interrupted
//   earned       preload the next video; Earned
//   time-out     preload the next video, clear every reward callback of the
//                bridge (a video that starts later reaches nothing); TimedOut
// Every outcome removes the blocking layer and turns the volume back up, but
// only while the player's sound setting is on: with sound off the volume stays
// at 0, so muted music stays silent. A video that starts and never reports its
// end (the host dropped its close report, or the player left the video through
// the system) leaves the wait playing, since an outcome may still come late;
// the volume comes back up all the same when the screen that holds the wait
// goes away.
#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "ui/MaskDisplay.h"

class RewardVideoWait : public eng::Node {
public:
    enum class Outcome {
        Unavailable,  // the host has no video to show
        TimedOut,     // the video did not start in time
        Interrupted,  // the player closed the video before the reward
        Earned,       // the video ran to the end
    };
    using OutcomeCallback = std::function<void(Outcome)>;

    enum class State {
        Idle,     // nothing asked for, or the last request has its outcome
        Waiting,  // the video was asked for and has not started
        Playing,  // the video has started
    };

    static constexpr float kStartTimeout = 3.0f;
    // The no-video window waits this long after the host's answer.
    static constexpr float kUnavailableDelay = 0.5f;
    // The blocking layer's place above the scene's windows.
    static constexpr int kBlockingZOrder = 12;

    // The callback runs on the main thread, once per request.
    static eng::Ptr<RewardVideoWait> create(OutcomeCallback onOutcome);
    bool init(OutcomeCallback onOutcome);

    // Asks the host to preload a video, clears every reward callback and flag
    // that an earlier scene left in the bridge, and registers this wait's.
    void install();
    // Covers `screen` with the blocking layer, which swallows every touch, asks
    // the host to show the video and arms the time-out on the layer. The
    // earned flag of an earlier video is cleared, and the callbacks are
    // registered again in case a time-out had cleared them. Ignored while a
    // request is under way.
    void request(eng::Node& screen);

    State getState() const { return state; }
    // The blocking layer while the video is asked for; null once it is gone.
    ModalLayerColor* getBlockingLayer() const { return blockingLayer.get(); }

    // What the reports run; public so that a scene's named callbacks can be
    // these. Each is ignored when it does not fit the request's state.
    void onStarted();
    void onUnavailable();
    void onInterrupted();
    void onEarned();
    void onTimeout();

    // The screen is going away: a video that muted the sound gives it back.
    void onExitTransitionDidStart() override;

private:
    void registerCallbacks();
    void removeBlockingLayer();
    // The request's one outcome: the layer goes, the volume comes back (sound
    // setting on), then the scene hears of it.
    void settle(Outcome outcome);
    void restoreVolume();

    OutcomeCallback onOutcome;
    State state = State::Idle;
    // Counts requests, so that a delayed no-video answer of an earlier request
    // cannot settle a later one.
    unsigned requestNumber = 0;
    bool unavailablePending = false;
    eng::Ptr<ModalLayerColor> blockingLayer;
};
