/*
 * Keeps challenges, in which players race against one recorded run, and the results of those who
 * try. The shared challenge with its counts lies in one table, each player's own best in attempts,
 * and who made which challenge in challengers; loading joins the first two for the player who
 * asks. Featured challenges come from stock runs, one for each level, and the others from players,
 * whose oldest are dropped as new ones arrive.
 */
#include "server/services/Challenges.h"

#include "engine/protobuf/ChallengeTally.h"
#include "server/services/Runs.h"

namespace server {

namespace {

constexpr int kFeaturedShown = 6;
constexpr int kMaxChallengesInReply = 100;
// Of the challenges that a player made, the latest are kept: the game makes one of a run when its player shares it,
// once a race, and a friend's link to any of the latest thousand still finds it. Real runs weigh some 25 KB and at
// most about 100 KB, so the bytes bound is felt only by a player of long runs alone, who keeps some 650.
constexpr int kChallengesKept = 1000;
// 64 MiB, or 67108864 bytes. The shift is done in int, which this value still fits.
constexpr std::int64_t kChallengeBytesKept = 64 << 20;

bool loadChallenge(ServerState& state, const std::string& id, const std::string& playerId, Challenge& challenge)
{
    if (!state.database.load(challenge, "SELECT challenge FROM challenges WHERE id = ?1", id))
        return false;
    // The field is created in order to load into it, so it is cleared again when the player has no
    // attempt stored.
    if (!state.database.load(*challenge.mutable_yourbest(),
                             "SELECT best FROM attempts WHERE challengeId = ?1 AND playerId = ?2", id, playerId))
        challenge.clear_yourbest();
    return true;
}

std::vector<std::string> featuredIds(ServerState& state)
{
    // Sorting by id keeps the choice the same from call to call for as long as the stock
    // challenges stay the same.
    Rows featured = state.database.query("SELECT id FROM challenges WHERE stock ORDER BY id LIMIT ?1", kFeaturedShown);
    std::vector<std::string> ids;
    while (featured.next())
        ids.push_back(featured.text(0));
    return ids;
}

void dropOldChallenges(ServerState& state, const std::string& playerId)
{
    // Both windows run from the newest challenge to the oldest, so place counts up and bytes is a
    // running total. With sizes of 30, 30 and 10 MB the totals are 30, 60 and 70, and the third
    // goes. As the total never shrinks, everything older than the first one over the bound goes
    // too.
    Rows dropped = state.database.query(
        "SELECT challengeId FROM (SELECT challengeId, row_number() OVER newest AS place,"
        " sum(length(challenge)) OVER newest AS bytes FROM challengers JOIN challenges ON id = challengeId"
        " WHERE playerId = ?1 WINDOW newest AS (ORDER BY number DESC)) WHERE place > ?2 OR bytes > ?3",
        playerId, kChallengesKept, kChallengeBytesKept);
    // The ids are gathered before the first delete, so that the tables do not change while the
    // query is still reading them.
    std::vector<std::string> ids;
    while (dropped.next())
        ids.push_back(dropped.text(0));
    for (const std::string& id : ids) {
        state.database.run("DELETE FROM challenges WHERE id = ?1", id);
        state.database.run("DELETE FROM attempts WHERE challengeId = ?1", id);
        state.database.run("DELETE FROM challengers WHERE challengeId = ?1", id);
    }
}

} // namespace

void featureChallenge(ServerState& state, const Replay& run)
{
    // The id depends on the level alone, so another run for the same level replaces the challenge
    // instead of adding one.
    const std::string id = "featured-" + run.levelid();
    Challenge challenge;
    challenge.set_challengeid(id);
    *challenge.mutable_challengerreplay() = run;
    VehicleStatus& vehicle = *challenge.mutable_vehiclestatus();
    vehicle.set_vehicleid(run.vehicle());
    *vehicle.mutable_customizations() = run.customizations();
    // The game gives a car only the upgrades that its status lists, and one without an engine does not move.
    if (const auto upgrades = state.catalogue.vehicleUpgrades.find(run.vehicle());
        upgrades != state.catalogue.vehicleUpgrades.end()) {
        for (const std::string& upgradeId : upgrades->second) {
            UpgradeStatus& upgrade = *vehicle.add_upgrades();
            upgrade.set_upgradeid(upgradeId);
            upgrade.set_level(0);
            upgrade.set_maxlevel(0);
        }
    }
    // Compares only the run and the car. The kept challenge also holds counts, which differ from
    // those of a fresh one after the first attempt.
    const auto sameRace = [](const Challenge& a, const Challenge& b) {
        return a.challengerreplay().SerializePartialAsString() == b.challengerreplay().SerializePartialAsString() &&
               a.vehiclestatus().SerializePartialAsString() == b.vehiclestatus().SerializePartialAsString();
    };
    // Leaving early for an unchanged race is what preserves its counts and attempts, since the
    // statements below start both afresh.
    if (Challenge kept; loadChallenge(state, id, "", kept) && sameRace(kept, challenge))
        return;
    state.database.run("REPLACE INTO challenges VALUES (?1, 1, ?2)", id, challenge);
    // The old attempts were made against another run, so they go along with it.
    state.database.run("DELETE FROM attempts WHERE challengeId = ?1", id);
}

bool createChallenge(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const Challenge& offered = request.challenge();
    if (!isSoundRun(state, offered.challengerreplay()) || !offered.vehiclestatus().IsInitialized())
        return false;
    // Eight random bytes give an id of 16 hexadecimal digits.
    Rows newId = state.database.query("SELECT lower(hex(randomblob(8)))");
    newId.next();

    // Only the run and the car are copied from the offer, so counts, a best or an id that the
    // client sent along are not stored.
    Challenge challenge;
    challenge.set_challengeid(newId.text(0));
    *challenge.mutable_challengerreplay() = offered.challengerreplay();
    *challenge.mutable_vehiclestatus() = offered.vehiclestatus();
    // The 0 marks it as not stock, which keeps it out of the featured list and leaves it reachable
    // by its id.
    state.database.run("INSERT INTO challenges VALUES (?1, 0, ?2)", challenge.challengeid(), challenge);
    const std::string& challengerId = challenge.challengerreplay().playerid();
    state.database.run("INSERT INTO challengers (challengeId, playerId) VALUES (?1, ?2)", challenge.challengeid(),
                       challengerId);
    // Runs after the insert, so that the new challenge counts towards the limits as the newest.
    dropOldChallenges(state, challengerId);
    reply.set_challengeid(challenge.challengeid());
    return true;
}

bool storeChallengeResult(ServerState& state, const KRMessage& request, KRMessage&)
{
    const Replay& attempt = request.replay();
    Challenge challenge;
    // Loading for the attempt's player brings in their earlier best, which the tally below needs
    // in the challenge.
    if (!isSoundRun(state, attempt) || !loadChallenge(state, request.challengeid(), attempt.playerid(), challenge))
        return false;
    const Measure measure = state.catalogue.measureOf(challenge.challengerreplay().levelid());
    tallyChallengeAttempt(challenge, attempt, measure == Measure::Distance);
    challenge.set_totaltries(challenge.totaltries() + 1);

    // The tally leaves the player's best in the challenge, and from there it goes to the player's
    // own row.
    state.database.run("REPLACE INTO attempts VALUES (?1, ?2, ?3)", request.challengeid(), attempt.playerid(),
                       challenge.yourbest());
    // The shared row is stored without this player's best; its length also counts towards the
    // bytes that its challenger may keep.
    challenge.clear_yourbest();
    // An update leaves the stock mark as it is, so a featured challenge stays featured.
    state.database.run("UPDATE challenges SET challenge = ?2 WHERE id = ?1", request.challengeid(), challenge);
    return true;
}

bool getChallenges(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const std::vector<std::string> asked(request.challengeids().begin(), request.challengeids().end());
    for (const std::string& id : asked.empty() ? featuredIds(state) : asked) {
        Challenge challenge;
        // The size is tested first, so nothing more is loaded once the reply holds 100. Ids that
        // name no challenge are skipped, so the reply may be shorter than the list asked for, and
        // its places need not match.
        if (reply.challenges_size() < kMaxChallengesInReply && loadChallenge(state, id, request.playerid(), challenge))
            *reply.add_challenges() = std::move(challenge);
    }
    return true;
}

} // namespace server
