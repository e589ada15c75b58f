/*
 * Gives calendar and monotonic time, each as a base plus a shift in nanoseconds. The base is the
 * real clock while time runs and the epoch once it is held, so moving time is just adding to a
 * shift in either state.
 */
#include "engine/io/Clock.h"

#include <atomic>
#include <thread>

namespace engine::clock {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;

// While the clocks are held these are the times themselves; otherwise they are added to the real ones.
std::atomic<bool> held = false;
std::atomic<nanoseconds::rep> calendarShift = 0;
std::atomic<nanoseconds::rep> monotonicShift = 0;

template <class Clock>
typename Clock::time_point read(nanoseconds::rep shift)
{
    return (held ? typename Clock::time_point() : Clock::now()) + nanoseconds(shift);
}

nanoseconds::rep ticks(std::chrono::duration<double> time)
{
    return std::chrono::round<nanoseconds>(time).count();
}

} // namespace

system_clock::time_point calendar()
{
    return read<system_clock>(calendarShift);
}

std::int64_t unixSeconds()
{
    // Rounds towards the past, also before 1970: -0.5 s gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(calendar().time_since_epoch()).count();
}

steady_clock::time_point monotonic()
{
    return read<steady_clock>(monotonicShift);
}

void sleep(std::chrono::duration<double> time)
{
    if (held)
        advance(time);
    else
        std::this_thread::sleep_for(time);
}

void hold(std::int64_t unixSeconds)
{
    // Read before `held` is set, so the monotonic clock stops at its present reading; afterwards
    // it would return the bare shift and jump back.
    monotonicShift = nanoseconds(monotonic().time_since_epoch()).count();
    calendarShift = nanoseconds(std::chrono::seconds(unixSeconds)).count();
    held = true;
}

void advance(std::chrono::duration<double> time)
{
    monotonicShift += ticks(time);
    jumpCalendar(time);
}

void jumpCalendar(std::chrono::duration<double> time)
{
    calendarShift += ticks(time);
}

} // namespace engine::clock
