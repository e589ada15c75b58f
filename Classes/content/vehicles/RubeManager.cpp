/*
 * Parses each listed vehicle's physics scene on the first getInstance call and keeps it for lookup
 * by name. The list owns the documents and the map only points to them. GameData must have its
 * vehicle list by that first call.
 */
#include "content/vehicles/RubeManager.h"

#include "content/ContentFolders.h"
#include "content/GameData.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "engine/io/Log.h"

RubeManager* RubeManager::getInstance()
{
    static RubeManager instance;
    return &instance;
}

RubeManager::RubeManager()
{
    for (const std::string& file : GameData::getInstance()->vehicles) {
        loadVehicleScene(file);
    }
}

RubeManager::~RubeManager() = default;

void RubeManager::loadVehicleScene(const std::string& vehicleFile)
{
    const VehicleDefinition vehicle(parseJsonFile(kVehiclesFolder + vehicleFile));
    // The first file with an id wins; a later one is skipped before its scene is read.
    if (getValue(vehicle.id)) {
        return;
    }
    nlohmann::json scene;
    if (std::string error; tryParseJson(Utils::getFileContents(kVehiclesFolder + vehicle.rubeFile), scene, error)) {
        addValue(vehicle.id, std::move(scene));
    } else {
        engine::log("Failed to parse rube-JSON: %s\n", error.c_str());
    }
}

const nlohmann::json* RubeManager::getValue(const std::string& name) const
{
    const auto found = documentsByName.find(name);
    return found == documentsByName.end() ? nullptr : found->second;
}

void RubeManager::addValue(const std::string& name, nlohmann::json document)
{
    // Adding a name again repoints the map but leaves the old document in the list, so earlier
    // pointers from getValue stay valid.
    documentsByName[name] = documents.emplace_back(std::make_unique<nlohmann::json>(std::move(document))).get();
}
