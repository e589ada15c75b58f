/*
 * Loads the graphics that levels share and picks music from them. The constructor and the reload
 * both go through parseJson, which overwrites the members in place. The music lookup goes from
 * game mode to game state to a random track.
 */
#include "content/graphics/LevelGfxDefinition.h"

#include "content/ContentFolders.h"
#include "content/RecordListJson.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

LevelGfxDefinition::LevelGfxDefinition(const nlohmann::json& json)
{
    parseJson(json);
}

void LevelGfxDefinition::parseJson(const nlohmann::json& json)
{
    const JsonParser parser("LevelGraphics", json);
    parser.get("finishLine", finishLine);
    parser.get("themes", themes);
    parser.get("backgroundLayers", backgroundLayers);
    parser.get("foregroundLayers", foregroundLayers, kOptional);
    parser.get("propGroups", propGroups, kOptional);
    parser.get("fences", fences, kOptional);
    parser.get("liquids", liquids, kOptional);
    parser.get("walls", walls, kOptional);
    parser.get("islands", islands, kOptional);
    parser.get("jointMaterials", jointMaterials, kOptional);
    parser.get("music", music, kOptional);
}

void LevelGfxDefinition::reloadGfxDefinition()
{
    // The constructor does not set fileName, so the owner must do so before a reload. Parsing
    // leaves it alone, which lets a reload be repeated.
    parseJson(parseJsonFile(kLevelsFolder + fileName));
}

bool LevelGfxDefinition::getMusic(std::string& out, GameMode mode, GameState state, int position) const
{
    auto entry = music.find(enumToString(mode));
    // The default mode steps in only when the mode has no entry at all, not when its entry lacks
    // the state.
    if (entry == music.end()) {
        entry = music.find(enumToString(GameMode::Default));
    }
    if (entry == music.end()) {
        return false;
    }
    // First place looks for the "-victory" list alone; without one there is no track, as the plain
    // list is not tried.
    const bool isVictory = mode != GameMode::Distance && position == 1;
    const auto list = entry->second.tracks.find(enumToString(state) + (isVictory ? "-victory" : ""));
    if (list == entry->second.tracks.end() || list->second.empty()) {
        return false;
    }
    static Utils::Random random;
    // Both bounds can be drawn, hence the -1: three tracks give an index from 0 to 2.
    out = list->second[random(0, static_cast<int>(list->second.size()) - 1)];
    return true;
}
