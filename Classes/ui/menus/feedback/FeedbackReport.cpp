/*
 * Packs a feedback report into one string of bytes, shortening its texts until the JSON part fits.
 */
#include "ui/menus/feedback/FeedbackReport.h"

#include <nlohmann/json.hpp>

namespace {

constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kMaxJsonBytes = 1023 - kLengthBytes;

std::string toJson(const FeedbackReport& report)
{
    const nlohmann::ordered_json object{
        {"os", report.os},
        {"user", report.user},
        {"user_id", report.userId},
        {"device", report.device},
        {"level", report.level},
        {"bug", report.isBug ? "True" : "False"},
        {"feedback", report.feedback},
        {"app", report.app},
    };
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// To at most that many bytes, at the start of a character.
void cut(std::string& text, std::size_t length)
{
    if (text.size() <= length)
        return;
    // Bytes of the form 10xxxxxx continue a character. Cutting the pair C3 A9 to one byte steps
    // back to zero and drops the whole character.
    while (length > 0 && (text[length] & 0xC0) == 0x80)
        --length;
    text.resize(length);
}

} // namespace

std::string FeedbackReport::toRequestBody() const
{
    FeedbackReport fitted = *this;
    // The others give way only if there is no room even without the feedback.
    for (std::string* value :
         {&fitted.feedback, &fitted.user, &fitted.device, &fitted.os, &fitted.userId, &fitted.level}) {
        cut(*value, kMaxJsonBytes);
        // The whole object is measured each time, as escaping can make a text longer in JSON.
        while (!value->empty() && toJson(fitted).size() > kMaxJsonBytes)
            cut(*value, value->size() - 1);
    }
    const std::string json = toJson(fitted);
    const std::size_t length = kLengthBytes + json.size();
    // A JSON of 300 bytes gives the length 302, or 0x12E, written as 2E 01.
    return std::string{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)} + json + screenshot;
}
