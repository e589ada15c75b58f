#pragma once

// What the fuzz targets share. Each target is a LLVMFuzzerTestOneInput that feeds its bytes through the path that the
// game takes with bytes from outside. libFuzzer drives it in the fuzz build, and ReplayMain.cpp in every other build.

#include "online/GameServer.h"
#include "tools/drive/GameSession.h"

#include <cstdint>
#include <span>
#include <string>

// Stops the process, as a sanitizer would, when a target finds the game in a state that no input may lead to.
[[noreturn]] void fuzzFailure(const std::string& what);

// One game for the whole process, offline, at its main menu, with the built assets and a data folder of its own.
GameSession& fuzzGame();

// A client of the server at that port, of its own and beside the game's, which stays GameServer::instance. Its requests
// are those of the game's career.
GameServer& fuzzClient(int port);

// Inputs are the plain bytes; the harness scrambles them as the wire or the file has them, so that the fuzzer's
// insertions and deletions keep their meaning.
std::string scrambled(std::span<const std::uint8_t> bytes);

// A socket that the client or the server under test reads from; closes itself.
class FuzzSocket {
public:
    explicit FuzzSocket(int fd = -1) : fd(fd) {}
    FuzzSocket(FuzzSocket&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FuzzSocket& operator=(FuzzSocket&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    ~FuzzSocket();

    int get() const { return fd; }
    // Every byte, or as many as the peer took before it closed.
    void writeAll(std::string_view bytes) const;
    // Until the peer closes.
    std::string readAll() const;

private:
    int fd;
};

// A listening socket on loopback, on a free port.
class FuzzListener {
public:
    FuzzListener();
    int getPort() const { return port; }
    // An invalid socket when nobody connects within a few seconds.
    FuzzSocket accept() const;

private:
    FuzzSocket socket;
    int port = 0;
};

FuzzSocket connectTo(int port);

// Asks the server something of every kind that has a callback, each of whose calls is counted in `calls`.
// The handshake is request 1, so these are numbered from 2 on.
void sendEveryRequest(GameServer& client, std::vector<int>& calls);
