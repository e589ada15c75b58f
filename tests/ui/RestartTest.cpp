#include "engine/io/TempFolder.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// A process holds one session of the game, so each sitting is a run of the driver on the same data folder.
TEST(Restart, AnUpgradeBoughtInOneSittingIsThereInTheNext)
{
    const engine::TempFolder data;
    for (const char* sitting : {"1.drive", "2.drive"}) {
        std::ostringstream command;
        command << buildFolder() / "dunewild-drive" << ' ' << sourceFolder() / "tests/journeys/first_upgrade" / sitting
                << " --seed 1 --data-dir " << data.path();
        ASSERT_EQ(std::system(command.str().c_str()), 0) << sitting;
    }
}

} // namespace
