/*
 * Runs the whole game against a test server and checks where it ends up after challenge links,
 * lost connections and conflicts between a local and a cloud career. A test either skips to the
 * main menu or calls launch() itself once the files, settings or pending links that loading has to
 * meet are in place. From there it drives the game with waits and taps, and reads the result from
 * the scene stack and from PlayerInfo::instance.
 */
#include "core/DataManager.h"
#include "core/scenes/TransitionManager.h"
#include "engine/io/AtomicFile.h"
#include "online/GameServer.h"
#include "online/KRAccountManager.h"
#include "online/ShareManager.h"
#include "progress/PlayerInfo.h"
#include "race/RaceInfo.h"
#include "server/LocalServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleRuns.h"

namespace {

class InGame : public GameTest {
protected:
    // The query of the link to a friend's new challenge.
    std::string shareChallenge(const std::string& levelId)
    {
        Replay run = sampleRun("friend", levelId, 30);
        run.mutable_framedata()->clear_frames();
        std::string link;
        // The id comes through a callback that fills the local link, hence the wait before the
        // link is cut.
        GameServer::instance->createNewChallenge(
            std::make_shared<Replay>(run), PlayerInfo::instance->getCurrentVehicleStatus(),
            [&](const std::string& id, int, RequestStatus) { link = links->generateChallengeLink(id); });
        EXPECT_TRUE(runUntil([&] { return !link.empty(); }));
        // A link ending in "?id=7" gives "id=7", the form that handleLink takes. Without a
        // question mark, npos + 1 is 0 and the whole link is returned.
        return link.substr(link.find('?') + 1);
    }

    ShareManager* links = ShareManager::getInstance();
    TransitionManager* transitions = TransitionManager::getInstance();
};

TEST_F(InGame, AChallengeLinkStartsItsRaceAboveTheMainMenuUnlessItMakesNone)
{
    skipToMainMenu();
    // handleLink returns true for both queries, so the scene is what tells that no race came of
    // them.
    for (const std::string& query : {std::string("id=unknown"), shareChallenge("no_such_level")}) {
        EXPECT_TRUE(links->handleLink("/challenge", query));
        runFor(1);
        EXPECT_EQ(transitions->getRunningSceneName(), "main_menu");
    }

    const std::string query = shareChallenge("amber_track1");
    // The link is handled while the client is stopped, and the connection follows only afterwards.
    // The race can start only if the link is kept until then.
    GameServer::instance->stop();
    // The trailing slash must make no difference to the path.
    EXPECT_TRUE(links->handleLink("/challenge/", query));
    GameServer::instance->connect(nullptr);
    runUntilScene("game_scene");
    EXPECT_EQ(PlayerInfo::instance->currentRace->getLevelId(), "amber_track1");
    EXPECT_EQ(PlayerInfo::instance->getRecentChallenges().size(), 1u);
    EXPECT_EQ(transitions->getStackSize(), 2);
}

TEST_F(InGame, AChallengeLinkAtTheFirstStartLeadsToTheTutorialWithoutAServer)
{
    // Both steps come before launch(), so the game meets the dead server and the waiting link at
    // its very start.
    getServer().stop();
    links->setLinkPending("/challenge", "id=7");
    launch();
    runUntilScene("game_scene");
    EXPECT_EQ(PlayerInfo::instance->currentRace->getLevelId(), "tutorial");
}

TEST_F(InGame, ReconnectsAfterTheBackgroundAndAfterTheServerWasAway)
{
    skipToMainMenu();
    const auto isConnected = [] { return GameServer::instance->connected.load(); };
    enterBackground();
    enterForeground();
    EXPECT_TRUE(runUntil(isConnected));

    getServer().stop();
    // Waits until the client has noticed the loss. Otherwise the last check could pass on the old
    // connection.
    EXPECT_TRUE(runUntil(std::not_fn(isConnected)));
    // This return to the foreground finds the server still down, so the client has to connect
    // later without another such signal.
    enterBackground();
    enterForeground();
    runFor(1);
    getServer().start();
    EXPECT_TRUE(runUntil(isConnected));
}

TEST_F(InGame, ChoosingTheCloudCareerInAConflictReplacesTheLocalOne)
{
    skipToMainMenu();
    PlayerInfo& player = *PlayerInfo::instance;
    const auto cloud = std::make_shared<GameStatus>(*player.getGameStatus());
    cloud->set_playerid("cloud-id");
    GameServer::instance->storeGameStatus(cloud, nullptr);
    // The slot names the same id as the career stored on the server, which ties the account to
    // that career.
    engine::writeFileAtomically(getDataFolder() + "/account_slots.json", R"({"player": {"private/1": "cloud-id"}})");
    // These changes come after the copy was taken, so only the local career has them and the two
    // sides differ.
    player.setPlayerName("Ada");
    player.getGameStatus()->mutable_vehiclestatus(0)->mutable_upgrades(0)->set_level(1);

    KRAccountManager::getInstance()->connectWithGoogle(nullptr);
    runUntilNode("cloudStatus");
    runFor(1);
    tap("cloudStatus/button");
    runUntilScene("main_menu");
    EXPECT_EQ(player.getPlayerId(), "cloud-id");
}

TEST_F(InGame, AConflictFoundWhileLoadingIsAskedOnTheMainMenu)
{
    // The login and its slot are on disk before launch(), so loading already finds an account with
    // another career.
    engine::writeFileAtomically(getDataFolder() + "/account.json", R"({"logins": ["google"]})");
    engine::writeFileAtomically(getDataFolder() + "/account_slots.json", R"({"player": {"private/1": "cloud-id"}})");
    DataManager::getInstance()->set("welcomeNewPlayerDone", true);
    launch();
    PlayerInfo& player = *PlayerInfo::instance;
    // The cloud side is copied from the running game's status, so it can be made only after
    // launch().
    const auto cloud = std::make_shared<GameStatus>(*player.getGameStatus());
    cloud->set_playerid("cloud-id");
    GameServer::instance->storeGameStatus(cloud, nullptr);
    player.setPlayerName("Ada");
    player.getGameStatus()->mutable_vehiclestatus(0)->mutable_upgrades(0)->set_level(1);

    runUntilNode("cloudStatus");
    EXPECT_EQ(transitions->getRunningSceneName(), "main_menu");
    runFor(1);
    tap("localStatus/button");
    runFor(1);
    EXPECT_FALSE(findVisibleNode("cloudStatus"));
    // The name was set after the cloud copy was taken, so it shows that the local career was kept.
    EXPECT_EQ(player.getPlayerName(), "Ada");
}

} // namespace
