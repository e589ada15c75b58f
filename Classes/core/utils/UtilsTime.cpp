/*
 * Tells the time in Unix seconds, corrected by an offset to the server that all functions here
 * share. Days are UTC days and follow the corrected time, so setting the offset can move the
 * current day.
 */
#include "core/Utils.h"
#include "engine/io/Clock.h"
#include "engine/io/Log.h"

#include <ctime>

namespace {

constexpr long kSecondsPerDay = 86400;

long serverTimeOffset = 0;

} // namespace

long getLocalTimeStampNow()
{
    return engine::clock::unixSeconds();
}

long Utils::getLocalTimeStampNow()
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::getLocalTimeStampNow();
}

long Utils::getTimeStampNow()
{
    return getLocalTimeStampNow() + serverTimeOffset;
}

long Utils::getSecondsFrom(long timeStamp)
{
    return getTimeStampNow() - timeStamp;
}

long Utils::getDayTimeStamp()
{
    const long now = getTimeStampNow();
    // At 200000 the day is 27200 seconds old, so it began at 172800.
    return now - now % kSecondsPerDay;
}

int Utils::getDay()
{
    const std::time_t now = getTimeStampNow();
    std::tm date{};
    gmtime_r(&now, &date);
    // A key to tell days apart, not to sort them: tm_year counts from 1900 and tm_mon from 0, so 5
    // March 2024 gives 124 + 2000 + 500000 = 502124.
    return date.tm_year + date.tm_mon * 1000 + date.tm_mday * 100000;
}

int Utils::getDaySecondsLeft()
{
    return static_cast<int>(kSecondsPerDay - getTimeStampNow() % kSecondsPerDay);
}

void Utils::setServerTimeOffset(long seconds)
{
    serverTimeOffset = seconds;
    engine::log("Server time offset: %ld", seconds);
}

long Utils::getServerTimeOffset()
{
    return serverTimeOffset;
}
