/*
 * Formats log lines and passes them to a sink or standard error under one mutex, which also holds
 * lines back while standard error is redirected.
 */
#include "engine/io/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Includes the terminating zero, so a line is cut after 4095 bytes.
constexpr std::size_t kMaxLineBytes = 4096;

struct Output {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
};

Output& output()
{
    static auto& instance = *new Output;
    return instance;
}

} // namespace

void log(const char* format, ...)
{
    char buffer[kMaxLineBytes] = "";
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);

    std::string_view line = buffer;
    if (line.ends_with('\n'))
        line.remove_suffix(1);

    // The lock is held while the sink runs and is not recursive, so a sink must not call log() or
    // setLogSink().
    const std::scoped_lock lock(output().mutex);
    if (output().sink)
        output().sink(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogSink(std::function<void(std::string_view)> sink)
{
    const std::scoped_lock lock(output().mutex);
    output().sink = std::move(sink);
}

void withoutStandardError(const std::function<void()>& work)
{
    const std::scoped_lock lock(output().mutex);
    std::fflush(stderr);
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // If a descriptor cannot be had, the work still runs, with standard error left as it was.
    const bool silenced = saved >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    if (nowhere >= 0)
        close(nowhere);
    // Runs under the lock, so the work must not log.
    work();
    if (silenced) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (saved >= 0)
        close(saved);
}

} // namespace engine
