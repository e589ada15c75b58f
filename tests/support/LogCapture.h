#pragma once

#include <mutex>
#include <string>
#include <vector>

// Takes the engine's log for as long as it lives, and prints it if the test has failed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    bool logged(std::string_view text);
    // The lines so far that start with the prefix, less the prefix.
    std::vector<std::string> loggedLines(std::string_view prefix);

private:
    std::mutex logMutex;
    std::string logText;
};
