/*
 * Runs the game against a local server and checks what it keeps through launch, pause, lost
 * connections and a restart of the server. The tests drive the game by frames or until a condition
 * holds, then read the singletons or the visible nodes. Player, connection and economy are shared
 * state that the game changes while frames run, so the order of steps matters: a value to compare
 * with is read before the step that should change it.
 */
#include "GameApplication.h"
#include "content/Economy.h"
#include "content/objects/CollectibleManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/audio/AudioManager.h"
#include "core/json/JsonCache.h"
#include "core/loading/AssetLoader.h"
#include "engine/Display.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "online/GameServer.h"
#include "platform/desktop/DesktopHost.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "server/LocalServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogCapture.h"

#include <fstream>

using namespace engine;

namespace {

using Lifecycle = GameTest;

PlayerInfo& player()
{
    return *PlayerInfo::instance;
}

bool isConnected()
{
    return GameServer::instance->connected;
}

} // namespace

TEST(AssetSets, FollowTheHeightOfTheFrame)
{
    // The heights sit on both sides of each limit: 480 and 481 differ in quality and log line
    // alone, 600 and 601 also in scale and folder. The first row is a full std::tuple because the
    // type of the list is deduced from it; the braced rows convert to it.
    for (const auto& [height, quality, scale, folder, logLine] : {std::tuple(480, 0, 0.5f, "SD", "Using LD assets"),
                                                                  {481, 1, 0.5f, "SD", "Using SD assets"},
                                                                  {600, 1, 0.5f, "SD", "Using SD assets"},
                                                                  {601, 2, 1.0f, "HD", "Using HD assets"}}) {
        const AssetSet set = chooseAssetSet(height);
        EXPECT_EQ(set.quality, quality) << height;
        EXPECT_EQ(set.contentScale, scale) << height;
        // The strings are compared by their characters, since EXPECT_EQ on two char pointers would
        // compare addresses.
        EXPECT_STREQ(set.folder, folder) << height;
        EXPECT_EQ(std::string(set.panelkitFolder), std::string(folder) + "/ui/panelkit") << height;
        EXPECT_STREQ(set.logLine, logLine) << height;
    }
}

// The content is read below the layers that make sprites and components of what it reads; the game lends them.
TEST_F(Lifecycle, TheContentOfALaunchedGameHasTheSpritesAndComponentsOfHigherLayers)
{
    launch();
    const VehicleDefinition* tractor = VehicleManager::getInstance()->getDefinition("tractor");
    ASSERT_TRUE(tractor && tractor->spriteVariants.contains("wheel"));
    EXPECT_EQ(tractor->spriteVariants.at("wheel").size(), 3u);
    for (const auto& [variant, sprite] : tractor->spriteVariants.at("wheel"))
        EXPECT_TRUE(sprite) << variant;
    const CollectibleDefinition* canister = CollectibleManager::getInstance()->getDefinition("fuel-canister");
    ASSERT_TRUE(canister);
    EXPECT_EQ(canister->components.size(), 1u) << "its hover";
}

TEST_F(Lifecycle, TheBackgroundPausesTheRaceSavesAndReconnectsAfterwards)
{
    launch();
    runUntilScene("game_scene");
    startAutopilot();
    // The tap is part of the condition, so it is repeated with each check until the race runs.
    ASSERT_TRUE(runUntil([&] {
        tap(Vec2(20, 320));
        return GameContentLayer::mInstance->getGameState() == GameState::Running;
    }));
    // Changed just before the pause, so that the settings file can hold it only if the pause
    // saves.
    player().language = 1;

    enterBackground();
    EXPECT_TRUE(GameContentLayer::mInstance->isRacePaused());
    EXPECT_THAT(files().read(getDataFolder() + "/settings.xml"), testing::ContainsRegex("language[^0-9]*1"));
    runFor(1);
    EXPECT_TRUE(runUntil([] { return !isConnected(); }));

    // Read before the game returns, so that the version has to grow after the return.
    const int storedVersion = player().getCloudSaveVersion();
    enterForeground();
    EXPECT_TRUE(runUntil([&] { return player().getCloudSaveVersion() > storedVersion; }));
    EXPECT_TRUE(findVisibleNode("dialog"));
}

TEST_F(Lifecycle, ReconnectsLessAndLessOftenAndThenTakesWhatTheServerPushes)
{
    getServer().stop();
    skipToMainMenu();
    std::vector<int> pauses;
    // Counts the checks since the last failed connection. The handler takes the count, sets it
    // back to 0 and divides by 60 for whole seconds: 485 frames make a pause of 8.
    int frames = 0;
    KRDisposable* counting =
        GameServer::instance->onConnectFailed.addHandler([&] { pauses.push_back(std::exchange(frames, 0) / 60); });
    // The comma counts a frame before each test of the condition, which ends at the ninth failure
    // or at the limit of 120.
    runUntil([&] { return ++frames, pauses.size() == 9; }, 120);
    // The handler holds references to locals of this test, so it is removed once the pauses are
    // counted.
    counting->dispose();
    // Pauses grow by 2 up to 15 and then stay there, hence 15 twice. Seven of the nine are named;
    // the other two are free, and the order is not checked.
    EXPECT_THAT(pauses, testing::IsSupersetOf({6, 8, 10, 12, 14, 15, 15}));

    // The temporary stream closes the file at the end of the statement, so the file is complete
    // before the server starts.
    std::ofstream(getDataFolder() + "/server/economy.json") << R"({"tutorialRewardCoins": 77})";
    getServer().start();
    EXPECT_TRUE(runUntil([] { return Economy::getInstance()->tutorialRewardCoins == 77; }));

    // Text that does not parse is reported once and must leave the cached economy, with its 77, in
    // place.
    GameApplication::getInstance()->updateJson("economy", "{broken");
    EXPECT_EQ(takeProblems().size(), 1u);
    EXPECT_THAT(JsonCache::getJson("json/economy.json"), testing::HasSubstr("77"));
}

TEST_F(Lifecycle, ANewerCareerInTheCloudReplacesThisOneAndRebuildsTheMenu)
{
    skipToMainMenu();
    player().addCoins(500);
    const int storedCoins = player().getCoins();
    // Gives the server a career with the 500 coins, the state that the second connection has to
    // bring back.
    GameApplication::getInstance()->connectToGameServer();
    runFor(1);

    const Handle<Scene> oldMenu = scenes().getRunningScene();
    player().addCoins(9000);
    // Version 0 makes this career older than the server's, so the server's copy wins and the 9000
    // coins are gone again.
    player().setCloudSaveVersion(0);
    GameApplication::getInstance()->connectToGameServer();
    runFor(2);
    EXPECT_EQ(player().getCoins(), storedCoins);
    EXPECT_EQ(settledSceneName(), "main_menu");
    EXPECT_NE(scenes().getRunningScene(), oldMenu.get());
}

TEST_F(Lifecycle, AnOutOfDateGameShowsADialogThatStays)
{
    skipToMainMenu();
    // Declared before the server that uses it, so that it is destroyed after it.
    const TempFolder folder;
    server::LocalServer newer(
        {.port = 0, .dataFolder = folder.path(), .assetsFolder = files().getAssetRoot(), .minVersion = 1'000'000});
    newer.start();
    // The new address is set before the old server stops, so that the reconnecting game finds the
    // newer one. Port 0 lets the system choose a free port, hence the address is asked for after
    // the start.
    GameServer::overrideServer(newer.getAddress());
    getServer().stop();
    ASSERT_TRUE(runUntil([] { return findVisibleNode("dialog"); }));
    // Neither the back key nor a tap near the corner may close the dialog; its title has to be
    // there a second later.
    play("wait 1\nkey back\ntap 5 5\nwait 1\nexpect-text popuptitle GOOD NEWS!");
}

TEST_F(Lifecycle, ALinksCodeStaysOutOfTheLog)
{
    skipToMainMenu();
    // Static, so that the lambda reaches it without a capture.
    static std::string text;
    setLogSink([](std::string_view line) { text += line; });
    GameApplication::getInstance()->handleAppLink("/unknown", "id=7&code=s3cret");
    runFrames();
    setLogSink({});
    EXPECT_THAT(text, testing::AllOf(testing::HasSubstr("id=7"), testing::Not(testing::HasSubstr("s3cret"))));
}

TEST_F(Lifecycle, TheFirstStartWaitsSeventyTriesAtMostForTheConfiguration)
{
    LogCapture log;
    // The count is static and outlives a launch, so it starts from 0 here.
    AssetLoader::mConnectionTimeout = 0;
    launch();
    // The host has it at once; a phone without a network may never get it.
    ASSERT_TRUE(runUntil([] { return player().configurationReceived; }, 1));
    // Taken back after it has arrived, to put the loader in the place of a phone that never gets
    // it. The loading text shows that it waits, and the game scene must still come, after 70
    // tries.
    player().configurationReceived = false;
    ASSERT_TRUE(runUntil([] {
        const Node* text = findVisibleNode("Loadingtext");
        return text && shownText(*text) == "CONNECTING TO SERVER...";
    }));
    runUntilScene("game_scene");
    EXPECT_EQ(AssetLoader::mConnectionTimeout, 70);
    EXPECT_TRUE(log.logged("Config not received yet but giving up"));
}
