#pragma once

#include <chrono>
#include <cstdint>

// The only two sources of time for the game, so that a test can set them. Any thread.
namespace engine::clock {

std::chrono::system_clock::time_point calendar();
std::int64_t unixSeconds();
std::chrono::steady_clock::time_point monotonic();

// Waits; with the clocks held it only advances them.
void sleep(std::chrono::duration<double> time);

// Stops both clocks, the calendar at the given time. From then on only advance() and jumpCalendar() move them.
void hold(std::int64_t unixSeconds);
void advance(std::chrono::duration<double> time);
// As when the user sets the device's clock: the monotonic one is not affected.
void jumpCalendar(std::chrono::duration<double> time);

} // namespace engine::clock
