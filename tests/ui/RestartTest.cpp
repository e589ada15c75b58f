#include "engine/io/TempFolder.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// A process holds one session of the game, so each sitting is a run of the driver on the same data folder.
void playSittings(const std::vector<std::filesystem::path>& sittings)
{
    const engine::TempFolder data;
    for (const std::filesystem::path& sitting : sittings) {
        std::ostringstream command;
        command << buildFolder() / "dunewild-drive" << ' ' << sitting << " --seed 1 --data-dir " << data.path();
        ASSERT_EQ(std::system(command.str().c_str()), 0) << sitting;
    }
}

TEST(Restart, AnUpgradeBoughtInOneSittingIsThereInTheNext)
{
    const std::filesystem::path journey = sourceFolder() / "tests/journeys/first_upgrade";
    playSittings({journey / "1.drive", journey / "2.drive"});
}

TEST(Restart, ASuperCupTimerStartedInOneSittingEndsInTheNext)
{
    const std::filesystem::path journey = sourceFolder() / "tests/journeys/super_cup_timer";
    playSittings({journey / "1.drive", journey / "2.drive"});
}

} // namespace
