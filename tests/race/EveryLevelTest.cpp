// Every level that ships, raced with the pictures of each size of screen: it loads with no content error or missing
// asset, and the autopilot drives it, a timed track to its finish.

#include "content/levels/LevelDefinition.h"
#include "engine/io/Files.h"
#include "race/GameContentLayer.h"
#include "tests/support/GameTest.h"
#include "tests/support/Paths.h"
#include "tools/autopilot/TestDrive.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace testing;

namespace {

struct Case {
    std::string level;
    engine::Size screen;
    const char* pictures;
};

// From the sources, since the cases are named before any game runs.
nlohmann::json sourceFile(const char* name)
{
    std::ifstream file(sourceFolder() / "assets/json" / name);
    return nlohmann::json::parse(file);
}

std::vector<Case> everyLevelInEverySet()
{
    std::vector<std::string> files{sourceFile("gamedata.json").at("firstStartLevel").get<std::string>()};
    const nlohmann::json worlds = sourceFile("worlds.json");
    for (const auto& world : worlds.at("worlds")) {
        for (const auto& level : world.at("levels"))
            files.push_back(level);
    }
    std::vector<Case> cases;
    for (const std::string& file : files) {
        const std::string level = file.substr(0, file.find(".json"));
        cases.push_back({level, {1024, 768}, "HD"});
        cases.push_back({level, {800, 480}, "SD"});
    }
    return cases;
}

void PrintTo(const Case& shown, std::ostream* out)
{
    *out << shown.level << " in " << shown.pictures;
}

class EveryLevel : public GameTest, public WithParamInterface<Case> {
protected:
    EveryLevel() : GameTest({.size = GetParam().screen}) {}
};

} // namespace

TEST_P(EveryLevel, LoadsWholeAndIsDriven)
{
    constexpr float kDistanceSeconds = 40;
    constexpr float kTrackSeconds = 120;
    skipToMainMenu();
    EXPECT_THAT(engine::files().resolve("game.plist"), HasSubstr(std::string("/") + GetParam().pictures + "/"));

    // As the reference ghosts are driven.
    TestDrive drive(GetParam().level, {"jeep", 0.5f});
    const bool distance = drive.race().isDistanceLevel();
    startAutopilot(0.8f);
    runUntil(
        [&] { return drive.isOver() || drive.race().getRaceTime() > (distance ? kDistanceSeconds : kTrackSeconds); },
        2 * kTrackSeconds);
    stopAutopilot();
    EXPECT_GT(drive.race().getRaceDistance(), 150);
    if (!distance) {
        EXPECT_EQ(drive.race().getRaceFinishStatus(), FinishingStatus::Finished)
            << drive.race().getRaceDistance() << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ValuesIn(everyLevelInEverySet()),
                         [](const TestParamInfo<Case>& info) { return info.param.level + "_" + info.param.pictures; });
