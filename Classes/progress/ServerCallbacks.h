#pragma once

#include "engine/protobuf/MessageTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Challenge;
class Cup;
class DivisionStatus;
class GameParameters;
class GameStatus;
class Leaderboard;
class LeaderboardStandings;
class Replay;
class TournamentStatus;
class WCRace;

// The forms in which the client of the game server hands over its results. A record or list that the reply lacks
// arrives empty, not null, except where a comment says so.

template <class Record>
using SharedList = std::shared_ptr<std::vector<std::shared_ptr<Record>>>;
template <class... Results>
using StatusCallback = std::function<void(Results..., int requestId, RequestStatus)>;

using GameParametersCallback = std::function<void(std::shared_ptr<GameParameters>)>;
using LeaderboardCallback = std::function<void(std::shared_ptr<Leaderboard>)>;
using StandingsCallback = std::function<void(std::shared_ptr<LeaderboardStandings>)>;
using AvailableTournamentsCallback = std::function<void(SharedList<TournamentStatus>)>;
using DivisionStatusCallback = std::function<void(std::shared_ptr<DivisionStatus>)>;
using FlagCallback = std::function<void(std::string flag)>;
using ReplayCallback = std::function<void(std::shared_ptr<Replay>)>; // may be null

using ReplaysCallback = StatusCallback<SharedList<Replay>>;
using WcRaceCallback = StatusCallback<std::shared_ptr<WCRace>>;
using TournamentStatusCallback = StatusCallback<std::shared_ptr<TournamentStatus>>;
using StoreReplayCallback = StatusCallback<std::string>; // the replay's id
using CupsCallback = StatusCallback<SharedList<Cup>, std::shared_ptr<WCRace>>;
using ChallengesCallback = StatusCallback<SharedList<Challenge>>;
using CreateChallengeCallback = StatusCallback<std::string>; // the challenge's id
using CreateCupCallback = StatusCallback<>;
using GameStatusCallback = StatusCallback<std::shared_ptr<GameStatus>>; // may be null
