/*
 * Runs per-frame updates and keyed timers for nodes, updates first, so a timer scheduled during a
 * node's update already counts that frame's dt. Both lists hold raw node pointers, and nodes carry
 * bookkeeping of their own: updateSlot_ is the index in updates_, or -1, and timerCount_ is the
 * number of live timers. Removal during a pass leaves a hole or a dead mark, and the list is
 * compacted once the pass ends. This keeps indices valid while callbacks add and remove entries.
 */
#include "engine/core/Scheduler.h"

#include "engine/scene/Node.h"

namespace eng {
namespace {
// Lets a timer fire when rounding leaves the summed frame times a hair short of the due time.
constexpr double kTimeEpsilon = 1e-6;
}

// node is not owned and is read on each pass, so a node's timers must be unscheduled before it is
// destroyed.
struct Scheduler::Timer {
    Node* node = nullptr;
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned runs = 0;
    double elapsed = 0;
    bool waitingForDelay = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    updateNodes(dt);
    updateTimers(dt);
}

void Scheduler::updateNodes(float dt) {
    updatingNodes_ = true;
    // Nodes added during the pass land beyond this count and get their first update in the next
    // frame.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* node = updates_[i];
        if (!node || !node->running_ || node->paused_) continue;
        // Holds a shared node alive until its update returns, even if the update drops the last
        // other handle.
        Ptr<Node> keep = node->weak_from_this().lock();
        node->update(dt);
    }
    updatingNodes_ = false;
    if (updateHoles_) {
        size_t kept = 0;
        for (Node* node : updates_) {
            if (!node) continue;
            // Slots are renumbered with the move, because unscheduleUpdate uses them as direct
            // indices.
            node->updateSlot_ = static_cast<int>(kept);
            updates_[kept++] = node;
        }
        updates_.resize(kept);
        updateHoles_ = false;
    }
}

void Scheduler::updateTimers(float dt) {
    updatingTimers_ = true;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // The Timer itself stays put when a callback's schedule call makes the vector grow, so
        // this pointer remains valid.
        Timer* timer = timers_[i].get();
        if (timer->dead) continue;
        Node* node = timer->node;
        // Paused time is not added to elapsed, so a timer resumes where it was.
        if (!node->running_ || node->paused_) continue;
        timer->elapsed += dt;
        const double due = timer->waitingForDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeEpsilon < due) continue;
        const float since = static_cast<float>(timer->elapsed);
        // At most one run a frame; what is left over counts towards the next.
        timer->elapsed -= due;
        // A backlog of a whole interval or more is dropped. With interval 0.1, a frame of 0.12
        // leaves 0.02, but one of 0.25 would leave 0.15, which is set to 0.
        if (timer->elapsed + kTimeEpsilon >= timer->interval) timer->elapsed = 0;
        timer->waitingForDelay = false;
        ++timer->runs;
        // repeat counts runs after the first: repeat 2 gives three runs.
        const bool last = timer->repeat != kRepeatForever && timer->runs > timer->repeat;
        if (last) {
            // Retired before the callback runs, so the callback can schedule the same key again as
            // a fresh timer.
            timer->dead = true;
            timerHoles_ = true;
            if (node->timerCount_ > 0) --node->timerCount_;
        }
        Ptr<Node> keep = node->weak_from_this().lock();
        // The timer stays in the list (only marked) while its callback runs.
        timer->callback(since);
    }
    updatingTimers_ = false;
    if (timerHoles_) compactTimers();
}

void Scheduler::scheduleUpdate(Node* node) {
    if (!node || node->updateSlot_ >= 0) return;
    node->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (!node || node->updateSlot_ < 0) return;
    // Nulled in place at first, as shifting entries during a pass would make the loop skip a node.
    updates_[static_cast<size_t>(node->updateSlot_)] = nullptr;
    node->updateSlot_ = -1;
    if (updatingNodes_) {
        updateHoles_ = true;
        return;
    }
    size_t kept = 0;
    for (Node* n : updates_) {
        if (!n) continue;
        n->updateSlot_ = static_cast<int>(kept);
        updates_[kept++] = n;
    }
    updates_.resize(kept);
}

bool Scheduler::isUpdateScheduled(const Node* node) const { return node && node->updateSlot_ >= 0; }

void Scheduler::schedule(Node* node, std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!node || !callback) return;
    // A node has at most one live timer for a key, so scheduling again replaces the old one and
    // restarts its time.
    unschedule(node, key);
    auto timer = std::make_unique<Timer>();
    timer->node = node;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval > 0 ? interval : 0;
    timer->delay = delay > 0 ? delay : 0;
    timer->repeat = repeat;
    // Without a delay the first run comes after one interval; with one, it comes after the delay
    // alone.
    timer->waitingForDelay = delay > 0;
    timers_.push_back(std::move(timer));
    ++node->timerCount_;
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    if (!node || node->timerCount_ == 0) return;
    for (auto& timer : timers_) {
        if (timer->dead || timer->node != node || timer->key != key) continue;
        timer->dead = true;
        timerHoles_ = true;
        --node->timerCount_;
        break;
    }
    // During a pass the mark is enough, and updateTimers compacts at its end.
    if (!updatingTimers_ && timerHoles_) compactTimers();
}

void Scheduler::unscheduleAll(Node* node) {
    if (!node || node->timerCount_ == 0) return;
    for (auto& timer : timers_) {
        if (timer->dead || timer->node != node) continue;
        timer->dead = true;
        timerHoles_ = true;
    }
    node->timerCount_ = 0;
    if (!updatingTimers_) compactTimers();
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    for (auto& timer : timers_)
        if (!timer->dead && timer->node == node && timer->key == key) return true;
    return false;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& timer : timers_)
        if (!timer->dead) ++n;
    return n;
}

// Resets the nodes' bookkeeping before any callback is destroyed, so a node dying with its
// callback finds nothing left to unschedule.
void Scheduler::clear() {
    for (Node* node : updates_)
        if (node) node->updateSlot_ = -1;
    updates_.clear();
    for (auto& timer : timers_)
        if (!timer->dead) timer->node->timerCount_ = 0;
    // Callbacks may own nodes whose destruction calls back into the scheduler.
    std::vector<std::unique_ptr<Timer>> old = std::move(timers_);
    timers_.clear();
    for (auto& timer : old) timer->dead = true;
    old.clear();
    timerHoles_ = updateHoles_ = false;
}

// Live timers move forward in their existing order. The dropped ones are destroyed on return, when
// the list and timerHoles_ are already settled.
void Scheduler::compactTimers() {
    // Dead timers are destroyed after the list is consistent, for the same reason as in clear().
    std::vector<std::unique_ptr<Timer>> dropped;
    size_t kept = 0;
    for (auto& timer : timers_) {
        if (timer->dead)
            dropped.push_back(std::move(timer));
        else
            timers_[kept++] = std::move(timer);
    }
    timers_.resize(kept);
    timerHoles_ = false;
}

}  // namespace eng
