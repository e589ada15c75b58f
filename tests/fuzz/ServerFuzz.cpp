// What a client sends to the local server: a connection's whole byte stream, from the handshake on. The server
// answers it with the game's own assets, and its state lives on from one input to the next, as a real server's would.

#include "engine/io/TempFolder.h"
#include "server/LocalServer.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/Paths.h"

#include <sys/socket.h>

#include <thread>

namespace {

constexpr std::int64_t kCalendarStart = 1'800'007'800;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static engine::TempFolder folder;
    static server::LocalServer* server = [] {
        auto* started = new server::LocalServer(
            {.port = 0, .dataFolder = folder.path(), .assetsFolder = buildFolder() / "assets/Common", .calendar = [] {
                 return kCalendarStart;
             }});
        started->start();
        return started;
    }();

    const FuzzSocket connection = connectTo(server->getPort());
    std::thread drain([&connection] { connection.readAll(); });
    connection.writeAll(scrambled({data, size}));
    ::shutdown(connection.get(), SHUT_WR);
    drain.join();
    return 0;
}
