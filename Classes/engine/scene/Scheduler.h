#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// When a timer fires, in seconds. It fires at most once a frame, and never inside the call that sets it.
struct Timing {
    static constexpr int kForever = -1;

    float interval = 0;     // 0 is every frame
    int repeats = kForever; // n repeats are n + 1 firings
    float delay = 0;        // before the first firing; 0 means one interval
};

// Runs callbacks as frames pass. A target is any address that its owner uses to cancel or pause them; nodes have
// shorthands and look after that themselves. Callbacks may schedule and unschedule anything, themselves included.
class Scheduler {
public:
    // Is given the seconds since its last call.
    using Callback = std::function<void(float dt)>;
    static constexpr int kFirstPriority = std::numeric_limits<int>::min() + 1;

    // Every frame, in ascending priority. A target has one such update.
    void scheduleUpdate(const void* target, int priority, Callback callback, bool paused = false);
    void unscheduleUpdate(const void* target);

    // Replaces the target's timer of the same key.
    void schedule(const void* target, const std::string& key, Timing timing, Callback callback, bool paused = false);
    void scheduleOnce(const void* target, const std::string& key, float delay, std::function<void()> callback,
                      bool paused = false);
    void unschedule(const void* target, const std::string& key);

    void unscheduleAll(const void* target);
    void setPaused(const void* target, bool paused);

    // From any thread: runs the task on the game thread in the next frame, first in first out.
    void post(std::function<void()> task);

    // The frame loop's side.
    void runPostedTasks();
    void runUpdates(float dt);
    void runTimers(float dt);
    void clear();

private:
    struct Entry {
        const void* target = nullptr;
        Callback callback;
        bool paused = false;
        bool cancelled = false;
        int priority = 0;
        std::string key;
        Timing timing;
        float untilDue = 0;
        float sinceLast = 0;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    static void dropCancelled(Entries& entries);
    static void advanceTimer(Entry& timer, float dt);

    Entries updates;
    Entries timers;
    bool updatesSorted = true;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
};

Scheduler& scheduler();

} // namespace engine
