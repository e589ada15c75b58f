#pragma once

#include "server/ServerState.h"

#include <atomic>
#include <mutex>

namespace server {

// Answers requests, one at a time, from any thread.
class GameService {
public:
    explicit GameService(ServerOptions options);

    // `session` belongs to the connection; the handshake sets it, and no other request is served without it. What a
    // request changes is on disk before its reply exists.
    KRMessage answer(const KRMessage& request, std::optional<std::int64_t>& session);

private:
    void shakeHands(const KRMessage& request, KRMessage& reply);
    bool serve(const KRMessage& request, KRMessage& reply);

    std::mutex mutex;
    ServerState state;
    std::atomic<std::int64_t> nextSession = 1;
};

} // namespace server
