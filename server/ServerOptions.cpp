/*
 * Derives a lower-case flag code from a locale name.
 */
#include "server/ServerOptions.h"

#include "engine/protobuf/MessageTypes.h"

#include <cstdio>

namespace server {

std::string flagOfLocale(const char* locale)
{
    // Two letters and the terminator; after a single letter, country[1] is still zero.
    char country[3] = {};
    if (!locale || std::sscanf(locale, "%*[a-z]_%2[A-Z]", country) != 1 || country[1] == '\0')
        return kDefaultFlag;
    return {static_cast<char>(country[0] - 'A' + 'a'), static_cast<char>(country[1] - 'A' + 'a')};
}

} // namespace server
