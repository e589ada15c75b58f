#pragma once

#include "server/ServerState.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

// Answers requests from any thread. Those that change something are answered one at a time; those that only read go
// on together, each on a connection of its own, and wait for none of the others.
class GameService {
public:
    explicit GameService(ServerOptions options);

    // `session` belongs to the connection; the handshake sets it, and no other request is served without it. What a
    // request changes is on disk before its reply exists.
    KRMessage answer(const KRMessage& request, std::optional<std::int64_t>& session);

private:
    void shakeHands(const KRMessage& request, KRMessage& reply);
    bool serve(const KRMessage& request, KRMessage& reply);
    bool serveIn(ServerState& served, const KRMessage& request, KRMessage& reply, Service& service);
    std::unique_ptr<ServerState> takeReader();
    void giveBack(std::unique_ptr<ServerState> reader);

    std::mutex mutex;
    ServerState state;
    std::mutex readersMutex;
    std::vector<std::unique_ptr<ServerState>> idleReaders;
    std::atomic<std::int64_t> nextSession = 1;
};

} // namespace server
