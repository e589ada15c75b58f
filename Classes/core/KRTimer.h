#pragma once

#include "core/Utils.h"

// A stopwatch in whole seconds of the device's clock.
class KRTimer {
public:
    // The seconds since it was made or last restarted.
    int restart()
    {
        const long previous = start;
        start = getLocalTimeStampNow();
        return static_cast<int>(start - previous);
    }

private:
    long start = getLocalTimeStampNow();
};
