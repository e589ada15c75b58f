#pragma once

#include "engine/scene/Node.h"

class PhysicsObject;
class PhysicsSimulation;
class PlayerCar;
struct VehicleDefinition;

// A vehicle as the player has upgraded and dressed it, alive on the floor of a physics world of its own.
class VehiclePreview {
public:
    static constexpr float kPointsPerMetre = 80;
    // Vehicles draw before all flat nodes but those of a negative global z order.
    static constexpr float kBackgroundZOrder = -10;

    explicit VehiclePreview(VehicleDefinition* definition);
    ~VehiclePreview();

    // In metres, with the floor at y = 0.
    engine::Node* getNode() const { return node; }
    PlayerCar* getCar() const { return car.get(); }

    void simulate(float dt);
    // Makes the part at that point of the screen jump. False when none is there.
    bool poke(engine::Vec2 location);

private:
    void addFloor();

    std::unique_ptr<PhysicsSimulation> simulation;
    engine::Handle<engine::Node> node;
    std::unique_ptr<PlayerCar> car;
    std::unique_ptr<PhysicsObject> ground;
};
