#pragma once

// What a KRMessage asks for. 32 to 38 are unused.
enum class MessageType {
    Handshake = 0,
    GetReplay = 1,
    StoreTimedReplay = 2,
    IncrementKey = 3,
    LeaderboardByTime = 4,
    LeaderboardByDistance = 5,
    TournamentReplays = 6,
    StoreBestPoints = 7,
    LeaderboardByPoints = 8,
    EnterTournament = 9,
    GetTournamentStatus = 10,
    GetGameParameters = 11,
    AvailableTournaments = 12,
    ReplaysByTime = 13,
    TimeDivision = 14,
    DistanceDivision = 15,
    DivisionReplaysByTime = 16,
    DivisionReplaysByDistance = 17,
    ReplaysByDistance = 18,
    StoreDistanceReplay = 19,
    GetFlag = 20,
    WcRaceByTime = 21,
    WcRaceByDistance = 22,
    StandingsByTime = 23,
    StandingsByDistance = 24,
    StandingsByPoints = 25,
    StoreTimeTrialReplay = 26,
    CreateChallenge = 27,
    UpdateChallenge = 28,
    GetChallenges = 29,
    CreateCup = 30,
    GetCups = 31,
    StoreGameStatus = 39,
    GetGameStatus = 40,
};

// A reply's ResponseCode. The client takes any value but Ok as a failure.
enum class RequestStatus {
    NoReply = 0, // offline, or the connection ended first
    Ok = 1,
    Failed = 2,
};

namespace Protocol {

constexpr int kClientVersion = 27;
constexpr const char* kPlatform = "androidarm7";

// HandshakeResponse values.
constexpr int kHandshakeOutOfDate = 1;
constexpr int kHandshakeAccepted = 3;

// Any other leaderboard filter is a flag id.
constexpr const char* kGlobalFilter = "global";
constexpr const char* kFriendsFilter = "friends";
constexpr int kLeaderboardPageRows = 40;
constexpr int kPointsPerRank = 1000;

constexpr const char* kDefaultFlag = "default";

} // namespace Protocol
