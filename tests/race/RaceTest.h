/*
 * Gives the race tests short names for the running game and the steps that they share. open()
 * pushes a race, drive() also starts it and holds the gas, and showCards() ends it and runs on to
 * the results. The accessors dereference their instance unchecked, so a race has to be open before
 * layer(), hud() or car() is used.
 */
#pragma once

#include "core/Utils.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneStack.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/ReplayManager.h"
#include "server/LocalServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogCapture.h"
#include "tools/drive/screens/SampleRaces.h"
#include "vehicles/PlayerCar.h"

// A player who is past the tutorial, at the main menu.
class RaceTest : public LogCapture, public MenuTest {
protected:
    static constexpr float kTransitionSeconds = 2;
    static constexpr float kResultsSeconds = 3.5f; // from the end of a run until all its cards could show

    // Looked up anew at each call; a reference kept over a retry would point to the old layer.
    static GameContentLayer& layer() { return *GameContentLayer::mInstance; }
    static GameUiLayer& hud() { return *layer().getGameUiLayer(); }
    static PlayerCar& car() { return *layer().getPlayerCar(); }
    static PlayerInfo& career() { return *PlayerInfo::instance; }
    static ReplayManager& replays() { return *ReplayManager::getInstance(); }

    static std::shared_ptr<Replay> ghost(const std::string& levelId, float seconds, float distance,
                                         FinishingStatus status = FinishingStatus::Finished)
    {
        return std::make_shared<Replay>(sampleGhost("Someone", levelId, seconds, distance, status));
    }

    // Runs frames until the client has noticed the loss. A failed assertion leaves only this
    // function, and the calling test goes on.
    void goOffline()
    {
        getServer().stop();
        ASSERT_TRUE(runUntil([] { return !GameServer::instance->connected; }));
    }

    void goOnline()
    {
        getServer().start();
        ASSERT_TRUE(runUntil([] { return GameServer::instance->connected.load(); }));
    }

    void open(std::shared_ptr<RaceInfo> race)
    {
        pushRace(std::move(race));
        // A few frames let the scene create the layer that callers use next.
        runFrames(3);
    }

    // Some metres into the run.
    void drive(std::shared_ptr<RaceInfo> race)
    {
        open(std::move(race));
        startRun(layer());
        hud().controlButtonDown(ButtonType::Gas);
        runFor(3);
        hud().controlButtonUp(ButtonType::Gas);
    }

    void showCards(FinishingStatus status)
    {
        endRun(layer(), status);
        runFor(kResultsSeconds);
        // The button is not there in every flow, so it is tapped only when visible.
        if (findVisibleNode("skipButton"))
            tap("skipButton");
        runFor(1);
    }
};
