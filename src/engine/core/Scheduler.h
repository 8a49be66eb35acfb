// Per-frame updates and timers of nodes. Both wait while their node is not in
// the running scene or is paused, and stop with the game loop's pause.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame: the per-frame updates in the order they were scheduled, then
    // the timers in the order they were scheduled. Work added meanwhile starts
    // on the next frame.
    void update(float dt);
    void updateNodes(float dt);
    void updateTimers(float dt);

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(const Node* node) const;

    // A timer runs callback(elapsed since it last ran) first after `delay`
    // (or after `interval` when delay is 0), then every `interval`, for
    // 1 + repeat runs in all (kRepeatForever: until unscheduled). Scheduling
    // a key that the node already uses replaces that timer.
    void schedule(Node* node, std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(Node* node, const std::string& key);
    void unscheduleAll(Node* node);
    bool isScheduled(const Node* node, const std::string& key) const;
    size_t timerCount() const;

    // Drops every update and timer (tests, shutdown).
    void clear();

private:
    struct Timer;
    void compactTimers();
    std::vector<Node*> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updatingNodes_ = false, updatingTimers_ = false;
    bool updateHoles_ = false, timerHoles_ = false;
};

}  // namespace eng
