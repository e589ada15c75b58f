/*
 * Puts the player's career through saving, loading, damage, replacement and reset, mostly by
 * working on the files in the writable folder. Three files matter: the save, its backup and the
 * save's fingerprint, from which loading decides whether to use the save, restore the backup or
 * start anew. Tests change files inside the function given to restart(), which runs between the
 * end of one session and the start of the next. They then read the load state and the career, or
 * open the files directly. The later tests cover the rules for coins, records and statistics.
 */
#include "content/Economy.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "tests/support/CareerTest.h"

#include <climits>

using namespace engine;
using namespace testing;

namespace {

class Career : public CareerTest {
protected:
    static std::string pathOf(const std::string& file) { return files().getWritablePath() + file; }
    // The first byte is not valid text and the rest is no message, so this content fails to load
    // at all, unlike the cut and flipped saves made further down.
    static void damage(const char* file) { writeFileAtomically(pathOf(file), "\xff not a career"); }
    // Tells whether bytes can be read as a career, using a file of its own so that the real save
    // is left alone. A thrown exception and a null result both count as no.
    static bool loads(const std::string& bytes)
    {
        writeFileAtomically(pathOf("probe"), bytes);
        try {
            return ProtobufUtils::loadProtobufEncrypted("probe") != nullptr;
        } catch (const std::exception&) {
            return false;
        }
    }
    // A career worth losing, whole in both files.
    void buildCareer()
    {
        player().addCoins(1854);
        player().addPlayerXp(900);
        player().setPlayerName("Dusty");
        player().setWcRank(40);
        // The restart writes the save and then loads it, after which the backup holds this career
        // too.
        restart();
    }
    static const VehicleDefinition& jeep() { return *VehicleManager::getInstance()->getDefinition("jeep"); }
};

} // namespace

TEST_F(Career, ANewOneOwnsTheFirstVehicleAndGetsADriver)
{
    player().postInit();
    EXPECT_THAT(player().getPlayerId(), MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    // The id is stored twice, in the career and in the settings, and the two must agree.
    EXPECT_EQ(settings().getString("player-id"), player().getPlayerId());
    EXPECT_EQ(player().getCoins(), 0);
    EXPECT_EQ(player().getDiamonds(), Economy::getInstance()->initialGemAmount);
    EXPECT_EQ(player().getPlayerLevel(), 1);
    EXPECT_EQ(player().getCurrentVehicleStatus()->upgrades_size(), std::ssize(jeep().upgrades));
    EXPECT_TRUE(career().driver().IsInitialized());
    // A first start has no earlier career to back up, so no backup file may appear.
    EXPECT_FALSE(readFile(files().getWritablePath() + "gamestatus.bak"));
}

TEST_F(Career, CoinsUpgradesAndPaintSurviveARestart)
{
    const std::string upgrade = jeep().upgrades.front()->id;
    player().addCoins(500);
    // The status and the paint below are changed in place, so the restart must save them without a
    // setter being called.
    player().getUpgradeStatus("jeep", upgrade)->set_level(3);
    player().getCarCustomization()["chassis"] = "stripes";
    player().getDriverCustomization(); // leaves an empty driver, which the file must not hold
    restart();
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::Normal);
    EXPECT_EQ(player().getCoins(), 500);
    EXPECT_EQ(player().getUpgradeLevel("jeep", upgrade), 3);
    EXPECT_EQ(player().getCarCustomization()["chassis"], "stripes");
}

TEST_F(Career, ADamagedSaveFallsBackAsFarAsItMust)
{
    // Damage done before the restart could be overwritten by the save at the end of the session,
    // so it is done in between.
    restart([] { damage("gamestatus.dat"); });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::DamagedWithoutBackup);

    player().addCoins(5);
    restart();
    player().addCoins(100);
    restart([] { damage("gamestatus.dat"); });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::RestoredFromBackup);
    // The backup is the career as the last session found it: it had 5 coins, and the 100 won
    // during that session were only in the damaged file.
    EXPECT_EQ(PlayerInfo::getCoins(savedCareer()), 5);

    restart([] { std::ranges::for_each(std::array{"gamestatus.dat", "gamestatus.bak"}, damage); });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::BothDamaged);
    EXPECT_EQ(player().getCoins(), 0);
}

// The format has no checksum: a cut at a field boundary or a flipped bit still parses, as a smaller or another career.
TEST_F(Career, ASaveThatParsesButWasCutOrChangedIsDamagedAndTheBackupStaysWhole)
{
    buildCareer();
    const std::string whole = *readFile(pathOf("gamestatus.dat"));
    std::string cut = whole.substr(0, whole.size() - 1);
    // Bytes are taken off the end until what is left loads, which gives a shorter career that
    // looks valid.
    while (!cut.empty() && !loads(cut))
        cut.pop_back();
    std::string flipped = whole;
    // Flips the lowest bit of one byte at a time, each time starting again from the whole save,
    // and stops at the first change that still loads. The comparison with the whole save lets the
    // first pass run, since the untouched copy would load at once.
    for (std::size_t at = 0; at < flipped.size() && (flipped == whole || !loads(flipped)); ++at) {
        flipped = whole;
        flipped[at] = static_cast<char>(flipped[at] ^ 1);
    }
    // Without these two the loop below could pass on files that do not load anyway and prove
    // nothing about the harder case.
    ASSERT_FALSE(cut.empty());
    ASSERT_TRUE(loads(flipped));

    for (const std::string& damaged : {cut, flipped}) {
        SCOPED_TRACE(damaged.size());
        restart([&] { writeFileAtomically(pathOf("gamestatus.dat"), damaged); });
        EXPECT_EQ(player().loadState, PlayerInfo::LoadState::RestoredFromBackup);
        EXPECT_EQ(player().getCoins(), 1854);
        // The second restart is the one that could spoil the backup, if the damaged file had been
        // copied over it. Afterwards the files are whole again, ready for the second case.
        restart();
        EXPECT_EQ(player().loadState, PlayerInfo::LoadState::Normal);
        EXPECT_EQ(*readFile(pathOf("gamestatus.bak")), whole);
        EXPECT_EQ(player().getPlayerXp(), 900);
    }
}

// A save written whole loads as it is when its fingerprint is left unreadable, or when a stop came between writing the
// fingerprint and replacing the file.
TEST_F(Career, AWholeSaveLoadsWhateverAStopLeftOfItsFingerprint)
{
    buildCareer();
    const std::string whole = *readFile(pathOf("gamestatus.dat"));
    const std::string print = *readFile(pathOf("gamestatus.dat.sum"));
    // This save replaces the fingerprint, so that the file read into the last case belongs to a
    // newer save than the bytes kept above.
    player().addCoins(5);
    ASSERT_TRUE(player().save());
    const std::pair<const char*, std::string> cases[] = {
        {"zeros", std::string(print.size(), '\0')},
        {"empty", ""},
        {"text", "\xff not a fingerprint\n"},
        {"new and old", *readFile(pathOf("gamestatus.dat.sum"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        restart([&] {
            // The older save goes back beside each fingerprint in turn, as if the session had
            // stopped before the save was replaced.
            writeFileAtomically(pathOf("gamestatus.dat"), whole);
            writeFileAtomically(pathOf("gamestatus.dat.sum"), c.second);
        });
        // The load state is what counts here: the backup can hold the same 1854 coins, so the
        // number alone would not show which file was used.
        EXPECT_EQ(player().loadState, PlayerInfo::LoadState::Normal);
        EXPECT_EQ(player().getCoins(), 1854);
    }
}

// A version that keeps no fingerprint writes over both files. It writes the fields in an order of its own, as one that
// lacks a field keeps it apart and writes it last: here it names the player twice.
TEST_F(Career, AnOlderVersionThatWroteOverBothFilesLeavesTheCareerItStartedWith)
{
    buildCareer();
    player().addCoins(5);
    ASSERT_TRUE(player().save());
    const auto writeAsOlder = [](const std::string& file, GameStatus career) {
        // When protobuf reads two messages joined end to end, the later value of a single field
        // wins. The name is repeated with the same value, so the bytes differ and the career does
        // not.
        std::string bytes = career.SerializeAsString();
        GameStatus name;
        name.set_playername(career.playername());
        // The partial form is needed because this message holds only the name and lacks its
        // required fields.
        bytes += name.SerializePartialAsString();
        // Scrambled last, as loadProtobufEncrypted() expects the finished bytes in that form.
        scramble(bytes);
        writeFileAtomically(pathOf(file), bytes);
    };
    // Copies the save to the backup before writing the new coins, so the backup holds what the
    // session started with and the save what it ended with.
    const auto olderVersionRuns = [&](int coinsWon) {
        GameStatus career = *ProtobufUtils::loadProtobufEncrypted("gamestatus.dat");
        writeAsOlder("gamestatus.bak", career);
        career.set_coins(career.coins() + coinsWon);
        writeAsOlder("gamestatus.dat", career);
    };

    // Nothing was won, so the save holds the same career in other bytes and must load as normal:
    // 1854 + 5 = 1859.
    restart([&] { olderVersionRuns(0); });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::Normal);
    EXPECT_EQ(player().getCoins(), 1859);

    // Now the save says 1859 + 40 = 1899, which the fingerprint does not cover, so loading goes
    // back to the 1859 in the backup.
    restart([&] { olderVersionRuns(40); });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::RestoredFromBackup);
    EXPECT_EQ(player().getCoins(), 1859);
    EXPECT_EQ(PlayerInfo::getCoins(*ProtobufUtils::loadProtobufEncrypted("gamestatus.dat.damaged")), 1899)
        << "what the older version won is kept aside";
}

TEST_F(Career, AMissingSaveIsRestoredFromAWholeBackup)
{
    buildCareer();
    restart([&] { std::filesystem::remove(pathOf("gamestatus.dat")); });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::RestoredFromBackup);
    EXPECT_EQ(player().getPlayerName(), "Dusty");
    restart();
    // One more start after the restoring must leave the backup with the same career.
    EXPECT_EQ(PlayerInfo::getCoins(*ProtobufUtils::loadProtobufEncrypted("gamestatus.bak")), 1854);
}

TEST_F(Career, ANewCareerKeepsBothDamagedFilesAside)
{
    buildCareer();
    const std::string save = *readFile(pathOf("gamestatus.dat"));
    restart([&] {
        writeFileAtomically(pathOf("gamestatus.dat"), save.substr(0, 100));
        damage("gamestatus.bak");
    });
    EXPECT_EQ(player().loadState, PlayerInfo::LoadState::BothDamaged);
    EXPECT_EQ(player().getCoins(), 0);
    // The damaged files are kept byte for byte, so whatever they still hold can be looked at
    // later.
    EXPECT_EQ(*readFile(pathOf("gamestatus.dat.damaged")), save.substr(0, 100));
    EXPECT_EQ(*readFile(pathOf("gamestatus.bak.damaged")), "\xff not a career");

    restart([&] { std::ranges::for_each(std::array{"gamestatus.dat", "gamestatus.bak"}, damage); });
    // A second round of damage gets a numbered name and does not overwrite the first file set
    // aside, which may be the more valuable one.
    EXPECT_TRUE(readFile(pathOf("gamestatus.dat.damaged-2")));
    EXPECT_EQ(*readFile(pathOf("gamestatus.dat.damaged")), save.substr(0, 100));
}

TEST_F(Career, AFailedSaveIsToldOnceAndTriedAgainAtTheNextChange)
{
    int told = 0;
    player().onSaveFailed.addHandler([&] { ++told; });
    player().addCoins(7);
    ASSERT_TRUE(player().save());
    const std::string before = *readFile(pathOf("gamestatus.dat"));
    // Where the fingerprint must go, a folder: no file can be written there, as on a full disk.
    std::filesystem::rename(pathOf("gamestatus.dat.sum"), pathOf("sum"));
    std::filesystem::create_directories(pathOf("gamestatus.dat.sum/blocked"));
    // 7 + 1 = 8 coins are now in memory only, and both saves that follow must fail.
    player().addCoins(1);
    EXPECT_FALSE(player().save());
    EXPECT_FALSE(player().save());
    // Two failures in a row raise the event once, so the player is not told again at each attempt.
    EXPECT_EQ(told, 1);
    // The fingerprint is written before the save, so a failure there leaves the old save
    // untouched.
    EXPECT_EQ(*readFile(pathOf("gamestatus.dat")), before);

    std::filesystem::remove_all(pathOf("gamestatus.dat.sum"));
    // No coins were added since the failure, yet this save must still write the pending 8.
    EXPECT_TRUE(player().save());
    EXPECT_EQ(PlayerInfo::getCoins(savedCareer()), 8);
    std::filesystem::remove(pathOf("gamestatus.dat.sum"));
    std::filesystem::create_directories(pathOf("gamestatus.dat.sum/blocked"));
    EXPECT_FALSE(player().save());
    // A save that succeeds ends the silence, so the next failure is told again.
    EXPECT_EQ(told, 2);
}

TEST_F(Career, LostSettingsDoNotMakeAnExistingCareerNewAgain)
{
    buildCareer();
    restart([] {
        // With both settings gone, only the loaded career can show that this player is not new.
        settings().remove("player-id");
        settings().remove("welcomeNewPlayerDone");
    });
    EXPECT_TRUE(settings().getBool("welcomeNewPlayerDone"));
    EXPECT_EQ(settings().getString("player-id"), player().getPlayerId());

    // A reset career is a new one, so the restart must not take it for an existing player and set
    // the flag.
    player().resetProgress();
    restart();
    EXPECT_FALSE(settings().getBool("welcomeNewPlayerDone"));
}

TEST_F(Career, AReplacedCareerIsKeptAside)
{
    buildCareer();
    player().replaceGameStatus(*messageOf<GameStatus>(R"(playerId: "cloud" playerName: "Other")"));
    player().replaceGameStatus(*messageOf<GameStatus>(R"(playerId: "cloud2" playerName: "Third")"));
    // The first replacement sets aside the career that was played, and the second sets aside the
    // first replacement under the next name, so neither is lost.
    EXPECT_EQ(ProtobufUtils::loadProtobufEncrypted("gamestatus.replaced")->playername(), "Dusty");
    EXPECT_EQ(PlayerInfo::getCoins(*ProtobufUtils::loadProtobufEncrypted("gamestatus.replaced")), 1854);
    EXPECT_EQ(ProtobufUtils::loadProtobufEncrypted("gamestatus.replaced-2")->playername(), "Other");
}

TEST_F(Career, SpendingLowersOnlyTheBalanceAndNeverBelowZero)
{
    // Starts at a value no balance can have, so the 0 below also proves that the handler ran.
    int balanceAtEvent = -1;
    player().onCoinsAdded.addHandler([&](PlayerInfo* p, int, bool, Vec2) { balanceAtEvent = p->getCoins(); });
    player().addCoins(5);
    // The event comes before the coins are added, so a handler that reads the balance sees the old
    // one.
    EXPECT_EQ(balanceAtEvent, 0);
    // 6 out of 5 is refused as a whole: nothing is taken, and the host hears only of the purchase
    // that went through.
    EXPECT_FALSE(player().useCoins(6));
    EXPECT_TRUE(player().useCoins(5));
    EXPECT_EQ(player().getCoins(), 0);
    EXPECT_EQ(player().getTotalCoinsEarned(), 5);
    EXPECT_THAT(host.getCalls("onCoinsUsed"), SizeIs(1));
}

TEST_F(Career, AReplacementBringsItsOwnPaintAndMissionsAndGetsADriver)
{
    player().postInit();
    // Paint and missions of the old career are in use when the new one arrives. They must not be
    // written into it by the save below.
    player().getCarCustomization()["chassis"] = "old";
    player().setActiveMission("old", messageOf<MissionStatus>("missionId: 'old'"));
    player().replaceGameStatus(*messageOf<GameStatus>(R"(playerId: "cloud" playerName: ""
        vehicleStatus { vehicleId: "jeep" customizations { id: "chassis" value: "new" } }
        activeLevelMissions { levelId: "new" missionStatus { missionId: "new" } })"));
    player().save();
    EXPECT_EQ(savedCareer().vehiclestatus(0).customizations(0).value(), "new");
    // The replacement came without a driver, so this one was added to it.
    EXPECT_TRUE(savedCareer().has_driver());
    EXPECT_FALSE(player().getActiveMission("old"));
    EXPECT_TRUE(player().getActiveMission("new"));
}

TEST_F(Career, AResetKeepsOnlyTheNameAndTheFlag)
{
    player().postInit();
    player().setPlayerName("Ada");
    player().setPlayerFlag("fi");
    player().addCoins(5);
    player().getCarCustomization()["chassis"] = "old";
    settings().setBool("welcomeNewPlayerDone", true);
    // Copied, because the reset gives the player another id to compare with.
    const std::string oldId = player().getPlayerId();
    player().resetProgress();

    const GameStatus saved = savedCareer();
    EXPECT_NE(saved.playerid(), oldId);
    EXPECT_EQ(saved.playername() + saved.flag(), "Adafi");
    EXPECT_EQ(PlayerInfo::getCoins(saved), 0);
    EXPECT_EQ(saved.vehiclestatus(0).customizations_size(), 0);
    EXPECT_TRUE(saved.has_driver());
    EXPECT_FALSE(settings().getBool("welcomeNewPlayerDone"));
}

TEST_F(Career, ExtremeNumbersAndUnknownNamesDoNoHarm)
{
    // Totals at the limits of int, a negative balance of diamonds, and a vehicle and an upgrade
    // that no definition knows.
    player().replaceGameStatus(*messageOf<GameStatus>(R"(playerId: "odd" playerName: "" coins: 2147483647
        diamonds: -2147483648 playerXp: 2147483647 totalFlips: 2147483647 totalAirtime: 2147483647
        vehicleStatus { vehicleId: "gone" upgrades { upgradeId: "gone" level: 5 maxLevel: 5 } })"));
    for (UpgradeStatus& upgrade : *player().getCurrentVehicleStatus()->mutable_upgrades())
        upgrade.set_level(INT_MAX);
    player().addCoins(INT_MAX);
    player().addPlayerXp(10);
    player().addFlip();
    // 1e30 does not fit an int, and C++ leaves such a conversion undefined, so it has to be
    // limited before it is converted.
    player().addAirtime(1e30f);
    EXPECT_GT(player().getCoins(), 2'000'000'000);
    // A negative balance reads as 0, while the totals stay at INT_MAX and do not wrap round to
    // negative numbers.
    EXPECT_EQ(player().getDiamonds(), 0);
    EXPECT_EQ(player().getPlayerXp(), INT_MAX);
    EXPECT_EQ(career().totalflips(), INT_MAX);
    EXPECT_EQ(career().totalairtime(), INT_MAX);
    EXPECT_EQ(player().getVehiclePValue("gone"), 0);
    EXPECT_GT(player().getVehiclePValue("jeep"), 0);
}

TEST_F(Career, AVehicleIsFullyUpgradedAtTheLastLevelOfAllItsUpgrades)
{
    for (const auto* upgrade : jeep().upgrades) {
        // Checked before each upgrade is raised, so it must also hold when all but the last are
        // complete.
        EXPECT_FALSE(player().isVehicleFullyUpgraded("jeep"));
        // Levels count from 0, so the last is maxLevels - 1: an upgrade with 5 levels is complete
        // at 4.
        player().getUpgradeStatus("jeep", upgrade->id)->set_maxlevel(upgrade->maxLevels - 1);
    }
    EXPECT_TRUE(player().isVehicleFullyUpgraded("jeep"));
    // Only the highest level was raised, not the one in use, so the vehicle's present value stays
    // below its maximum.
    EXPECT_GT(player().getVehicleMaxPValue("jeep"), player().getVehiclePValue("jeep"));
}

TEST_F(Career, RecordsKeepOneRowAndOnlyImprove)
{
    // The vehicle name given here has no effect: the record lands on the vehicle in use, which is
    // why it is read back under the jeep.
    for (const float metres : {150.0f, 180.0f, 120.0f})
        player().setDistanceHighscore("dunes", "ignored", metres);
    for (const float seconds : {42.0f, 40.5f, 41.0f})
        player().setQualifyTime("track", seconds);
    EXPECT_EQ(player().getDistanceHighscore("dunes", "jeep"), 180);
    EXPECT_EQ(player().getCurrentVehicleStatus()->distancehighscores_size(), 1);
    // For times the smaller value wins, so 40.5 stands against both 42 and the later 41.
    EXPECT_EQ(player().getQualifyTime("track"), 40.5f);
    EXPECT_EQ(player().getQualifyTime("other"), -1);

    struct Run {
        std::string fields;
        bool isBest;
        float timeAfter;
    };
    // The order matters, as each run meets the record left by those before it. Unfinished runs
    // compare by distance, and 300 beats 250. Any finished run then beats them, so 900 m without a
    // finish loses to a time of 80. After that only a shorter time counts: 81 fails and 79 wins.
    for (const Run& run : {Run{"finishingStatus: 1 distance: 300", true, -1},
                           {"finishingStatus: 2 distance: 250", false, -1},
                           {"time: 80", true, 80},
                           {"finishingStatus: 1 time: 10 distance: 900", false, 80},
                           {"time: 81", false, 80},
                           {"time: 79", true, 79}}) {
        SCOPED_TRACE(run.fields);
        EXPECT_EQ(player().setTournamentRaceTime(messageOf<Replay>("sessionId: 's' levelId: 'track' " + run.fields)),
                  run.isBest);
        EXPECT_EQ(player().getTournamentRaceTime("s", "track"), run.timeAfter);
    }
}

TEST_F(Career, TricksCountOnlyWithAnOwnedVehicleButVictoriesAlways)
{
    player().addAirtime(1.9f);
    player().addAirtime(1.9f);
    // The career adds whole seconds from each jump, 1 + 1 = 2, while the vehicle keeps the
    // fractions, 1.9 + 1.9 = 3.8.
    EXPECT_EQ(career().totalairtime(), 2);
    EXPECT_FLOAT_EQ(player().getCurrentVehicleStatus()->vehiclestats().airtime(), 3.8f);

    // With no vehicle there is nowhere to count a trick, so the flip is dropped from the career
    // total too, but the victory is still counted.
    career().clear_vehiclestatus();
    player().addFlip();
    player().addRaceVictory();
    EXPECT_EQ(career().totalflips(), 0);
    EXPECT_EQ(career().totalracevictories(), 1);
}
