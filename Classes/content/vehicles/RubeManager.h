#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Parsed physics scenes by name: every vehicle's under its id, and whatever else is added.
class RubeManager {
public:
    static RubeManager* getInstance();
    ~RubeManager();

    // Null for an unknown name. A document stays valid until exit, even after it has been replaced.
    const nlohmann::json* getValue(const std::string& name) const;
    void addValue(const std::string& name, nlohmann::json document);

private:
    RubeManager();

    void loadVehicleScene(const std::string& vehicleFile);

    std::vector<std::unique_ptr<nlohmann::json>> documents;
    std::map<std::string, const nlohmann::json*> documentsByName;
};
