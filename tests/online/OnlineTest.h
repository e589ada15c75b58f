#pragma once

#include "engine/scene/Scheduler.h"
#include "platform/desktop/DesktopHost.h"
#include "progress/PlayerInfo.h"
#include "server/LocalServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OnlineHarness.h"
#include "tests/support/SampleRuns.h"

// A new career on the desktop host, connected to a server with the sample assets.
class OnlineTest : public EngineTest {
protected:
    OnlineTest()
    {
        setHost(&host);
        player->init();
        server.start();
        connectAndWait(client, server.getAddress());
    }

    // Until the host and the server have answered everything, and whatever that led to.
    void settle()
    {
        for (int exchange = 0; exchange < 6; ++exchange) {
            engine::scheduler().runPostedTasks();
            runTasksUntil([this] { return !client.isBusy(); });
        }
    }

    DesktopHost host{{.reachesDesktop = false, .recordsCalls = true, .simulatesStoreAndAds = true}};
    SampleServerFiles serverFiles;
    server::LocalServer server{serverFiles.options()};
    GameServer client;
    std::unique_ptr<PlayerInfo> player = std::make_unique<PlayerInfo>();
};
