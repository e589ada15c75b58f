#pragma once

#include "content/GameEnums.h"

#include <memory>
#include <string>

class RaceEventStatus;
struct WorldDefinition;

// What the career reads of a race: its mode, its world, and the tournament race or the cup that it belongs to.
// RaceInfo of race/ is one, which also fetches the race's ghosts; the managers here take this, and never the race.
class RaceInfoData {
public:
    virtual ~RaceInfoData() = default;

    GameMode getGameMode() const { return mode; }
    const WorldDefinition* getWorldDefinition() const { return world; }
    const std::string& getSessionId() const { return sessionId; }
    int getRaceIndex() const { return raceIndex; }
    // Null outside cups.
    const std::shared_ptr<RaceEventStatus>& getRaceEventStatus() const { return raceEventStatus; }

protected:
    GameMode mode{};
    const WorldDefinition* world = nullptr;
    std::string sessionId;
    int raceIndex = -1;
    std::shared_ptr<RaceEventStatus> raceEventStatus;
};
