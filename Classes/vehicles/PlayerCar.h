#pragma once

// The vehicles. Each is a physics scene, a definition (content/vehicles/) and a subclass of PlayerCar.
//
//   PlayerCar        the driven car: controls, fuel, contacts, tricks. The garage shows the same class without a race
//   variants/        the fifteen subclasses, which name their scene's parts and add their own touches
//   parts/           what a car is built from: its scene, pictures, breakable parts, particles and shadow
//   upgrades/        all tuning, top speed included, reaches the car through its upgrades
//   customization/   paints, driver parts and hats, and the catalogue that finds them
//   GhostCar         plays a recorded run; HighscoreCar is a wreck that stands beside the track
//
// Lengths are metres. A car faces +x, so a negative wheel speed drives it forward.

#include "engine/scene/Node.h"
#include "vehicles/parts/CarPartInfo.h"
#include "vehicles/parts/DetachablePart.h"
#include "world/RaceCar.h"
#include "world/physics/PhysicsObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioEvent;
class CarEffects;
class CarLook;
class CarScene;
class CarShadow;
class RaceHud;
class RaceLayer;
class TerrainBlock;
class VehicleStatus;
class VehicleTransform;
class VehicleUpgrade;
enum class ButtonType;
struct AttachmentDefinition;
struct Joint;
struct VehicleDefinition;

namespace engine {
class WheelJointMotor;
}

// A negative member leaves the car's value as it is.
struct EngineParams {
    float maxSpeed = -1; // of the wheels, rad/s
    float maxTorque = -1;
    float maxTurboPressure = -1;
    float turboRate = -1;
};

// The definitions are split by topic: PlayerCarLoading.cpp, PlayerCarDrive.cpp, PlayerCarParts.cpp.
class PlayerCar : public PhysicsObject, public RaceCar {
public:
    static constexpr float kFullTank = 100;

    // Null, and a content error, for a vehicle without a class. Nothing else may be called before load().
    static std::unique_ptr<PlayerCar> create(VehicleDefinition* definition);
    ~PlayerCar() override;

    // The layer is null in menus. Without a status, the upgrades and the paint are the career's.
    void load(RaceLayer* layer, PhysicsSimulation* simulation, b2World* world, engine::Node* worldNode,
              VehicleDefinition* definition, bool withSounds, const VehicleStatus* status);
    void setGameUiLayer(RaceHud* layer);
    // After the content has been read again.
    void setDefinition(VehicleDefinition* value) { definition = value; }
    // Once, after the race's first frame.
    virtual void postInit() {}

    // The start. Until it is over the gas only revs the engine, and the revs at that moment decide the launch.
    void enterRevMode();
    void enterNormalRaceMode();

    // Controls, applied before every physics step.
    virtual void accelerate();
    // Brakes, and reverses once the car is slow.
    virtual void decelerate();
    virtual void brake();
    virtual void idleEngine();
    virtual void boost();
    // Positive lifts the nose. Only the sign counts.
    virtual void airControl(float direction);
    virtual void jump();
    virtual void doubleTap(ButtonType) {}

    // Race events
    void finish() override;
    void killDriver(bool throwOut) override;
    // The force is in the chassis' frame.
    void eject(b2Vec2 force);
    void refuel() override { fuel = kFullTank; }
    void setRefuelPending(bool value) override { refuelPending = value; }
    virtual void shutdownEngine() { idleEngine(); }
    // No car has a looping effect to stop.
    virtual void mute() {}

    void onSimulate(double dt) override;
    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;
    void onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                   const b2ContactImpulse* impulse) override;

    b2Vec2 getPhysicsPosition(bool drawn) const override;
    // Both from 0 to about 1.
    virtual float getEngineRpm() const;
    virtual float getTurboPressure() const;
    float getFuel() const { return fuel; }
    float getPerformanceValue() const { return performanceValue; }
    // Whole turns of this flight; backflips are positive.
    int getFlipAmount() const;
    bool isFlying() const;
    // Seconds
    float getAirTime() const { return airTime; }
    float getTotalAirTime() const { return totalAirTime; }
    float getWheelieTime() const { return wheelieTime; }
    float getTotalWheelieTime() const { return totalWheelieTime; }

    bool isRefuelPending() const { return refuelPending; }
    // None of these is ever cleared.
    bool isDriverDead() const override { return driverDead; }
    bool isEjected() const { return ejected; }
    bool isHeadHit() const { return headHit; }
    bool isOutOfFuel() const { return outOfFuel; }
    bool isFinished() const override { return finished; }

    VehicleDefinition* getDefinition() const { return definition; }
    const std::string& getVehicleId() const { return vehicleId; }
    RaceLayer* getRaceLayer() const { return raceLayer; }
    b2Body* getChassis() const { return chassis; }
    b2Body* getRearWheel() const { return rearWheel; }
    engine::Node* getCarNode() const { return carNode; }
    engine::Node* getChassisNode() const { return chassisNode; }
    // In the definition's order.
    const std::vector<std::unique_ptr<VehicleUpgrade>>& getUpgrades() const { return upgrades; }

    // For the upgrades
    virtual void setEngineParams(EngineParams params);
    virtual void setPowerDistribution(float frontShare);
    virtual void setDownforce(float value) { downforce = value; }
    virtual void setAirBrake(b2Vec2 value) { airBrake = value; }
    virtual void setAirControl(float torque) { airControlTorque = torque; }
    virtual void setStability(float) {}
    virtual void setRollcageStrength(float) {}
    virtual void setFuelTankSize(float seconds);

    void setPaused(bool value);
    void setVisible(bool value);
    void setActive(bool value);

    // The pose of every drawn part and attachment, in whole hundredths, always in the same order.
    virtual void getCarTransform(VehicleTransform& transform) const;
    // The same for the parts alone.
    void getFullSnapshot(VehicleTransform& transform) const;
    // Moves the whole car, attachments included, so that the chassis comes to the point. Nothing turns.
    void teleportTo(b2Vec2 target);

    // Parts, one for each picture, in the scene's order. A search gives null or nothing when none matches.
    const std::vector<std::unique_ptr<CarPartInfo>>& getCarParts() const { return carParts; }
    CarPartInfo* getCarPartByBodyName(std::string_view name) const;
    std::vector<CarPartInfo*> getCarPartsBySpriteName(std::string_view imageName) const;
    std::vector<CarPartInfo*> getCarPartsBySpriteFile(std::string_view baseName) const;
    b2Body* getBodyByName(std::string_view name) const;
    engine::Sprite* getBodySpriteByName(std::string_view name) const;
    engine::Sprite* getAnySpriteOnBody(const b2Body* partBody) const;
    // Null too once the joint has broken.
    b2Joint* getJointByName(const std::string& name) const;

    // Replaces what the slot holds.
    void addAttachment(const AttachmentDefinition& attachment, const std::string& slot, const std::string& targetBody,
                       engine::Vec2 offset);
    void removeAttachment(const std::string& slot);
    void setVisibleAttachment(const std::string& slot, bool visible);
    // These take away the pictures and their records, not the bodies.
    void removeBodyFromWorld(b2Body* partBody);
    void removeImageFromWorld(CarPartInfo* part);

protected:
    // Sets of types, as contactBits holds them.
    static constexpr std::uint32_t kTerrainBits = categoryOf(Type::Terrain);
    static constexpr std::uint32_t kTrackBits = kTerrainBits | categoryOf(Type::Bridge);
    static constexpr std::uint32_t kGroundBits = kTrackBits | categoryOf(Type::Obstacle);
    // A solid that only scene files know.
    static constexpr auto kSceneSolid = static_cast<Type>(10);

    // Faster than this, in m/s, the brake pedal brakes and does not reverse.
    static constexpr float kReverseBelowSpeed = 2.5f;
    // Seconds of flight after which decelerate() and brake() only touch the wheels.
    static constexpr float kDecelerateAirGrace = 1.0f / 12;
    static constexpr float kBrakeAirGrace = 0.07f;
    static constexpr float kQuietFlutter = 1.1f * 0.4f;

    PlayerCar();
    virtual void init() {}
    // Finds the bodies and joints that the class works with.
    virtual void setCarParts(CarScene& scene) = 0;
    virtual void createPhysicsSprites(CarScene& scene, const VehicleStatus* status);
    virtual void loadSounds();
    virtual void partDetached(const std::string& /*name*/) {}
    virtual void updateWheelParticles(TerrainBlock* block, float dt);

    // One physics step of a car that is not paused: stepRace(), then the turbo.
    virtual void step(float dt);
    // What every car does in a step of a race; nothing in a menu.
    void stepRace(float dt);
    void updateTurbo(float dt) { updateTurbo(dt, throttleState == 1); }
    void updateTurbo(float dt, bool spooling);
    // Towards the target under throttle, else towards the idle speed.
    void followEngineSpeed(float target, float idle, float dt);
    void revEngine(float rate, float idle, float limit, float dt);

    // For setCarParts: the chassis, two sprung wheels and the driver; the five joints that seat the driver.
    void readStandardParts(CarScene& scene);
    void readDriverJoints(CarScene& scene);
    void useSharedMotor(float rearWeight, float frontWeight);
    void addDetachablePart(CarScene& scene, const std::string& name, const std::string& jointName, float health,
                           const char* detachSound = kPartDetachSound);
    void addBendDetachablePart(CarScene& scene, const std::string& name, const std::string& jointName, float lowerAngle,
                               float upperAngle);
    void preloadPartSounds();

    // The motors of all driven wheels, and below them those of one.
    virtual void driveWheels(float targetSpeed);
    virtual void reverseWheels();
    virtual void holdWheels(float torque);
    void driveWheel(b2WheelJoint& spring, const b2Body& wheel, float share, float targetSpeed) const;
    void reverseWheel(b2WheelJoint& spring, const b2Body& wheel, float share) const;
    // What reaches a wheel of the full torque, with the turbo's pressure and in the air.
    float getTurboFactor() const { return turboPressure + 0.5f; }
    float getAirFactor() const { return airTime > 0 ? 0.25f : 1; }
    void applyAirTorque(float direction, float strength);
    void setPedals(bool gas, bool brakePedal);

    bool isBoostHeld() const;
    // In the last step.
    bool touches(const b2Body* own, std::uint32_t types) const;
    // Not inside a contact callback. Null is allowed.
    void destroyJoint(b2Joint* joint);
    // Frees the part for good: its contacts no longer count as the car's.
    void breakOff(b2Joint* joint, b2Body* partBody, const std::string& sound);
    void sendPartBehind(const std::string& name);
    void setTyreFriction(b2Body& wheel, float friction);

    RaceLayer* raceLayer = nullptr;
    engine::Weak<RaceHud> hud;
    b2World* world = nullptr;
    VehicleDefinition* definition = nullptr;
    std::string vehicleId;

    b2Body* chassis = nullptr;
    b2Body* rearWheel = nullptr;
    b2Body* frontWheel = nullptr;
    b2Body* driverBody = nullptr;
    b2Body* driverHead = nullptr;
    b2WheelJoint* rearSpring = nullptr;
    b2WheelJoint* frontSpring = nullptr;
    std::vector<b2Joint*> driverJoints;
    std::vector<b2Joint*> jointsToDestroy; // in the next step
    std::vector<DetachablePart> detachableParts;

    engine::Handle<engine::Node> carNode;
    engine::Node* chassisNode = nullptr;
    std::unique_ptr<CarEffects> effects;
    AudioEvent* engineEvent = nullptr;
    AudioEvent* impactEvent = nullptr;

    float engineSpeed = 0;
    int throttleState = 0; // 1 while the engine drives the wheels
    bool accelerating = false;
    bool braking = false;
    float maxSpeed = 0; // of the wheels, rad/s
    float maxTorque = 0;
    float brakeTorque = 20;
    float powerDistribution = 0.5f; // the front wheel's share
    float turboPressure = 0;
    float maxTurboPressure = 0;
    float turboRate = 0;
    float turboSpoolTime = 0;
    float flutterVolume = 0; // 0 for a turbo that does not flutter
    float downforce = 0;
    b2Vec2 airBrake{0, 0};
    float airControlTorque = 0;

    float airTime = 0;
    float groundTime = 0;
    bool revMode = true;
    bool paused = false;
    bool driverDead = false;

private:
    friend class CarEffects;

    enum class FlipDirection { None, Forward, Backward };
    struct BodyContacts {
        const b2Body* body;
        std::uint32_t types;
    };

    b2Vec2 findSpawnPoint() const;
    void processStuff(const CarScene& scene);
    void addPart(const CarScene& scene, std::size_t imageIndex, const CarLook& look);
    void addAnchorNodes(const CarScene& scene);
    void addCareerAttachments();
    void addHat();
    void setupUpgrades(const VehicleStatus* status);
    void createStartHolder();

    void updateEngineSpeed(float dt);
    void updateEngineSound();
    void checkFallThrough(const TerrainBlock* block);
    void burnFuel(float dt);
    void updateAirTime(float dt);
    void applyAirDrag(float dt);
    void updateFlipProgress();
    // Counts down the rear wheel's grace, so it is asked once a step.
    bool isWheelie();
    void updateLaunchGrip(float dt);
    void updateDetachableParts(float dt);
    // True when that made a sound.
    bool damageParts(const b2Body* hitBody, float impulse);
    void applyBrakes(float airGrace);
    void playFlutter() const;
    void detachDriver();
    std::uint32_t* findContactBits(const b2Body* own);

    engine::Weak<engine::Node> worldNode;
    engine::Node* driverBodyNode = nullptr;
    engine::Handle<CarShadow> shadow;
    std::unique_ptr<engine::WheelJointMotor> wheelMotor; // null when each wheel's own motor is driven
    Joint* startHolder = nullptr;

    std::vector<std::unique_ptr<CarPartInfo>> carParts;
    std::vector<CarPartInfo*> wheelParts;
    std::vector<b2Body*> gameplayBodies;
    std::vector<b2Body*> sceneBodies;
    std::map<std::string, b2Joint*> jointsByName;
    std::vector<BodyContacts> contactBits;
    std::vector<BendDetachablePart> bendDetachableParts;
    std::map<std::string, b2Body*> attachmentBodies;
    std::map<std::string, std::vector<engine::Handle<engine::Node>>> attachmentNodes;
    std::vector<std::unique_ptr<VehicleUpgrade>> upgrades;
    float performanceValue = 0;

    float fuel = kFullTank;
    float fuelConsumption = 0; // a second
    float totalAirTime = 0;
    float wheelieTime = 0;
    float totalWheelieTime = 0;
    int wheelieGrace = 0; // steps for which the rear wheel still counts as down
    FlipDirection flipDirection = FlipDirection::None;
    float flipStartAngle = 0; // degrees
    float partHitCooldown = 0;

    float launchProgress = 1;
    float launchGripExponent = 0;
    float baseWheelFriction = 1;

    bool ejected = false;
    bool headHit = false;
    bool outOfFuel = false;
    bool finished = false;
    bool refuelPending = false;
};
