/*
 * Pumps the posted tasks from the test's own thread while it waits for the network, against a real
 * clock that a held game clock cannot stop.
 */
#include "tests/support/OnlineHarness.h"

#include "engine/scene/Scheduler.h"

bool runTasksUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        engine::scheduler().runPostedTasks();
        if (condition())
            return true;
        std::this_thread::yield();
    }
    return false;
}

void connectAndWait(GameServer& client, const std::string& address)
{
    GameServer::overrideServer(address);
    client.connect(nullptr);
    runTasksUntil([&] { return !client.isBusy(); });
    // The client may stop being busy after the loop's last round, so this runs what was posted by
    // then.
    engine::scheduler().runPostedTasks();
}
