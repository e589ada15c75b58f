#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

// An XML property list (.plist) among the assets, as a JSON value. Null when it is missing or damaged.
nlohmann::json readPropertyList(const std::string& name);

} // namespace engine
