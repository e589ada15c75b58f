#pragma once

#include "server/Catalogue.h"
#include "server/ServerOptions.h"
#include "server/storage/Records.h"

#include <functional>
#include <random>

namespace server {

// All that the services work on.
struct ServerState {
    // Creates the data folder and the tables, when they are missing, and then lets `stock` bring what it must in one
    // transaction.
    explicit ServerState(ServerOptions serverOptions, const std::function<void(ServerState&)>& stock = {});
    // Another connection to the same file, which reads only: it sees what was committed when its transaction began,
    // and waits for no writer.
    ServerState(const ServerState& writer, Database::Access access);

    std::int64_t now() const { return options.calendar(); }

    const ServerOptions options;
    const Catalogue catalogue;
    Database database;
    Records records{database};
    // Seeded from the calendar, so that a scripted game repeats.
    std::mt19937 random;
};

// Fills the reply, or returns false to refuse the request.
using Service = bool(ServerState& state, const KRMessage& request, KRMessage& reply);

} // namespace server
