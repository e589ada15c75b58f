#pragma once

#include "content/vehicles/VehicleManager.h"
#include "engine/io/Files.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "tests/support/GameTest.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/TestDrive.h"
#include "vehicles/PlayerCar.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/physics/PhysicsSimulation.h"

// A car on a flat floor without a race, as the garage shows it.
struct Preview {
    explicit Preview(const std::string& vehicleId, const VehicleStatus* status = nullptr)
    {
        constexpr auto kGround = PhysicsObject::Type::Terrain;
        floor.createBody(false, {0, -0.5f}, 0, 1, false);
        floor.createFixture(ColliderShape::Box, {1000, 1}, 1, 0, PhysicsObject::categoryOf(kGround),
                            PhysicsObject::maskOf(kGround), false, {0, 0});
        VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
        car = PlayerCar::create(vehicle);
        car->load(nullptr, &simulation, simulation.getWorld(), node, vehicle, false, status);
    }

    PhysicsSimulation simulation{{0, -10}, nullptr};
    PhysicsObject floor{&simulation, PhysicsObject::Type::Terrain, false};
    engine::Handle<engine::Node> node = engine::Node::create();
    std::unique_ptr<PlayerCar> car;
};

class VehicleTest : public GameTest {
protected:
    VehicleTest() : GameTest(offline()) {}

    // Nothing is drawn on the way, which would take longer than the tests do.
    void SetUp() override
    {
        launch();
        for (int i = 0; i < 100 && settledSceneName() != "game_scene"; ++i)
            TestDrive::runFor(0.5f);
    }

    // A file that is found before the built asset of the same name.
    void writeAsset(const std::string& name, std::string_view content)
    {
        assets.write(name, content);
        engine::files().addSearchPath(assets.path(), true);
    }

    static void hold(const TestDrive& drive, ButtonType button, float seconds)
    {
        drive.race().getGameUiLayer()->controlButtonDown(button);
        TestDrive::runFor(seconds);
        drive.race().getGameUiLayer()->controlButtonUp(button);
    }

    // Starts a distance race and leaves the car standing.
    static void start(const TestDrive& drive)
    {
        TestDrive::runFor(1);
        hold(drive, ButtonType::Gas, TestDrive::kFrameSeconds);
    }

    // Lifts the whole car, turns it about its chassis and lets it go.
    static void drop(const TestDrive& drive, float height, float angle, b2Vec2 velocity = {0, 0})
    {
        const PhysicsObject* hat = findHat(drive.car());
        const b2Vec2 pivot = drive.car().getChassis()->GetPosition();
        for (b2Body* body = drive.race().getWorld()->GetBodyList(); body; body = body->GetNext()) {
            if (PhysicsObject::of(body) != &drive.car() && (!hat || PhysicsObject::of(body) != hat))
                continue;
            body->SetTransform(pivot + b2Vec2(0, height) + b2Mul(b2Rot(angle), body->GetPosition() - pivot),
                               body->GetAngle() + angle);
            body->SetLinearVelocity(velocity);
        }
    }

    static KRPhysicsNode* findHat(const PlayerCar& car)
    {
        return dynamic_cast<KRPhysicsNode*>(car.getCarNode()->getChildByName("hat"));
    }

private:
    static LaunchOptions offline()
    {
        LaunchOptions options;
        options.server = "none";
        return options;
    }

    engine::TempFolder assets;
};
