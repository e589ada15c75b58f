/*
 * Supplies the fuzz targets with one long-lived game, a separate client aimed at a chosen port,
 * and blocking loopback sockets to stand on the other end. fuzzClient() starts the game first if
 * nobody has, because it borrows the game's place in the singletons and gives it back. A target
 * accepts that client on a FuzzListener, fills it with sendEveryRequest() and then writes its
 * bytes. A broken expectation ends in fuzzFailure(), which aborts the process.
 */
#include "tests/fuzz/FuzzHarness.h"

#include "content/GameEnums.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/protobuf/KeyTable.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "tests/support/Paths.h"
#include "tests/support/SampleRuns.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void fuzzFailure(const std::string& what)
{
    // stderr is unbuffered, so the message is out before abort(), which need not flush anything.
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", what.c_str());
    std::abort();
}

GameSession& fuzzGame()
{
    // The game is never ended: at exit, singletons that it started may be gone before it. Its data folder, made
    // before them, goes after them.
    static const engine::TempFolder dataFolder;
    // The initializer runs once, on the first call; later calls get the same session with whatever
    // state the earlier inputs left in it.
    static GameSession* game = [] {
        engine::files().setAssetRoot(buildFolder() / "assets");
        LaunchOptions options;
        options.server = "none";
        options.dataFolder = dataFolder.path() / "game";
        auto* session = new GameSession(options);
        session->skipToMainMenu();
        return session;
    }();
    return *game;
}

GameServer& fuzzClient(int port)
{
    // The game has to exist before its connection is read from the singleton below.
    fuzzGame();
    GameServer* const game = GameServer::instance;
    // Set on each call, whereas the client below is built once, so a later call with another port
    // changes the address but not the client object.
    GameServer::overrideServer("127.0.0.1:" + std::to_string(port));
    static GameServer client(std::chrono::milliseconds(0));
    // Its constructor took both places; the game's own connection keeps serving the game and its career.
    GameServer::instance = game;
    CareerServer::instance = game;
    return client;
}

std::string scrambled(std::span<const std::uint8_t> bytes)
{
    std::string text(bytes.begin(), bytes.end());
    // Works in place, on a copy, because libFuzzer does not allow a target to change its input.
    scramble(text);
    return text;
}

// Default and moved-from sockets hold -1 and are skipped. Move assignment swaps, so the descriptor
// that was replaced is closed here by the temporary. The reset also discards bytes not yet sent,
// so the peer must have read what matters before the socket goes.
FuzzSocket::~FuzzSocket()
{
    // Closed with a reset, so that no side keeps the pair of ports in TIME_WAIT: a long run connects a hundred
    // thousand times, and loopback has fewer ports than that.
    if (fd >= 0) {
        const linger reset{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(fd);
    }
}

void FuzzSocket::writeAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        // send() may take just part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a write to a closed peer into an error; without it SIGPIPE would end the process.
        const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string FuzzSocket::readAll() const
{
    std::string bytes;
    char buffer[65536];
    // Zero means that the peer has finished sending and a negative count is an error such as a
    // reset; either way the bytes read so far are returned.
    for (ssize_t count; (count = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
}

namespace {

sockaddr_in loopback(int port)
{
    // Port and address are stored in network byte order, so port 8080, 0x1F90, lies in memory as
    // 1F 90.
    return {AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

} // namespace

FuzzListener::FuzzListener() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // Port 0 lets the kernel pick a free one, which getsockname() reads back after the bind.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(socket.get(), 4) != 0)
        fuzzFailure("no loopback port to listen on");
    ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
}

FuzzSocket FuzzListener::accept() const
{
    constexpr int kPatienceMs = 5000;
    pollfd listening{socket.get(), POLLIN, 0};
    // Waiting with a limit keeps a client that never connects from blocking accept() forever; a
    // timeout gives 0 and an error -1, and both return the invalid socket.
    if (::poll(&listening, 1, kPatienceMs) != 1)
        return FuzzSocket();
    // The accepted descriptor does not inherit close-on-exec from the listener, so it is asked for
    // again.
    return FuzzSocket(::accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
}

FuzzSocket connectTo(int port)
{
    FuzzSocket connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = loopback(port);
    if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        fuzzFailure("cannot connect to port " + std::to_string(port));
    return connection;
}

void sendEveryRequest(GameServer& client, std::vector<int>& calls)
{
    // Callbacks of an earlier round must have run or been dropped by now, since a late one would
    // count into a slot of this round. The vector itself has to outlive the requests, which refer
    // to it.
    calls.clear();
    // The 28 requests below fit, so the vector does not move while they wait.
    calls.reserve(32);
    // Each callback counts its own calls.
    const auto counter = [&calls] {
        // The slot exists from the moment the request is made, so a zero marks a request still
        // waiting.
        calls.push_back(0);
        // Callbacks differ in their parameters, so the counter accepts whatever it is given. It
        // holds an index and not a pointer, which would dangle if the vector grew.
        return [&calls, index = calls.size() - 1](auto&&...) { ++calls[index]; };
    };
    const auto run = std::make_shared<Replay>(sampleRun("fuzz-player", "amber_track1", 6));
    auto career = std::make_shared<GameStatus>();
    career->set_playerid("fuzz-player");
    career->set_playername("Fuzz");
    auto cup = std::make_shared<Cup>();
    cup->set_cupid("sunrise_cup");
    VehicleStatus vehicle;
    vehicle.set_vehicleid("jeep");
    const GameServer::Ids ids{"replay-1", "replay-2"};
    const std::vector<float> references{30, 40};

    // The order gives the requests their numbers, from 2 here to 29 for the last. One inserted in
    // the middle shifts those behind it away from the numbers in seeds recorded earlier.
    client.getGameParameters(counter());
    client.requestFlag(counter());
    client.storeGameStatus(career, counter());
    client.requestGameStatus("fuzz-player", counter());
    client.storeReplay(run, false, counter());
    client.storeTimeTrialReplay(run, false, counter());
    client.requestReplay("amber_track1", counter());
    client.requestReplays("amber_track1", "session", counter());
    client.requestReplaysByTime("amber_track1", references, counter());
    client.requestReplaysByDistance("amber_distance", references, counter());
    client.requestDivisionRaceReplays("amber_track1", references, ids, MessageKind::TimeDivisionGhosts, counter());
    client.requestWcRaceReplays("amber_track1", "jeep", 0.5f, ids, LevelType::FixedShort, counter());
    client.requestCups("sunrise_cup", "jeep", 0.5f, counter());
    client.createCup(cup, counter());
    client.requestLeaderboardByTime("amber_track1", "fuzz-player", "", ids, counter(), 0);
    client.requestLeaderboardByDistance("amber_distance", "fuzz-player", "", ids, counter(), 0);
    client.requestLeaderboardByPoints("fuzz-player", "", ids, counter(), 0);
    client.requestLeaderboardStandingsByTime("amber_track1", "fuzz-player", "", ids, counter());
    client.requestLeaderboardStandingsByDistance("amber_distance", "fuzz-player", "", ids, counter());
    client.requestLeaderboardStandingsByPoints("fuzz-player", "", ids, counter());
    client.refreshTimeDivision("amber_track1", 30, 1, counter());
    client.refreshDistanceDivision("amber_distance", 500, 1, counter());
    client.getAvailableTournaments(counter());
    client.enterTournament("rookie_rally", 0.5f, counter());
    client.getTournamentStatus("session", counter());
    client.createNewChallenge(run, &vehicle, counter());
    // Asked twice, without ids and with two of them, to cover both forms of the message.
    client.requestChallenges({}, counter());
    client.requestChallenges(ids, counter());
}
