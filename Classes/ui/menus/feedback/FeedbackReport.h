#pragma once

#include <string>

// What the feedback form sends.
struct FeedbackReport {
    std::string os;
    std::string user;
    std::string userId;
    std::string device;
    std::string level;
    bool isBug = false;
    std::string feedback;
    std::string app;
    std::string screenshot; // the bytes of a PNG file, or none

    // Two bytes of length, low byte first and counting themselves, one JSON object, then the screenshot. The feedback
    // is shortened until all before the screenshot fits into 1023 bytes.
    std::string toRequestBody() const;
};
