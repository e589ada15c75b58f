// The life of the connection, and the bookkeeping of requests. GameServerRequests.cpp holds the requests themselves.
#include "online/GameServer.h"

#include "content/GameData.h"
#include "core/Utils.h"
#include "engine/io/Clock.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Scheduler.h"
#include "online/KRAccountManager.h"

#include <algorithm>
#include <charconv>

using namespace engine;

namespace {

constexpr const char* kPlatform = "androidarm7";

// When set, it stands for the game data's list.
std::optional<std::vector<GameServerDefinition>> overridingServers;
int serverIndex = -1;

// The first choice is random, and later ones go round the list: with three servers, 2 is followed
// by 0 and then 1. The index outlives each connection, so connecting again tries the next server.
// An empty list gives no address.
std::optional<ServerAddress> nextServer()
{
    const auto& servers = overridingServers ? *overridingServers : GameData::getInstance()->gameServerProduction;
    const int count = static_cast<int>(servers.size());
    if (count == 0)
        return std::nullopt;
    if (serverIndex == -1)
        serverIndex = Utils::Random(static_cast<std::uint32_t>(clock::unixSeconds()))(0, count - 1);
    else
        serverIndex = (serverIndex + 1) % count;
    return ServerAddress{servers[serverIndex].host, std::to_string(servers[serverIndex].port)};
}

void logHandshake(const KRMessage& reply)
{
    if (!reply.has_handshakeresponse()) {
        log("ERROR: handshake failed, old server? Session %d, number %d", static_cast<int>(reply.session()),
            reply.messagenumber());
    } else if (reply.handshakeresponse() == kHandshakeAccepted) {
        log("Handshake success!");
    } else {
        log("ERROR: handshake failed, state %d, message: %s", reply.handshakeresponse(),
            reply.handshakemessage().c_str());
    }
}

} // namespace

GameServer* GameServer::instance = nullptr;

bool GameServer::overrideServer(const std::string& address)
{
    if (address == "none") {
        // An empty list, unlike an unset one, hides the game data's servers, so nextServer finds
        // none.
        overridingServers.emplace();
        return true;
    }
    const std::size_t colon = address.rfind(':');
    if (colon == 0 || colon == std::string::npos)
        return false;
    std::uint16_t port = 0;
    const char* end = address.data() + address.size();
    // The number must reach the end of the text: "80x" stops early. An empty port, or 70000, which
    // overflows, leaves the port at 0 and is refused too.
    if (std::from_chars(address.data() + colon + 1, end, port).ptr != end || port == 0)
        return false;
    overridingServers = std::vector{GameServerDefinition(address.substr(0, colon), port)};
    return true;
}

GameServer::GameServer(std::chrono::milliseconds backgroundWait)
    : connection({.established = [this] { connectionEstablished(); },
                  .received = [this](KRMessage& reply) { dispatch(reply); },
                  .ended = [this](ServerConnection::Ending ending) { connectionEnded(ending); }},
                 connected, backgroundWait)
{
    instance = this;
    CareerServer::instance = this;
    takeHostAccountEntries();
}

GameServer::~GameServer()
{
    // Their owners may be gone already.
    {
        // A reply that arrives while the last messages are sent then finds no entry in dispatch,
        // and runs nothing.
        const std::lock_guard lock(mapMutex);
        dispatchMap.clear();
    }
    connection.finishSending();
    connection.close();
    CareerServer::instance = nullptr;
    instance = nullptr;
}

GameServer::Ids GameServer::getFriendIds() const
{
    return KRAccountManager::getInstance()->getFriendIds();
}

void GameServer::setBackgroundDelivery(std::function<bool(const Task&)> delivery)
{
    const std::lock_guard lock(mapMutex);
    backgroundDelivery = std::move(delivery);
}

void GameServer::connect(Task callback)
{
    // A stop asked for by sendAllAndStop can be taken back here. The connection is then kept, and
    // the callback runs before connect returns.
    if (connection.cancelStop()) {
        if (callback)
            callback();
        onConnected();
        return;
    }
    close();
    connectCallback = std::move(callback);
    start(nextServer());
}

void GameServer::start(std::optional<ServerAddress> address)
{
    // Tasks posted for an earlier connection watch its old token, and this one does not revive
    // them.
    connectionToken = std::make_shared<bool>();
    {
        const std::lock_guard lock(mapMutex);
        offline = false;
    }
    // offline must be cleared first, or queueMessage would refuse the handshake. Queued before the
    // connection opens, it precedes the requests made after that.
    handshake();
    connection.open(std::move(address));
}

void GameServer::stop()
{
    connection.finishSending();
    close();
}

void GameServer::sendAllAndStop()
{
    // Does not close here, unlike stop(). The end is handled in connectionEnded, and until then
    // connect may call the stop off.
    connection.requestStop();
}

void GameServer::close()
{
    connection.close();
    // Drops the tasks still waiting in the scheduler, so that none reports on a connection that is
    // closed.
    connectionToken.reset();
    cleanup();
}

void GameServer::cleanup()
{
    // Every pending request gets an empty reply as its failure. The entries are moved out first
    // and run without the lock, because handlers such as dispatchHandshake take it themselves.
    std::map<int, Dispatch> pending;
    {
        const std::lock_guard lock(mapMutex);
        // Set before the handlers run: dispatchHandshake then ignores its empty reply, and new
        // requests are refused until the next start.
        offline = true;
        nextMessageNumber = 1;
        pending.swap(dispatchMap);
    }
    for (const auto& [id, entry] : pending) {
        KRMessage noReply;
        noReply.set_messagenumber(id);
        entry.run(noReply);
    }
}

void GameServer::connectionEstablished()
{
    postForConnection([this] {
        // A copy, since the callback may connect anew.
        if (const Task callback = connectCallback)
            callback();
        onConnected();
    });
}

void GameServer::connectionEnded(ServerConnection::Ending ending)
{
    using Ending = ServerConnection::Ending;
    // A requested stop only fails what is pending; the owner hears neither onDisconnected nor
    // onConnectFailed.
    if (ending == Ending::Stopped)
        return cleanup();
    postForConnection([this, ending] {
        close();
        (ending == Ending::ConnectFailed ? onConnectFailed : onDisconnected)();
    });
}

// The task holds the token weakly and checks it when it runs, so closing or replacing the
// connection in the meantime discards the task.
void GameServer::postForConnection(Task task)
{
    scheduler().post([token = std::weak_ptr(connectionToken), task = std::move(task)] {
        if (!token.expired())
            task();
    });
}

void GameServer::handshake()
{
    KRMessage message;
    message.set_messagetype(static_cast<int>(Messages::Handshake));
    message.set_platform(kPlatform);
    message.add_version(kClientVersion);
    queueMessage(std::move(message), {[this](KRMessage& reply) { return dispatchHandshake(reply); }}, nullptr);
}

bool GameServer::dispatchHandshake(const KRMessage& reply)
{
    if (const std::lock_guard lock(mapMutex); offline)
        return false;
    // The reply is captured by copy, since the task runs after this call has returned.
    postForConnection([this, reply] {
        logHandshake(reply);
        onHandshake(reply.handshakeresponse(), reply.handshakemessage());
    });
    if (reply.has_handshakeresponse() && reply.handshakeresponse() != kHandshakeAccepted)
        connection.drop();
    else if (reply.has_session())
        connection.setSession(reply.session());
    // Without a session the result is false, and dispatch keeps the handshake's entry for a
    // further reply.
    return reply.has_session();
}

int GameServer::queueMessage(KRMessage&& message, Dispatch dispatch, std::shared_ptr<void> callback)
{
    std::unique_lock lock(mapMutex);
    // Nothing is registered, so the callback of a refused request is not called; the caller learns
    // of it from kNotSent alone.
    if (offline)
        return kNotSent;
    // The failure of an earlier request may still be on its way under a number. The number is skipped, so that an id
    // names one request, and cancelling it cannot reach another. The handshake has no callback, and keeps number 1.
    while (message.messagetype() != static_cast<int>(Messages::Handshake) && callbacks.contains(nextMessageNumber))
        ++nextMessageNumber;
    // If 5 and 6 still have callbacks and the counter stands at 5, this request gets 7. Its
    // entries are stored before the message is queued, so even the quickest reply finds them.
    const int id = nextMessageNumber++;
    dispatchMap[id] = std::move(dispatch);
    if (callback)
        callbacks.emplace(id, std::move(callback));
    lock.unlock();

    message.set_messagenumber(id);
    connection.queueMessage(std::move(message));
    return id;
}

void GameServer::dispatch(KRMessage& reply)
{
    const int id = reply.messagenumber();
    std::unique_lock lock(mapMutex);
    const auto found = dispatchMap.find(id);
    if (found == dispatchMap.end())
        return;
    // Copied, because the entry may be erased while the handler runs without the lock.
    const auto run = found->second.run;
    lock.unlock();
    const bool hadPayload = run(reply);
    lock.lock();
    // A reply without a payload leaves the entry for a later one with the same number, and marks
    // it answered. It is looked up again, as a cancellation or cleanup may have removed it.
    if (hadPayload)
        dispatchMap.erase(id);
    else if (const auto entry = dispatchMap.find(id); entry != dispatchMap.end())
        entry->second.answered = true;
}

void GameServer::deliver(int id, std::weak_ptr<void> callback, std::function<void(void*)> call, bool evenInBackground)
{
    // The map holds the only owner, so the callback of a cancelled request or a destroyed client has expired.
    Task task = [this, id, callback = std::move(callback), call = std::move(call)] {
        // The callback is taken out of the map before the call, so it runs once at most; live
        // keeps it alive meanwhile.
        if (const std::shared_ptr<void> live = callback.lock(); live && takeCallback(id, live))
            call(live.get());
    };
    std::unique_lock lock(mapMutex);
    const auto deliverNow = evenInBackground ? backgroundDelivery : nullptr;
    // The delivery may run the task at once, and takeCallback needs the lock. If the delivery
    // declines, the scheduler gets the task.
    lock.unlock();
    if (!deliverNow || !deliverNow(task))
        scheduler().post(std::move(task));
}

// The pointer is compared as well as the id, since numbers start again at 1 after a cleanup. The
// caller's reference keeps the callback alive, so erasing it destroys nothing under the lock.
bool GameServer::takeCallback(int id, const std::shared_ptr<void>& callback)
{
    const std::lock_guard lock(mapMutex);
    const auto found = callbacks.find(id);
    if (found == callbacks.end() || found->second != callback)
        return false;
    callbacks.erase(found);
    return true;
}

void GameServer::cancelRequest(int id)
{
    // Destroyed after the lock is released: what a callback has captured may cancel requests of its own.
    std::shared_ptr<void> cancelled;
    const std::lock_guard lock(mapMutex);
    // A request made before the first connect may have had the number that the handshake has now.
    if (id != kHandshakeNumber)
        dispatchMap.erase(id);
    if (const auto entry = callbacks.find(id); entry != callbacks.end()) {
        cancelled = std::move(entry->second);
        callbacks.erase(entry);
    }
}

// Entries that were answered without a payload stay in the map but do not count as busy.
bool GameServer::isBusy() const
{
    if (!connection.isAlive())
        return false;
    const std::lock_guard lock(mapMutex);
    return std::ranges::any_of(dispatchMap, [](const auto& entry) { return !entry.second.answered; });
}
