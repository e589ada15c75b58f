/*
 * Checks how a RaceInfo is created and how it fills its list of ghosts, without driving. The
 * opponents come from the stored bests, from a list handed in, or from the server. Where a test
 * calls divisionReplaysReady() or wcReplaysReady() itself, the answer is there at once; a real
 * fetch leaves the race in Fetching until frames have run. Career and stored bests are therefore
 * set before the call that reads them.
 */
#include "content/GameData.h"
#include "content/levels/WorldManager.h"
#include "progress/RaceEventManager.h"
#include "tests/race/RaceTest.h"

using RaceInfoTest = RaceTest;

// Both cases give a null pointer, so whoever creates a challenge race has to test the result.
TEST_F(RaceInfoTest, AChallengeWithoutARunOrAKnownLevelIsNoRace)
{
    EXPECT_FALSE(RaceInfo::createChallengeRace(std::make_shared<Challenge>()));
    EXPECT_FALSE(RaceInfo::createChallengeRace(sampleChallenge("moon")));
}

TEST_F(RaceInfoTest, AnotherVehicleDoesNotInheritTheRecord)
{
    // Stored first, because a distance race looks up its bests while it is being created.
    replays().storeBest(ghost(kSampleDesert, 10, 250));
    const auto race = sampleRace(GameMode::Distance);
    EXPECT_EQ(race->personalBestWithVehicle, 250);
    race->fetchSinglePlayerDistanceGhosts("scooter");
    // -1 means that there is no record with this vehicle. The best over all vehicles is a separate
    // value and stays.
    EXPECT_EQ(race->personalBestWithVehicle, -1);
    EXPECT_EQ(race->personalBest, 250);
}

TEST_F(RaceInfoTest, TheSixLongestBestsAreTheGhostsOfADistanceRun)
{
    for (int i = 1; i <= 7; ++i) {
        const auto best = ghost(kSampleDesert, 10, 100.0f * static_cast<float>(i));
        // Bests are kept per level and vehicle, so seven runs with one vehicle would leave a
        // single record.
        best->set_vehicle("vehicle" + std::to_string(i));
        replays().storeBest(best);
    }
    const ReplayList ghosts = sampleRace(GameMode::Distance)->getGhosts();
    ASSERT_EQ(ghosts.size(), 6u);
    // The longest comes first: 700 down to 200, and the run of 100 metres drops out.
    EXPECT_EQ(ghosts.front()->distance(), 700);
    EXPECT_EQ(ghosts.back()->distance(), 200);
}

TEST_F(RaceInfoTest, TheOwnBestStandsInForMissingDivisionOpponents)
{
    replays().storeBest(ghost(kSampleTrack, 30, 400));
    const auto race = sampleRace(GameMode::DivisionRace);
    // The answer is empty, so the player's own best fills the places: three copies up to one star,
    // two at two stars, one at three. Each call replaces the list, or the counts could not fall
    // from pass to pass.
    for (const auto& [stars, ghosts] : {std::pair{0, 3u}, {1, 3u}, {2, 2u}, {3, 1u}}) {
        career().setStars(kSampleTrack, stars);
        race->divisionReplaysReady(std::make_shared<ReplayList>());
        EXPECT_EQ(race->getGhosts().size(), ghosts) << stars;
    }
}

TEST_F(RaceInfoTest, TheRankFollowsThePlace)
{
    career().setWcRank(10);
    const auto race = sampleCupRace(0);
    // From rank 10, first place gives +0.6, or -0.3 when the flag is set; fifth place without the
    // flag changes nothing.
    EXPECT_FLOAT_EQ(race->getWcRankWithFinishPosition(1, false), 10.6f);
    EXPECT_FLOAT_EQ(race->getWcRankWithFinishPosition(1, true), 9.7f);
    EXPECT_FLOAT_EQ(race->getWcRankWithFinishPosition(5, false), 10);
}

TEST_F(RaceInfoTest, TheOpponentsOfACupKeepTheirNames)
{
    const auto first = sampleCupRace(0);
    // Records a result for the first race, from which the next one is made.
    first->getRaceEventStatus()->add_finishpositions(1);
    const auto second = RaceInfo::createNextCupRace(first);
    const std::shared_ptr<WCRace> strangers = sampleOpponents(second->getLevelId());
    strangers->mutable_replays(0)->set_playerid("Cyd");
    strangers->mutable_replays(1)->set_playerid("stranger");
    strangers->mutable_replays(2)->set_playerid("another");
    second->wcReplaysReady(strangers, 0, RequestStatus::Ok);

    std::vector<std::string> ids;
    for (const auto& opponent : second->getGhosts())
        ids.push_back(opponent->playerid());
    // The replay of a known opponent keeps its id. The two strangers take the ids of the opponents
    // still missing, so the player meets the same names again.
    EXPECT_EQ(ids, (std::vector<std::string>{"Cyd", "Ada", "Maximiliana Wheelwright"}));
    EXPECT_NE(second->getLevelId(), first->getLevelId());
}

TEST_F(RaceInfoTest, EveryServerSourceAnswersAndADeadRaceHearsNothing)
{
    GameData::getInstance()->useCupPlayerMatching = true;
    const std::function<void(RaceInfo&)> fetchers[] = {
        [](RaceInfo& race) { race.fetchWcRaceGhosts("jeep"); },
        [](RaceInfo& race) {
            race.fetchDivisionRaceGhosts({30, 40}, {});
        },
        [](RaceInfo& race) { race.fetchTournamentRaceGhosts(); },
    };
    for (const auto& fetch : fetchers) {
        const auto race = sampleRace(GameMode::DivisionRace);
        fetch(*race);
        // This race belongs only to a temporary and is released at the end of the statement,
        // before any frame has run. Its answer then comes in beside that of the living race.
        fetch(*sampleRace(GameMode::DivisionRace));
        EXPECT_EQ(race->getState(), RaceInfoState::Fetching);
        EXPECT_TRUE(runUntil([&] { return race->getState() == RaceInfoState::Ready; }));
    }
}

TEST_F(RaceInfoTest, ARandomLevelIsAKnownOneOrTheFirstNewOneButNotTheAvoided)
{
    // High enough that the tier does not limit the choice.
    career().setAllowedLevelTier(99);
    // A stored best makes this level a known one, so it would be a candidate if it were not the
    // one to avoid.
    replays().storeBest(ghost(kSampleTrack, 30, 400));
    const auto race = RaceInfo::createRace(WorldManager::getInstance()->getDefinitionByLevelId(kSampleTrack), nullptr,
                                           sampleLevel(kSampleTrack));
    // The pick is random, hence ten tries. After the first the race is already on the picked level
    // and must still be able to pick it again.
    for (int pick = 0; pick < 10; ++pick) {
        race->setRandomLevelForVehicle("jeep");
        EXPECT_EQ(race->getLevelId(), "amber_track2");
    }
}
