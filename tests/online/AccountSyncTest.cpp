/*
 * Plays logins and career syncs against a game server and an account service whose state lies in
 * two JSON files. A login looks up the player id linked to the account. The sync then links the
 * local career, adopts the cloud's or stops in a conflict until a choice is made. Answers arrive
 * as tasks, so a test calls settle() before it looks at what a login led to. The outcomes of syncs
 * and logins gather in results, in order of arrival.
 */
#include "engine/io/AtomicFile.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "online/KRAccountManager.h"
#include "online/ShareManager.h"
#include "online/SyncManager.h"
#include "tests/online/OnlineTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using testing::ElementsAre;
using Choice = SyncManager::ConflictChoice;

namespace {

class AccountSync : public OnlineTest {
protected:
    AccountSync()
    {
        engine::settings().setBool("welcomeNewPlayerDone", true);
        dataFolder.write("account.json", R"({"id": "ada", "friends": ["bob", "cy"], "slots": "slots.json"})");
        linkAccountTo("");
    }

    // Rewrites the whole file, so whatever the account had stored in other slots is gone. An empty
    // id stands for an account without a link.
    void linkAccountTo(const std::string& playerId)
    {
        const nlohmann::json slots = {
            {"ada", {{"private/1", playerId}}}, {"bob", {{"public/0", "bob-id"}}}, {"cy", {{"public/0", "cy-id"}}}};
        dataFolder.write("slots.json", slots.dump());
    }

    std::string linkedPlayerId()
    {
        // Reads the file itself, not the account manager's memory. If the slot is missing, the
        // conversion from null to a string throws.
        return nlohmann::json::parse(*engine::readFile(dataFolder.path() / "slots.json"))["ada"]["private/1"];
    }

    void putCareerInCloud()
    {
        // A copy of the local career as it is now, so the two differ only in what is set below and
        // in what a test changes locally afterwards.
        const auto cloud = std::make_shared<GameStatus>(*player->getGameStatus());
        cloud->set_playerid("cloud-id");
        cloud->set_playername("Cloud Ada");
        cloud->set_cloudsaveversion(7);
        VehicleCustomization& paint = *cloud->mutable_vehiclestatus(0)->add_customizations();
        paint.set_id("stripe");
        paint.set_value("blue");
        client.storeGameStatus(cloud, nullptr);
        // The career can be found only through the account's link, so storing it is not enough.
        linkAccountTo("cloud-id");
    }

    void logInAndSync()
    {
        account->connectWithGoogle([this](bool) { sync->syncData(false, [this](bool ok) { results.push_back(ok); }); });
        settle();
    }

    // Leaves both sides with something to lose: the cloud has a paint that the local career lacks,
    // and the local career has an upgrade made after the copy was taken. Neither can replace the
    // other unasked.
    void meetConflict()
    {
        showScene();
        putCareerInCloud();
        player->setPlayerName("Local Ada");
        player->getGameStatus()->mutable_vehiclestatus(0)->mutable_upgrades(0)->set_level(1);
        logInAndSync();
        ASSERT_EQ(sync->getSyncState(), SyncManager::SyncState::Conflict);
        ASSERT_EQ(player->getPlayerId(), localId);
    }

    KRAccountManager* account = KRAccountManager::getInstance();
    SyncManager* sync = SyncManager::getInstance();
    // A copy taken before any login, because adopting a cloud career changes the player's id.
    const std::string localId = player->getPlayerId();
    std::vector<bool> results;
};

TEST_F(AccountSync, LinksTheLocalCareerUnlessTheAccountNamesOneThatExists)
{
    // No link, an overlong one, one that names no career, and one that is already right.
    for (const std::string& linked : {std::string(), std::string(101, 'x'), std::string("unknown-id"), localId}) {
        linkAccountTo(linked);
        logInAndSync();
        EXPECT_EQ(linkedPlayerId(), localId);
        account->disconnect();
        settle();
    }
    EXPECT_THAT(results, ElementsAre(true, true, true, true));
    // Three commits for four logins: the last link already names the local career, so nothing is
    // written.
    EXPECT_EQ(host.getCalls("commitData").size(), 3u);
    EXPECT_THAT(account->getFriendIds(), ElementsAre("bob-id"));
}

TEST_F(AccountSync, AdoptsAndSavesTheCloudCareerWhenNothingWouldBeLost)
{
    putCareerInCloud();
    // Nothing here calls syncData: the login by itself brings the cloud career in.
    account->connectWithFacebook(nullptr);
    settle();

    EXPECT_TRUE(sync->cloudApplied);
    EXPECT_EQ(player->getCarCustomization(player->getGameStatus()->vehiclestatus(0).vehicleid())["stripe"], "blue");
    const auto saved = ProtobufUtils::loadProtobufEncrypted("gamestatus.dat");
    EXPECT_EQ(saved->playerid(), "cloud-id");
    // The career came down as version 7 and was saved as 8.
    EXPECT_EQ(saved->cloudsaveversion(), 8);
}

TEST_F(AccountSync, LeavesTheLinkAloneWithoutTheServerAndIgnoresStrayAnswers)
{
    putCareerInCloud();
    // An unreachable server must not be taken for a career that does not exist, or the link to the
    // cloud career would be overwritten.
    client.stop();
    account->connectWithGoogle([](bool) {});
    settle();
    sync->refreshFriendsList(); // its answers come after the sync has begun
    sync->syncData(false, [this](bool ok) { results.push_back(ok); });
    settle();

    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(logged("Cloud player_id: bob-id"));
    EXPECT_EQ(linkedPlayerId(), "cloud-id");
}

TEST_F(AccountSync, ADismissedConflictLogsOut)
{
    meetConflict();
    sync->resolveConflict(Choice::Dismissed);
    EXPECT_FALSE(account->isConnected());
    EXPECT_EQ(player->getPlayerId(), localId);
    // The link still names the cloud career, so a later login can find it again.
    EXPECT_EQ(linkedPlayerId(), "cloud-id");
}

TEST_F(AccountSync, ChoosingTheLocalCareerRelinksTheAccount)
{
    meetConflict();
    sync->resolveConflict(Choice::Local);
    // There is no settle() in between: the new link is written before resolveConflict returns.
    EXPECT_EQ(linkedPlayerId(), localId);
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(AccountSync, AnEmailLoginWaitsForItsLinkAndAnAbandonedOneBlocksNothing)
{
    const auto note = [this](bool ok) { results.push_back(ok); };
    account->connectWithEmail("ada@example.org", note);
    account->onLoginSuccess();
    account->connectWithGoogle(note);
    account->onLoginCancel();
    account->connectWithGoogle(note);
    settle();
    // Three logins share this callback but just two results come, and the last login still
    // succeeds.
    EXPECT_THAT(results, ElementsAre(false, true));

    account->connectWithEmail("ada@example.org", note);
    ShareManager::getInstance()->setLinkPending("/validate", "code=s3cret&x=1");
    EXPECT_FALSE(ShareManager::getInstance()->handlePendingLink()) << "it chooses no scene";
    settle();
    EXPECT_TRUE(account->isEmailConnected());
    // Only the value of code is passed on, without the rest of the query, and it stays out of the
    // log.
    EXPECT_EQ(host.getCalls("validateDeviceWithCode").at(0).argument<std::string>(0), "s3cret");
    EXPECT_FALSE(logged("s3cret"));
}

} // namespace
