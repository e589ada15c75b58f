#pragma once

// The local game server. It stands in for a hosted one: the real protocol, on loopback only, with its state in SQLite.
//
//   LocalServer    the listening socket, and a thread for each client
//   GameService    the table of requests; each is answered in a transaction of its own
//   services/      what answers them: careers, runs, leaderboards, cups, divisions, challenges, tournaments
//   Catalogue      what it reads of the game's assets
//   Opponents      the drivers that it makes of the recorded ghosts

#include "server/ServerOptions.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace server {

class GameService;

class LocalServer {
public:
    explicit LocalServer(ServerOptions options);
    ~LocalServer();

    // Listens when it returns. Throws std::runtime_error when the port or the data folder cannot be used. After a
    // stop() it comes back on the same port, with the same state.
    void start();
    // Closes every connection. Nothing while stopped.
    void stop();

    bool isRunning() const { return listenFd >= 0; }
    // The real one, once started.
    int getPort() const { return options.port; }
    // "127.0.0.1:PORT"
    std::string getAddress() const;

private:
    struct Client {
        int socketFd = -1;
        std::thread thread;
        std::atomic<bool> finished = false;
        // On the steady clock, since when the server has been waiting on the client, for a request or to take a reply;
        // the largest value while one is being answered.
        std::atomic<std::int64_t> idleSinceMs = 0;
        // Whether it has asked for anything since its handshake, as the game does at once.
        std::atomic<bool> asked = false;
        // Its connection was shut down to make room; it still counts among the threads until it ends.
        bool evicted = false;
    };

    void listen();
    void acceptClients();
    void serve(Client& client);
    void converse(Client& client);
    void releaseClients(bool finishedOnly);
    // Makes room for one more by shutting down the connection that has kept the server waiting longest, when one has
    // done so long enough: of those that never asked for anything, if there are any, so that a flood of peers that only
    // shake hands cannot keep pushing out a game that sits in its menus. Its thread is not waited for: it may be
    // waiting for the large request's lock, which no shutdown wakes.
    bool evictIdleClient();

    ServerOptions options;
    std::unique_ptr<GameService> service;
    int listenFd = -1;
    std::atomic<bool> stopping = false;
    std::thread acceptThread;
    std::list<Client> clients; // the accepting thread's, while it runs
    std::mutex largeRequest;   // held while one of the largest requests is parsed and answered
};

} // namespace server
