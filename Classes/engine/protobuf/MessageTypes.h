#pragma once

#include <cstddef>

// The values of KRMessage's `MessageType`. 32 to 38 are unused.
enum class MessageKind {
    Handshake = 0,
    GetReplay = 1,
    StoreReplay = 2,
    IncrementCounter = 3,
    TimeLeaderboard = 4,
    DistanceLeaderboard = 5,
    TournamentGhosts = 6,
    StoreDailyPoints = 7,
    PointsLeaderboard = 8,
    EnterTournament = 9,
    GetTournamentStatus = 10,
    GetGameParameters = 11,
    GetAvailableTournaments = 12,
    GhostsNearTimes = 13,
    TimeDivision = 14,
    DistanceDivision = 15,
    TimeDivisionGhosts = 16,
    DistanceDivisionGhosts = 17,
    GhostsNearDistances = 18,
    StoreDistanceReplay = 19,
    GetFlag = 20,
    TimeCupGhosts = 21,
    DistanceCupGhosts = 22,
    TimeStandings = 23,
    DistanceStandings = 24,
    PointsStandings = 25,
    StoreTimeTrialReplay = 26,
    CreateChallenge = 27,
    StoreChallengeResult = 28,
    GetChallenges = 29,
    CreateCup = 30,
    GetCup = 31,
    StoreGameStatus = 39,
    GetGameStatus = 40,
};

// A reply's `ResponseCode`. The client takes any value but Ok as a failure.
enum class RequestStatus {
    NoReply = 0, // offline, or the connection ended first
    Ok = 1,
    Failed = 2,
};

// The handshake is the first message of every connection.
constexpr int kHandshakeNumber = 1;
constexpr int kHandshakeOutOfDate = 1;
constexpr int kHandshakeAccepted = 3;
constexpr int kClientVersion = 27;

// The most sub-messages of a career on the wire, saved to the cloud or read back. A career holds a tournament race best
// for every tournament race that its player ever drove, about 50 bytes each, and none is ever dropped: the largest
// request that the server takes, 8 MiB, holds some 170,000 of them, years of tournaments around the clock.
constexpr std::size_t kMostCareerMessages = 220'000;

// Any other leaderboard filter is a flag id.
constexpr const char* kGlobalFilter = "global";
constexpr const char* kFriendsFilter = "friends";
constexpr int kLeaderboardPageRows = 40;
// The rows of the points leaderboard hold the rank in these units.
constexpr int kPointsPerRank = 1000;

constexpr const char* kDefaultFlag = "default";
