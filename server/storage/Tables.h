#pragma once

namespace server {

// How a file that holds players' data is kept: each change on disk before it is answered.
constexpr const char* kKeeping = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
PRAGMA cache_size = -16384; -- KiB: holds the index of a large leaderboard
)";
// A new file is first filled through the rollback journal, which keeps only the pages that the file had before: the
// rows go straight into the file, not through the log and then again into it, and a power cut still undoes a filling
// that had not ended.
constexpr const char* kFirstFilling = R"(
PRAGMA journal_mode = DELETE;
PRAGMA synchronous = FULL;
)";
// While the stock is drawn: it all stays in memory until it is written.
constexpr const char* kStocking = "PRAGMA cache_size = -65536;";

// "stock" marks what comes from the recorded ghosts. A score orders results of every kind: lower is better.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, name TEXT, flag TEXT, rank REAL, asOf INT, stock INT);
CREATE TABLE IF NOT EXISTS careers (playerId TEXT PRIMARY KEY, career BLOB);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, count INT);
CREATE TABLE IF NOT EXISTS dailyPoints (levelId TEXT, playerId TEXT, points INT, PRIMARY KEY (levelId, playerId));

CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT, playerId TEXT, levelId TEXT, sessionId TEXT,
                                 score REAL, storedAt INT, replay BLOB);
CREATE INDEX IF NOT EXISTS runsOfPlayer ON runs (playerId, levelId);

CREATE TABLE IF NOT EXISTS bests (playerId TEXT, board TEXT, flag TEXT, score REAL, runId INT, vehicleId TEXT,
                                  time REAL, distance REAL, PRIMARY KEY (playerId, board));
-- The bests whose runs were driven as they stand, by players or as the stock's ghosts.
CREATE INDEX IF NOT EXISTS drivenInOrder ON bests (board, score, playerId) WHERE runId > 0;

-- The stock's boards, numbered for the replay ids of its rivals' bests, and what the stock was made of.
CREATE TABLE IF NOT EXISTS stockBoards (number INTEGER PRIMARY KEY, name TEXT, levelId TEXT);
CREATE TABLE IF NOT EXISTS stockMaking (fingerprint INT);
-- The rivals whom each player met lately, the latest last.
CREATE TABLE IF NOT EXISTS sightings (viewerId TEXT, rivalId TEXT);
CREATE INDEX IF NOT EXISTS sightingsOfRival ON sightings (viewerId, rivalId);

CREATE TABLE IF NOT EXISTS cups (playerId TEXT, cupId TEXT, cup BLOB, PRIMARY KEY (playerId, cupId));

CREATE TABLE IF NOT EXISTS challenges (id TEXT PRIMARY KEY, stock INT, challenge BLOB);
-- Who made each challenge that a player made, in the order made. A table of its own, so that a folder of an earlier
-- version takes it as it is; its challenges have no row here and are kept.
CREATE TABLE IF NOT EXISTS challengers (number INTEGER PRIMARY KEY, challengeId TEXT, playerId TEXT);
CREATE INDEX IF NOT EXISTS challengesOfPlayer ON challengers (playerId, number);
CREATE TABLE IF NOT EXISTS attempts (challengeId TEXT, playerId TEXT, best BLOB, PRIMARY KEY (challengeId, playerId));

CREATE TABLE IF NOT EXISTS sessions (id TEXT PRIMARY KEY, status BLOB);
)";

// Those of the leaderboards, which a change of many bests at once builds anew.
constexpr const char* kBoardIndexes = R"(
CREATE INDEX IF NOT EXISTS bestsInOrder ON bests (board, score, playerId);
CREATE INDEX IF NOT EXISTS bestsOfCountry ON bests (board, flag, score, playerId);
)";
constexpr const char* kNoBoardIndexes = "DROP INDEX IF EXISTS bestsInOrder; DROP INDEX IF EXISTS bestsOfCountry;";

} // namespace server
