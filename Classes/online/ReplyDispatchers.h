/*
 * Turns each kind of server reply into a flag and a tuple of callback arguments. The dispatch
 * functions pick the fields, copying single messages or moving lists out into shared pointers, and
 * pass them to plain or withStatus, which build the Dispatched result. Some take contents out of
 * the reply or unpack frames in place, so a reply is good for one dispatch.
 */
#pragma once

#include "engine/protobuf/ReplayFrames.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/ServerCallbacks.h"

#include <tuple>

// For GameServer's requests: each function turns one kind of reply into the arguments of its callback. An empty reply
// gives those of a failure.
namespace replies {

// The flag travels beside the arguments because most of these are filled with defaults when the
// field is missing, and would not show the difference themselves.
template <class... Arguments>
struct Dispatched {
    bool hadPayload;
    std::tuple<Arguments...> arguments;
};

template <class... Results>
Dispatched<Results...> plain(bool hadPayload, Results... results)
{
    return {hadPayload, {std::move(results)...}};
}

// Appends the message number and the status after the results, so a callback for such a reply
// takes those two last, in that order.
template <class... Results>
auto withStatus(const KRMessage& reply, bool hadPayload, Results... results)
{
    return plain(hadPayload, std::move(results)..., reply.messagenumber(),
                 static_cast<RequestStatus>(reply.responsecode()));
}

template <class Record>
std::shared_ptr<Record> copy(const Record& record)
{
    return std::make_shared<Record>(record);
}

// Moves the contents but leaves the emptied records in the field. Its size stays the same, so
// callers may test for emptiness in the same argument list, whose evaluation order is not fixed.
template <class Record>
SharedList<Record> moveOut(google::protobuf::RepeatedPtrField<Record>* records)
{
    auto list = std::make_shared<std::vector<std::shared_ptr<Record>>>();
    for (Record& record : *records)
        list->push_back(std::make_shared<Record>(std::move(record)));
    return list;
}

// Unpacks a copy, which leaves the reply's own race packed. Without a race in the reply, protobuf
// hands out the default one, so the result is an empty race and not null.
inline std::shared_ptr<WCRace> unpackedRace(const KRMessage& reply)
{
    auto race = copy(reply.wcrace());
    for (Replay& replay : *race->mutable_replays())
        unpackByteFrames(replay);
    return race;
}

inline auto dispatchDefault(KRMessage& reply)
{
    return withStatus(reply, reply.has_responsecode());
}

// Gives null for a missing replay, unlike the leaderboard functions below, which give an empty
// object.
inline auto dispatchReplay(KRMessage& reply)
{
    return plain(reply.has_replay(), reply.has_replay() ? copy(reply.replay()) : nullptr);
}

inline auto dispatchStoreReplay(KRMessage& reply)
{
    // Exactly one id is passed on. With none, a message number of -3 gives an empty id, and 5
    // gives "missing".
    const bool neverSent = reply.messagenumber() < 0;
    const std::string replayId = reply.replayids_size() == 1 ? reply.replayids(0) : neverSent ? "" : "missing";
    return withStatus(reply, reply.has_responsecode(), replayId);
}

inline auto dispatchLeaderboard(KRMessage& reply)
{
    return plain(reply.has_leaderboard(), copy(reply.leaderboard()));
}

inline auto dispatchLeaderboardStandings(KRMessage& reply)
{
    return plain(reply.has_leaderboardstandings(), copy(reply.leaderboardstandings()));
}

inline auto dispatchReplays(KRMessage& reply)
{
    // The frames are unpacked before moveOut, which leaves nothing in the reply to unpack.
    for (Replay& replay : *reply.mutable_replays())
        unpackByteFrames(replay);
    return withStatus(reply, !reply.replays().empty(), moveOut(reply.mutable_replays()));
}

inline auto dispatchTournamentStatus(KRMessage& reply)
{
    return withStatus(reply, reply.has_tournamentstatus(), copy(reply.tournamentstatus()));
}

inline auto dispatchAvailableTournaments(KRMessage& reply)
{
    return plain(!reply.availabletournaments().empty(), moveOut(reply.mutable_availabletournaments()));
}

inline auto dispatchGameParameters(KRMessage& reply)
{
    return plain(reply.has_gameparameters(), copy(reply.gameparameters()));
}

inline auto dispatchDivisionStatus(KRMessage& reply)
{
    return plain(reply.has_divisionstatus(), copy(reply.divisionstatus()));
}

inline auto dispatchFlag(KRMessage& reply)
{
    return plain(reply.has_flag(), reply.has_flag() ? reply.flag() : kDefaultFlag);
}

inline auto dispatchWcRaceReplays(KRMessage& reply)
{
    return withStatus(reply, reply.has_wcrace(), unpackedRace(reply));
}

inline auto dispatchRequestCupsResponse(KRMessage& reply)
{
    return withStatus(reply, !reply.cups().empty(), moveOut(reply.mutable_cups()), unpackedRace(reply));
}

inline auto dispatchCreateChallenge(KRMessage& reply)
{
    return withStatus(reply, reply.has_challengeid(), reply.challengeid());
}

inline auto dispatchChallengeResponse(KRMessage& reply)
{
    return withStatus(reply, !reply.challenges().empty(), moveOut(reply.mutable_challenges()));
}

inline auto dispatchCreateCupResponse(KRMessage& reply)
{
    return dispatchDefault(reply);
}

inline auto dispatchRequestGameStatus(KRMessage& reply)
{
    return withStatus(reply, reply.has_gamestatus(), reply.has_gamestatus() ? copy(reply.gamestatus()) : nullptr);
}

// GameServer delivers its result even in the background.
inline auto dispatchStoreGameStatus(KRMessage& reply)
{
    return dispatchRequestGameStatus(reply);
}

} // namespace replies
