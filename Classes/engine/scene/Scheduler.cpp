/*
 * Runs frame updates, timers and posted tasks, each from a list of its own. Updates and timers are
 * entries that belong to a target pointer, which is compared but never followed. Entries live on
 * the heap, so the one that is running stays in place when its callback schedules more and the
 * list grows. Only the posted list is behind the mutex, so everything else must be used from one
 * thread.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

Scheduler& scheduler()
{
    // Never deleted, so destructors that run at program exit can still use it.
    static auto& instance = *new Scheduler;
    return instance;
}

// Entries are only marked here and dropped before the next run, since the one that is cancelled may be running.

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused)
{
    // Leaves a target with one live update at most, so scheduling again replaces the callback and
    // the priority.
    unscheduleUpdate(target);
    updates.push_back(std::make_unique<Entry>(
        Entry{.target = target, .callback = std::move(callback), .paused = paused, .priority = priority}));
    updatesSorted = false;
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (const auto& update : updates)
        update->cancelled |= update->target == target;
}

void Scheduler::schedule(const void* target, const std::string& key, Timing timing, Callback callback, bool paused)
{
    unschedule(target, key);
    // The first firing comes after the delay, or after one interval if there is none: a delay of
    // 0.5 with an interval of 2 fires at 0.5, 2.5 and 4.5 seconds.
    timers.push_back(std::make_unique<Entry>(Entry{.target = target,
                                                   .callback = std::move(callback),
                                                   .paused = paused,
                                                   .key = key,
                                                   .timing = timing,
                                                   .untilDue = timing.delay > 0 ? timing.delay : timing.interval}));
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, float delay, std::function<void()> callback,
                             bool paused)
{
    auto fire = [callback = std::move(callback)](float) { callback(); };
    schedule(target, key, {.repeats = 0, .delay = delay}, std::move(fire), paused);
}

void Scheduler::unschedule(const void* target, const std::string& key)
{
    for (const auto& timer : timers)
        timer->cancelled |= timer->target == target && timer->key == key;
}

void Scheduler::unscheduleAll(const void* target)
{
    unscheduleUpdate(target);
    for (const auto& timer : timers)
        timer->cancelled |= timer->target == target;
}

// A paused timer is skipped by runTimers(), so its time stands still and resumes where it left
// off.
void Scheduler::setPaused(const void* target, bool paused)
{
    for (const Entries* entries : {&updates, &timers}) {
        for (const auto& entry : *entries) {
            if (entry->target == target)
                entry->paused = paused;
        }
    }
}

void Scheduler::post(std::function<void()> task)
{
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(task));
}

void Scheduler::runPostedTasks()
{
    std::vector<std::function<void()>> due;
    {
        const std::scoped_lock lock(postedMutex);
        // Tasks are taken out under the lock but run without it, so a task can post another
        // without a deadlock; that one waits for the next call.
        due.swap(posted);
    }
    for (const auto& task : due)
        task();
}

void Scheduler::runUpdates(float dt)
{
    dropCancelled(updates);
    // Lower priorities run first, and equal ones in the order they were scheduled.
    if (!std::exchange(updatesSorted, true))
        std::ranges::stable_sort(updates, {}, [](const auto& update) { return update->priority; });
    // The count is fixed, so updates added by a callback wait for the next run. The flags are read
    // just before each call, so a cancellation or pause by an earlier callback counts at once.
    for (std::size_t i = 0, count = updates.size(); i < count; ++i) {
        if (const Entry& update = *updates[i]; !update.cancelled && !update.paused)
            update.callback(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    dropCancelled(timers);
    for (std::size_t i = 0, count = timers.size(); i < count; ++i) {
        if (Entry& timer = *timers[i]; !timer.cancelled && !timer.paused)
            advanceTimer(timer, dt);
    }
}

// With an interval of 1 and 0.1 left, a step of 0.3 fires 0.2 late and sets the next wait to 0.8.
// A step of 2.6 fires once and leaves the wait at 0, so the timer fires again in the next run.
void Scheduler::advanceTimer(Entry& timer, float dt)
{
    constexpr float kRoundingSeconds = 1e-5f;
    timer.sinceLast += dt;
    timer.untilDue -= dt;
    if (timer.untilDue > kRoundingSeconds)
        return;
    // Lateness is made up for, but firings that were missed altogether are not.
    timer.untilDue = std::max(timer.untilDue + timer.timing.interval, 0.0f);
    // Counts the firings after the first, so 2 gives three in all; a negative number never ends.
    if (timer.timing.repeats >= 0)
        timer.cancelled = timer.timing.repeats-- == 0;
    timer.callback(std::exchange(timer.sinceLast, 0.0f));
}

void Scheduler::dropCancelled(Entries& entries)
{
    // What a callback captured may use the scheduler as it dies, so it must be out of the list by then.
    for (std::size_t i = 0; i < entries.size();) {
        if (!entries[i]->cancelled) {
            ++i;
            continue;
        }
        // The entry dies at the end of this round, after the erase. The index stays, as the next
        // entry has moved into its slot.
        const std::unique_ptr<Entry> dropped = std::move(entries[i]);
        entries.erase(entries.begin() + i);
    }
}

void Scheduler::clear()
{
    const Entries oldUpdates = std::exchange(updates, {});
    const Entries oldTimers = std::exchange(timers, {});
    // Declared before the lock, so it is destroyed after the unlocking, and what the tasks
    // captured may call post() as it dies.
    std::vector<std::function<void()>> oldTasks;
    const std::scoped_lock lock(postedMutex);
    oldTasks.swap(posted);
}

} // namespace engine
