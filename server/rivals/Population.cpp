#include "server/rivals/Population.h"

#include "server/rivals/RivalNames.h"
#include "server/rivals/StandIns.h"
#include "server/storage/Tables.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

// How a board spreads around its recorded ghosts.
struct Spread {
    // The share of the board slower than its slowest ghost, and the share beyond its best.
    double belowSlowest;
    double beyondBest;
    // The slowest of all against the slowest ghost, and the world's best against the best ghost.
    double slowest;
    double record;
};
// The ghosts of the distance levels run out of fuel early, and upgraded tanks go several times as far.
constexpr Spread kTimeSpread{0.15, 0.03, 1.6, 0.9};
constexpr Spread kDistanceSpread{0.15, 0.06, 0.35, 6};
// Below one, more of the board stands among the slower ghosts than among the faster.
constexpr double kCrowdingOfTheSlow = 0.7;
// How much a rival's form differs from one level to the next, in skill.
constexpr double kFormSpread = 0.06;

double jitter(std::mt19937& random, double spread)
{
    // Nearly normal, and the same on every platform.
    return (uniformOf(random) + uniformOf(random) + uniformOf(random) - 1.5) * 2 * spread;
}

float rounded(double value, double step)
{
    return static_cast<float>(std::round(value / step) * step);
}

// The recorded ghost that the rival's best stands in for: the nearest that does not beat it.
const Result& carriedGhost(const std::vector<Result>& worstFirst, double score)
{
    for (auto ghost = worstFirst.rbegin(); ghost != worstFirst.rend(); ++ghost) {
        if (ghost->score >= score)
            return *ghost;
    }
    return worstFirst.back();
}

} // namespace

std::string rivalId(std::size_t number)
{
    return "rival-" + std::to_string(number);
}

Rival drawRival(std::mt19937& random, std::size_t number, double skill, float topRank, std::set<std::string>& taken)
{
    RivalIdentity identity = drawRivalIdentity(random);
    while (!taken.insert(identity.name).second)
        identity = drawRivalIdentity(random);
    // The ladder's top is reached by few, and some climb further than their driving would say.
    const double rank = topRank * 1.1 * skill * skill * (0.8 + 0.4 * uniformOf(random));
    return {{.id = rivalId(number),
             .name = std::move(identity.name),
             .flag = std::move(identity.flag),
             .rank = static_cast<float>(rank),
             .stock = true},
            number,
            skill};
}

double scoreOfSkill(const std::vector<Result>& worstFirst, double skill, Measure measure)
{
    const Spread& spread = measure == Measure::Time ? kTimeSpread : kDistanceSpread;
    const double worst = worstFirst.front().score;
    const double best = worstFirst.back().score;
    if (skill < spread.belowSlowest)
        return worst * spread.slowest + (worst - worst * spread.slowest) * skill / spread.belowSlowest;
    if (skill > 1 - spread.beyondBest) {
        // Few come near the record.
        const double beyond = (skill - (1 - spread.beyondBest)) / spread.beyondBest;
        return best + (best * spread.record - best) * beyond * beyond;
    }
    // Between two ghosts, each of which stands at its own share of the board.
    const std::size_t last = worstFirst.size() - 1;
    if (last == 0)
        return best;
    const double span = 1 - spread.beyondBest - spread.belowSlowest;
    const double place =
        std::pow((skill - spread.belowSlowest) / span, 1 / kCrowdingOfTheSlow) * static_cast<double>(last);
    const auto below = std::min(static_cast<std::size_t>(place), last - 1);
    const double within = place - static_cast<double>(below);
    return worstFirst[below].score + (worstFirst[below + 1].score - worstFirst[below].score) * within;
}

void writePopulation(ServerState& state, const std::vector<Rival>& rivals, const LevelResults& results,
                     std::mt19937& random)
{
    struct Board {
        std::string name;
        Measure measure;
        const std::vector<Result>* worstFirst;
    };
    Database& database = state.database;
    std::vector<Board> boards;
    for (const auto& [levelId, worstFirst] : results) {
        if (worstFirst.empty())
            continue;
        const Measure measure = state.catalogue.measureOf(levelId);
        boards.push_back({boardOf(levelId, measure), measure, &worstFirst});
        database.run("INSERT INTO stockBoards VALUES (?1, ?2, ?3)", static_cast<std::int64_t>(boards.size()),
                     boards.back().name, levelId);
    }

    // Built again once the rows are in, which is quicker than keeping them up to date row by row. A player's rows go in
    // together, in the order of the table's key, and in one statement.
    database.runScript(kNoBoardIndexes);
    Database::Statement addPlayer = database.statement("INSERT INTO players VALUES (?1, ?2, ?3, ?4, 0, 1)");
    Database::Statement addPoints =
        database.statement("INSERT INTO bests (playerId, board, flag, score) VALUES (?1, ?2, ?3, ?4)");
    std::vector<Database::Statement> addBests;
    std::string rowsSql = "INSERT INTO bests VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    for (std::size_t count = 1; count <= boards.size(); ++count, rowsSql += ", (?, ?, ?, ?, ?, ?, ?, ?)")
        addBests.push_back(database.statement(rowsSql));
    struct Best {
        const std::string* board;
        double score;
        std::int64_t runId;
        const std::string* vehicle;
        float time;
        float distance;
    };
    std::vector<Best> bests;
    for (const Rival& rival : rivals) {
        const Player& player = rival.player;
        addPlayer.run(player.id, player.name, player.flag, player.rank);
        addPoints.run(player.id, kPointsBoard, player.flag, -player.rank);
        bests.clear();
        for (std::size_t number = 1; number <= boards.size(); ++number) {
            const Board& board = boards[number - 1];
            // The casual drive few of the levels, the keen most.
            if (uniformOf(random) > 0.45 + 0.5 * rival.skill)
                continue;
            // Reflected at the ends, so that no crowd gathers at the record.
            double skill = std::abs(rival.skill + jitter(random, kFormSpread));
            skill = std::min(skill, 2 - skill);
            const double score = scoreOfSkill(*board.worstFirst, skill, board.measure);
            const Result& ghost = carriedGhost(*board.worstFirst, score);
            const bool timed = board.measure == Measure::Time;
            const float time = timed ? rounded(score, 0.01) : ghost.time;
            const float distance = timed ? ghost.distance : rounded(-score, 1);
            bests.push_back({&board.name, scoreOf(timed ? time : distance, board.measure),
                             standInId(rival.number, number), &ghost.vehicle, time, distance});
        }
        if (bests.empty())
            continue;
        Database::Statement& addRows = addBests[bests.size() - 1];
        for (const Best& best : bests)
            addRows.bind(player.id, *best.board, player.flag, best.score, best.runId, *best.vehicle, best.time,
                         best.distance);
        addRows.run();
    }
    database.runScript(kBoardIndexes);
}

} // namespace server
