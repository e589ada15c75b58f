/*
 * Translates the shared enumerations to and from the texts used in content. Each has one table of
 * names, which its parser and its printer both go through, so the two directions can't drift
 * apart. The tables pair texts with values by position alone: a value added, removed or moved in
 * the header needs the same change here.
 */
#include "content/GameEnums.h"

#include "content/EnumNames.h"

namespace {

// The table is built on the first call, so parsing works even while other static objects are still
// being set up. It then lives until the program ends, which keeps the references from enumToString
// usable.
const EnumNames<GameMode>& gameModeNames()
{
    static const EnumNames<GameMode> names{
        "GameMode",
        {"default", "qualify", "tournament", "division-race", "distance", "time-trial", "tutorial-race", "challenge"}};
    return names;
}

const EnumNames<GameState>& gameStateNames()
{
    // Follows the enumeration, not the course of a race: "running" stands before "starting".
    static const EnumNames<GameState> names{
        "GameState", {"intro", "running", "starting", "game-over", "result-screen", "restarting"}};
    return names;
}

const EnumNames<EventUnlockType>& eventUnlockTypeNames()
{
    // These texts are upper case and the search is exact, so "distance" is reported as unknown and
    // parsed as Rank.
    static const EnumNames<EventUnlockType> names{"EventUnlockType", {"RANK", "DISTANCE"}};
    return names;
}

const EnumNames<UpgradeType>& upgradeTypeNames()
{
    // An unknown text comes back as BodyFriction, the same as a real "body_friction"; only the
    // report tells them apart.
    static const EnumNames<UpgradeType> names{"UpgradeType",
                                              {"body_friction", "engine_params", "downforce", "spring_damping",
                                               "center_of_mass", "power_distribution", "air_brake", "rollcage",
                                               "fuel_tank", "air_control", "stability"}};
    return names;
}

const EnumNames<AttachmentType>& attachmentTypeNames()
{
    static const EnumNames<AttachmentType> names{"AttachmentType", {"particle", "sprite", "physicsObject"}};
    return names;
}

const EnumNames<CollectibleType>& collectibleTypeNames()
{
    static const EnumNames<CollectibleType> names{"CollectibleType",
                                                  {"coin", "fuel", "chest", "coinsack", "missiontoken"}};
    return names;
}

const EnumNames<LevelType>& levelTypeNames()
{
    static const EnumNames<LevelType> names{"LevelType", {"none", "distance", "fixedshort", "dailyrace"}};
    return names;
}

const EnumNames<LevelDifficulty>& levelDifficultyNames()
{
    // "normal" is at index 2 and so becomes LevelDifficulty::Normal; an unknown text becomes None.
    static const EnumNames<LevelDifficulty> names{"LevelDifficulty", {"none", "easy", "normal", "hard"}};
    return names;
}

} // namespace

GameMode getGameMode(const std::string& text)
{
    return gameModeNames().parse(text);
}

const std::string& enumToString(GameMode value)
{
    // A value with no text in the table makes at() throw std::out_of_range; this holds for each
    // enumToString here.
    return gameModeNames().print(value);
}

GameState getGameState(const std::string& text)
{
    return gameStateNames().parse(text);
}

const std::string& enumToString(GameState value)
{
    return gameStateNames().print(value);
}

EventUnlockType getEventUnlockType(const std::string& text)
{
    return eventUnlockTypeNames().parse(text);
}

const std::string& enumToString(EventUnlockType value)
{
    return eventUnlockTypeNames().print(value);
}

UpgradeType getUpgradeType(const std::string& text)
{
    return upgradeTypeNames().parse(text);
}

const std::string& enumToString(UpgradeType value)
{
    return upgradeTypeNames().print(value);
}

AttachmentType getAttachmentType(const std::string& text)
{
    return attachmentTypeNames().parse(text);
}

const std::string& enumToString(AttachmentType value)
{
    return attachmentTypeNames().print(value);
}

CollectibleType getCollectibleType(const std::string& text)
{
    return collectibleTypeNames().parse(text);
}

const std::string& enumToString(CollectibleType value)
{
    return collectibleTypeNames().print(value);
}

LevelType getLevelType(const std::string& text)
{
    return levelTypeNames().parse(text);
}

const std::string& enumToString(LevelType value)
{
    return levelTypeNames().print(value);
}

LevelDifficulty getLevelDifficulty(const std::string& text)
{
    return levelDifficultyNames().parse(text);
}

const std::string& enumToString(LevelDifficulty value)
{
    return levelDifficultyNames().print(value);
}
