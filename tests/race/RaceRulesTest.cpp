/*
 * Checks three pure price and reward functions with plain values, without a running game.
 */
#include "content/tuning/LeagueDefinition.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/RaceResultItem.h"
#include "race/intro/RaceIntroLayer.h"
#include "race/results/RaceRewards.h"

#include <gtest/gtest.h>

TEST(RaceRules, APlaceThatTheLeagueDoesNotListPaysNothing)
{
    LeagueDefinition league;
    league.raceRewards = {400, 300, 200, 100};
    // Places count from one, so place 4 pays the last entry; 0 and 5 lie outside the list.
    for (const auto& [place, coins] : {std::pair{1, 400}, {4, 100}, {5, 0}, {0, 0}})
        EXPECT_EQ(raceRewardFor(&league, place), coins) << place;
    EXPECT_EQ(raceRewardFor(nullptr, 1), 0);
}

TEST(RaceRules, OnlyNewStarsPay)
{
    const std::vector rewards{10, 20, 30};
    // Entry i pays for star i + 1: going from one star to three pays 20 + 30, and a count of nine
    // stops at the third entry.
    EXPECT_EQ(starRewardBetween(rewards, 1, 3), 50);
    EXPECT_EQ(starRewardBetween(rewards, 2, 2), 0);
    EXPECT_EQ(starRewardBetween(rewards, 0, 9), 60);
}

TEST(RaceRules, AChallengeCostsTheDearerOfBeingLateAndRetrying)
{
    struct Case {
        int expiry;
        bool tried;
        int price;
    };
    // The time is 1000, lateness costs 5 and a retry 2. An expiry of 0 means no limit, and late
    // and tried together cost 5, not 7.
    for (const Case c : {Case{0, false, 0}, {1001, false, 0}, {999, false, 5}, {1001, true, 2}, {999, true, 5}}) {
        Challenge challenge;
        challenge.set_expirationtimestamp(c.expiry);
        // Calling the mutable accessor is enough to make the field present.
        if (c.tried)
            challenge.mutable_yourbest();
        EXPECT_EQ(challengePrice(challenge, 1000, 5, 2), c.price) << c.expiry << " " << c.tried;
    }
}
