#pragma once

#include "content/RecordList.h"
#include "content/vehicles/VehicleDefinition.h"

#include <map>
#include <string>
#include <vector>

class VehicleStatus;

// The vehicles that the game data lists. Loading unlocks the starting vehicles in the career, which must exist by then.
class VehicleManager {
public:
    static VehicleManager* getInstance();

    void init();
    // Both end every definition handed out so far.
    void reload();
    void cleanup();

    // In load order.
    const RecordList<VehicleDefinition>& getDefinitions() const { return definitions; }
    std::vector<std::string> getVehicleIds() const;
    // Null when there is no such vehicle.
    VehicleDefinition* getDefinition(unsigned index) const;
    VehicleDefinition* getDefinition(const std::string& id) const;

    // The later positions are for debug mode only.
    bool canPlayVehicle(int index) const;
    // The rating of a vehicle as the player has upgraded it; 0 for an unknown one.
    int getVehicleCC(const VehicleStatus& status) const;

private:
    VehicleManager();

    RecordList<VehicleDefinition> definitions;
    std::map<std::string, VehicleDefinition*> definitionsById;
};
