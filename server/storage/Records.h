#pragma once

#include "engine/protobuf/dnw2_messages.pb.h"
#include "server/storage/Database.h"

#include <optional>
#include <vector>

namespace server {

enum class Measure { Time, Distance };

// A leaderboard holds each player's best score: on one level, or the rank.
std::string boardOf(const std::string& levelId, Measure measure);
constexpr const char* kPointsBoard = "points";

// Lower is better, and every finished run is better than every unfinished one.
double scoreOf(const Replay& run, Measure measure);
double scoreOf(float timeOrDistance, Measure measure);

struct Player {
    std::string id;
    std::string name;
    std::string flag;
    float rank = 0;
    bool stock = false;
};

// The part of a board that a player looks at.
struct Scope {
    std::string board;
    std::string filter; // global, friends or a flag id
    std::vector<std::string> friendIds = {};
    // Only the rows whose runs were driven as they stand, of the whole board: those that a race can draw on.
    bool drivenOnly = false;
};

// Players, their runs and the leaderboards that these make.
class Records {
public:
    explicit Records(Database& database) : database(database) {}

    // Runs can arrive late, from an outbox, so what is older than the last news of the player is ignored.
    void updatePlayer(const Player& player, std::int64_t asOf);
    // 0 for an unknown player.
    float rankOf(const std::string& playerId);
    void removeStock();

    // Returns the replay id. Of a player's runs on a level, the best and the latest few are kept, and of those driven
    // in a tournament's session the latest few that beat every run before them: any of those may be the entry,
    // depending on which came before the session's end.
    std::string storeRun(const Replay& run, Measure measure, std::int64_t now);
    // As it was uploaded, or as a rival's best shows it.
    std::optional<Replay> loadRun(const std::string& replayId);
    // The median score of the player's latest runs on the level.
    std::optional<double> recentForm(const std::string& playerId, const std::string& levelId);

    // Best first; `first` counts from 0.
    std::vector<LeaderboardItemData> rows(const Scope& scope, std::int64_t first, int count);
    std::int64_t size(const Scope& scope);
    // From 0; nothing for a player who is not on the board.
    std::optional<std::int64_t> positionOf(const Scope& scope, const std::string& playerId);
    std::int64_t countBetterThan(const std::string& board, double score);

private:
    void dropOldRuns(const Replay& latest);

    Database& database;
};

} // namespace server
