/*
 * Collects log lines in one string, under a lock because they may come from other threads, and
 * searches that string for tests.
 */
#include "tests/support/LogCapture.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

using namespace engine;

LogCapture::LogCapture()
{
    setLogSink([this](std::string_view line) {
        const std::scoped_lock lock(logMutex);
        logText.append(line).append("\n");
    });
}

LogCapture::~LogCapture()
{
    // The sink holds `this`, so it must go before the members do. The text is read after that,
    // without the lock.
    setLogSink({});
    if (testing::Test::HasFailure())
        std::cerr << "The log:\n" << logText;
}

bool LogCapture::logged(std::string_view text)
{
    const std::scoped_lock lock(logMutex);
    return logText.find(text) != std::string::npos;
}

std::vector<std::string> LogCapture::loggedLines(std::string_view prefix)
{
    const std::scoped_lock lock(logMutex);
    std::vector<std::string> lines;
    std::istringstream stream(logText);
    for (std::string line; std::getline(stream, line);) {
        // Matches at the start of a line only, unlike logged.
        if (line.starts_with(prefix))
            lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}
