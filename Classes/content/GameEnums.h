#pragma once

// The content catalogue: the files under json/, read once into plain records that the rest of the game looks up.
//
//   GameData, Economy  global tunables and prices, which the server may override; their records are in tuning/
//   values/            expressions, and sequences of values by level
//   vehicles/          VehicleManager, vehicles and their upgrades; RubeManager, their physics scenes
//   levels/            WorldManager and LevelManager, levels, their ground and its blocks
//   graphics/          what levels look like
//   objects/           CollectibleManager, pickups and attachments
//
// The managers are singletons for the main thread. Bad content never stops the game: it is reported through
// reportContentError and the field keeps its default.
//
// This header holds the enumerations that all of them share. Each has a parser and a printer (see EnumNames.h).

#include <string>

// Default is a cup race.
enum class GameMode { Default, Qualify, Tournament, DivisionRace, Distance, TimeTrial, TutorialRace, Challenge };
GameMode getGameMode(const std::string& text);
const std::string& enumToString(GameMode value);

// Starting is the countdown.
enum class GameState { Intro, Running, Starting, GameOver, ResultScreen, Restarting };
GameState getGameState(const std::string& text);
const std::string& enumToString(GameState value);

enum class EventUnlockType { Rank, Distance };
EventUnlockType getEventUnlockType(const std::string& text);
const std::string& enumToString(EventUnlockType value);

enum class UpgradeType {
    BodyFriction,
    EngineParams,
    Downforce,
    SpringDamping,
    CenterOfMass,
    PowerDistribution,
    AirBrake,
    Rollcage,
    FuelTank,
    AirControl,
    Stability
};
UpgradeType getUpgradeType(const std::string& text);
const std::string& enumToString(UpgradeType value);

enum class AttachmentType { Particle, Sprite, PhysicsObject };
AttachmentType getAttachmentType(const std::string& text);
const std::string& enumToString(AttachmentType value);

enum class CollectibleType { Coin, Fuel, Chest, CoinSack, MissionToken };
CollectibleType getCollectibleType(const std::string& text);
const std::string& enumToString(CollectibleType value);

enum class LevelType { None, Distance, FixedShort, DailyRace };
LevelType getLevelType(const std::string& text);
const std::string& enumToString(LevelType value);

enum class LevelDifficulty { None, Easy, Normal, Hard };
LevelDifficulty getLevelDifficulty(const std::string& text);
const std::string& enumToString(LevelDifficulty value);
