/*
 * Turns two macros, which the build must define, into paths.
 */
#include "tests/support/Paths.h"

std::filesystem::path sourceFolder()
{
    return DUNEWILD_SOURCE_DIR;
}

std::filesystem::path buildFolder()
{
    return DUNEWILD_BUILD_DIR;
}
