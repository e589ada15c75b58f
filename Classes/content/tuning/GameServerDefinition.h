/*
 * Holds a host and port, given directly or read from JSON; a default-constructed one has port 80.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// Where a game server listens.
struct GameServerDefinition {
    GameServerDefinition() = default;
    GameServerDefinition(std::string hostName, int portNumber) : host(std::move(hostName)), port(portNumber) {}
    explicit GameServerDefinition(const nlohmann::json& json);

    std::string host;
    int port = 80;
};
