// What the game server sends: a connection's whole byte stream from the handshake's reply on, read by the client while
// a request of every kind waits. Whatever arrives, each request's callback runs once and only once.

#include "engine/scene/Scheduler.h"
#include "tests/fuzz/FuzzHarness.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzListener server;
    static GameServer* const client = &fuzzClient(server.getPort());
    static std::vector<int> calls;

    // A connect that failed leaves nothing to accept; the next try connects anew.
    constexpr int kTries = 3;
    FuzzSocket connection;
    for (int attempt = 0; attempt < kTries && connection.get() < 0; ++attempt) {
        client->stop();
        client->connect(nullptr);
        connection = server.accept();
    }
    if (connection.get() < 0)
        fuzzFailure("the client never connected");
    sendEveryRequest(*client, calls);
    std::thread drain([&connection] { connection.readAll(); });
    connection.writeAll(scrambled({data, size}));
    ::shutdown(connection.get(), SHUT_WR);

    // A callback that never runs hangs here, and libFuzzer's -timeout or CTest's reports it.
    while (client->isBusy() || std::ranges::any_of(calls, [](int count) { return count == 0; })) {
        engine::scheduler().runPostedTasks();
        std::this_thread::sleep_for(50us);
    }
    client->stop();
    engine::scheduler().runPostedTasks();
    drain.join();
    if (std::ranges::any_of(calls, [](int count) { return count != 1; }))
        fuzzFailure("a request's callback ran twice");
    return 0;
}
