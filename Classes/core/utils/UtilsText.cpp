/*
 * Formats numbers and times for display, and cuts, replaces and converts strings. The time
 * functions first turn NaN into 0, then split the seconds with floating-point floors and print
 * through makeShortString. Its result lies in a buffer that the next call overwrites, so they
 * return it as a std::string, which copies it. Conversion between UTF-8 and wide strings replaces
 * broken sequences instead of failing on them.
 */
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Both sizes include the terminating null, so texts are cut after 1023 and 127 bytes.
constexpr std::size_t kLongBufferBytes = 1024;
constexpr std::size_t kShortBufferBytes = 128;
constexpr std::size_t kMaxTimeCharacters = 15;
constexpr char32_t kReplacementCharacter = 0xfffd;

// Each buffer size has its own static buffer. A result holds until the next call with the same
// size, so a long and a short text can be in use together, but two short ones cannot.
template <std::size_t Bytes>
const char* formatIntoBuffer(const char* format, va_list values)
{
    // One of the values may be the previous result, so the text is put together elsewhere first.
    static std::array<char, Bytes> buffer;
    std::array<char, Bytes> text{};
    std::vsnprintf(text.data(), text.size(), format, values);
    buffer = text;
    return buffer.data();
}

// A time that went wrong shows as none.
float shownSeconds(float seconds)
{
    return std::isnan(seconds) ? 0 : seconds;
}

// 3725.5 splits into 1 hour, 2 minutes and 5.5 seconds and prints 01:02:05; 75.25 with
// milliseconds prints 1:15.250. Once hours are shown, showMillis has no effect.
std::string formatClock(float time, bool showMillis, bool forceHours)
{
    const float seconds = shownSeconds(time);
    const float hours = std::floor(seconds / 3600);
    const float minutes = std::floor(seconds / 60 - 60 * hours);
    const float rest = seconds - 3600 * hours - 60 * minutes;
    const float wholeSeconds = std::floor(rest);
    // However wrong a time is, its numbers fit an int.
    const int h = saturateToInt(hours);
    const int m = saturateToInt(minutes);
    const int sec = saturateToInt(wholeSeconds);
    if (hours > 0 || forceHours) {
        return Utils::makeShortString("%02d:%02d:%02d", h, m, sec);
    }
    // Never rounded up to a whole second, which would print 1000.
    const double millis = std::min((rest - wholeSeconds) * 1000.0, 999.0);
    if (minutes < 1) {
        return showMillis ? Utils::makeShortString("%d.%03.0f", sec, millis) : Utils::makeShortString("%d", sec);
    }
    return showMillis ? Utils::makeShortString("%d:%02d.%03.0f", m, sec, millis)
                      : Utils::makeShortString("%d:%02d", m, sec);
}

bool isSurrogateHalf(char32_t unit, char32_t firstOfHalf)
{
    return unit >= firstOfHalf && unit < firstOfHalf + 0x400;
}

} // namespace

const char* Utils::makeString(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    const char* text = formatIntoBuffer<kLongBufferBytes>(format, values);
    va_end(values);
    return text;
}

const char* Utils::makeShortString(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    const char* text = formatIntoBuffer<kShortBufferBytes>(format, values);
    va_end(values);
    return text;
}

// Groups are split off from the right: 1234567 becomes 1234 567 and then 1 234 567. Counting the
// sign in the limit keeps -123456 from turning into "- 123 456".
std::string Utils::formatNumber(long value)
{
    std::string text = std::to_string(value);
    const std::size_t signLength = value < 0 ? 1 : 0;
    for (std::size_t groupStart = text.size(); groupStart > signLength + 3;) {
        groupStart -= 3;
        text.insert(groupStart, 1, ' ');
    }
    return text;
}

std::string Utils::formatTime(float seconds, bool showMillis, bool forceHours)
{
    return formatClock(seconds, showMillis, forceHours).substr(0, kMaxTimeCharacters);
}

std::string Utils::formatDeltaTime(float seconds)
{
    // The sign comes from the value itself, since formatTime gets the absolute one: 1.5 gives
    // +1.500. Zero and NaN have no sign.
    const char* sign = seconds < 0 ? "-" : seconds > 0 ? "+" : "";
    return sign + formatTime(std::abs(seconds), true, false);
}

std::string Utils::formatToMinSec(float time)
{
    const float seconds = shownSeconds(time);
    const float minutes = std::floor(seconds / 60);
    // Seconds are rounded down: 125.9 gives 2min 05s.
    const float rest = std::floor(seconds - 60 * minutes);
    return minutes < 1 ? makeShortString("%ds", saturateToInt(rest))
                       : makeShortString("%dmin %02ds", saturateToInt(minutes), saturateToInt(rest));
}

std::string Utils::formatToHourMin(float time)
{
    const float seconds = shownSeconds(time);
    // Rounding up to whole minutes comes before the split into hours, so the rest cannot reach 60:
    // 3601 seconds are 61 minutes and give 1h 01 min.
    const float minutes = std::ceil(seconds / 60);
    const float hours = std::floor(minutes / 60);
    const float rest = minutes - 60 * hours;
    return hours > 0 ? makeShortString("%.0fh %02.0f min", hours, rest) : makeShortString("%.0f min", rest);
}

std::string Utils::createPositionString(int position)
{
    constexpr std::array kOrdinals{"1st", "2nd", "3rd", "4th", "5th", "6th"};
    if (position < 0) {
        return {};
    }
    if (position == 0 || position > std::ssize(kOrdinals)) {
        return "Position: TODO";
    }
    return LocalizationManager::getInstance()->localize(kOrdinals[position - 1]);
}

std::string Utils::trimWhitespace(const std::string& text)
{
    constexpr const char* kWhitespace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kWhitespace);
    // Text of nothing but whitespace has no first character to keep and gives an empty string.
    // Otherwise the second search is sure to find one too.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

void Utils::stringReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty string is found at every position, so the loop below would not end.
    if (from.empty()) {
        return;
    }
    // The search goes on behind the inserted text, so replacing "a" with "aa" ends too.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Appends to tokens without clearing it. Empty pieces are kept: "a,,b" gives "a", "" and "b", and
// an empty text gives one empty token. With an empty delimiter the whole text is one token.
void Utils::parseStringTokens(std::string text, const std::string& delimiter, std::vector<std::string>& tokens)
{
    for (std::size_t at = 0; !delimiter.empty() && (at = text.find(delimiter)) != std::string::npos;) {
        tokens.push_back(text.substr(0, at));
        text.erase(0, at + delimiter.size());
    }
    tokens.push_back(std::move(text));
}

std::string Utils::getImageFileName(const std::string& name, const std::string& suffix)
{
    return name + suffix;
}

std::string Utils::getBaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "ui/menu.tar.png" gives "menu.tar". Without a dot, rfind
    // returns npos and substr keeps the whole name.
    return file.substr(0, file.rfind('.'));
}

std::wstring Utils::toUtf16(const std::string& text)
{
    // The library's repair throws on a sequence that the end of the text cuts off; a byte after it prevents that.
    const std::u16string units = utf8::utf8to16(utf8::replace_invalid(text + ' '));
    // The added space is the last unit and is dropped again. Each wide character holds one UTF-16
    // unit, so a character above 0xffff takes two, which toUtf8 joins again.
    return {units.begin(), units.end() - 1};
}

std::string Utils::toUtf8(const std::wstring& text)
{
    constexpr char32_t kLead = 0xd800;
    constexpr char32_t kTrail = 0xdc00;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // At the last character text[i + 1] is the string's terminating null, which is no trail
        // half, so a lone lead half stays unpaired.
        if (isSurrogateHalf(code, kLead) && isSurrogateHalf(text[i + 1], kTrail)) {
            // 0xd83d and 0xde00 give 0x10000 + 0xf400 + 0x200 = 0x1f600. The increment skips the
            // trail half, which is used up here.
            code = 0x10000 + ((code - kLead) << 10) + (text[++i] - kTrail);
        }
        // An unpaired half or a number beyond Unicode would make utf8::append throw.
        const bool valid = code <= 0x10ffff && !isSurrogateHalf(code, kLead) && !isSurrogateHalf(code, kTrail);
        utf8::append(valid ? code : kReplacementCharacter, bytes);
    }
    return bytes;
}

std::string Utils::getMarketLink()
{
    return "https://store.example/apps/dunewild2";
}
