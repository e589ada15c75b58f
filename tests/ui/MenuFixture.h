/*
 * Gives menu tests their steps and their views of the player. press() and pressBack() let a second
 * pass after the input, so a test can check the result at once; a plain tap() serves where that
 * wait would hide something.
 */
#pragma once

#include "content/levels/WorldManager.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "race/RaceInfo.h"
#include "tests/support/GameTest.h"
#include "ui/menus/MenuParts.h"

// A player at the main menu, who waits for each step to settle.
class MenuFixture : public MenuTest {
protected:
    static PlayerInfo& player() { return *PlayerInfo::instance; }
    // The file is read anew on each call, so a result kept from before does not follow later
    // saves.
    static std::shared_ptr<GameStatus> savedCareer() { return ProtobufUtils::loadProtobufEncrypted("gamestatus.dat"); }
    static bool shows(const std::string& path) { return findVisibleNode(path) != nullptr; }
    template <class Kind>
    static Kind& running()
    {
        // A cast to a reference throws std::bad_cast when another kind of scene is running.
        return dynamic_cast<Kind&>(*engine::scenes().getRunningScene());
    }

    void press(const std::string& path)
    {
        tap(path);
        runFor(1);
    }

    void pressBack()
    {
        holdKey(engine::Key::Back);
        runFor(1);
    }

    void enterGarage(int vehicle = 0)
    {
        // The vehicle is chosen before the garage opens.
        player().selectedCar = vehicle;
        const WorldDefinition* world = WorldManager::getInstance()->getDefinitions().front();
        openGarageFor(RaceInfo::createSinglePlayerDistanceRace(world, world->getDistanceLevel()));
        runUntilScene("garage");
        runFor(0.4f);
    }
};
