/*
 * Starts a game session on the built assets and feeds it script lines, one command at a time.
 */
#include "tests/support/GameTest.h"

#include "engine/io/Files.h"
#include "tests/support/Paths.h"
#include "tools/drive/Script.h"

namespace {

// Test programs do not lie beside the assets.
LaunchOptions withBuiltAssets(LaunchOptions options)
{
    // Called from the base's initializer, so the root is set before GameSession is constructed.
    engine::files().setAssetRoot(buildFolder() / "assets");
    return options;
}

} // namespace

GameTest::GameTest(LaunchOptions chosen) : GameSession(withBuiltAssets(std::move(chosen))) {}

void GameTest::TearDown()
{
    EXPECT_THAT(takeProblems(), testing::IsEmpty());
}

void GameTest::play(const std::string& commands)
{
    std::istringstream lines(commands);
    for (std::string line; std::getline(lines, line);) {
        try {
            runCommand(*this, line);
        } catch (const std::runtime_error& error) {
            // Puts the failing command in front, since a script may have many lines.
            throw std::runtime_error(line + ": " + error.what());
        }
    }
}
