#pragma once

#include "content/GameEnums.h"
#include "core/KREvent.h"
#include "engine/scene/Layer.h"

#include <string>

struct VehicleDefinition;

// The race that missions watch, as they see it: its state, the coin sack, its level, vehicle, distance and time. The
// race's own layer is the one (RaceLayer of world/ extends this), so that missions hold this and never the race itself.
class MissionRace : public engine::Layer {
public:
    KREvent<GameState> gameStateChanged;
    // The distance at which the level's coin sack was collected.
    KREvent<float> onDistanceTargetCollected;

    virtual const std::string& getLevelId() const = 0;
    virtual VehicleDefinition* getVehicleDefinition() const = 0;
    // False while the race is being set up.
    virtual bool hasPlayerCar() const = 0;
    // Metres driven, and seconds to the finish: -1 unless the run reached it.
    virtual float getRaceDistance() const = 0;
    virtual float getRaceFinishTime() const = 0;
};
