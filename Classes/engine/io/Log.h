#pragma once

#include <functional>
#include <string_view>

namespace engine {

// One line, from any thread. It goes to standard error unless a sink is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An empty sink restores standard error.
void setLogSink(std::function<void(std::string_view line)> sink);

// Runs the work with standard error sent nowhere, for a library that writes its own. Lines that other threads log
// meanwhile wait for it to end.
void withoutStandardError(const std::function<void()>& work);

} // namespace engine
