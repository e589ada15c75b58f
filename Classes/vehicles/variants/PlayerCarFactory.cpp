/*
 * Creates the car class that belongs to a vehicle's id. The id is looked up in a fixed table of
 * constructors, and the new car's init() runs before the car is handed over. The parts are not
 * read here.
 */
#include "content/vehicles/VehicleDefinition.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "vehicles/variants/PlayerCarAtv.h"
#include "vehicles/variants/PlayerCarFormula.h"
#include "vehicles/variants/PlayerCarFwdBuggy.h"
#include "vehicles/variants/PlayerCarJeep.h"
#include "vehicles/variants/PlayerCarMinitank.h"
#include "vehicles/variants/PlayerCarMonowheel.h"
#include "vehicles/variants/PlayerCarMonster.h"
#include "vehicles/variants/PlayerCarMotocross.h"
#include "vehicles/variants/PlayerCarPickup.h"
#include "vehicles/variants/PlayerCarScooter.h"
#include "vehicles/variants/PlayerCarSkateboard.h"
#include "vehicles/variants/PlayerCarSportsCar.h"
#include "vehicles/variants/PlayerCarSuperJeep.h"
#include "vehicles/variants/PlayerCarTractor.h"
#include "vehicles/variants/PlayerCarTruck.h"

namespace {

// Gives every variant the same function type, with the result already converted to the base class,
// so that one table can hold them all.
template <class Variant>
std::unique_ptr<PlayerCar> construct()
{
    return std::make_unique<Variant>();
}

// The ids are compared exactly, including case, with the id in the vehicle's definition. A new
// variant needs a row here.
constexpr std::pair<std::string_view, std::unique_ptr<PlayerCar> (*)()> kVariants[] = {
    {"jeep", construct<PlayerCarJeep>},
    {"superjeep", construct<PlayerCarSuperJeep>},
    {"pickup", construct<PlayerCarPickup>},
    {"scooter", construct<PlayerCarScooter>},
    {"truck", construct<PlayerCarTruck>},
    {"motocross", construct<PlayerCarMotocross>},
    {"tractor", construct<PlayerCarTractor>},
    {"sportscar", construct<PlayerCarSportsCar>},
    {"skateboard", construct<PlayerCarSkateboard>},
    {"formula", construct<PlayerCarFormula>},
    {"fwd", construct<PlayerCarFwdBuggy>},
    {"atv", construct<PlayerCarAtv>},
    {"monowheel", construct<PlayerCarMonowheel>},
    {"monster", construct<PlayerCarMonster>},
    {"minitank", construct<PlayerCarMinitank>},
};

} // namespace

std::unique_ptr<PlayerCar> PlayerCar::create(VehicleDefinition* vehicle)
{
    for (const auto& [id, make] : kVariants) {
        if (id == vehicle->id) {
            std::unique_ptr<PlayerCar> car = make();
            // A virtual call from the base constructor would not reach the subclass, so init()
            // follows construction. For "atv" it sets the brake torque to 80.
            car->init();
            return car;
        }
    }
    reportContentError(Utils::makeString("Vehicle implementation not found for: %s", vehicle->id.c_str()));
    // The caller has to handle null for an unknown id.
    return nullptr;
}
