#include "core/ContentError.h"

#include "engine/io/Log.h"

#include <atomic>

namespace {

// Like the host, it may be set on another thread than the one that reports.
std::atomic<ContentErrorReporter> currentReporter = nullptr;

} // namespace

void setContentErrorReporter(ContentErrorReporter reporter)
{
    currentReporter = reporter;
}

void reportContentError(const char* message)
{
    if (const ContentErrorReporter reporter = currentReporter)
        reporter(message);
    else
        engine::log("Content error: %s", message);
}
