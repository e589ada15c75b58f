#pragma once

#include <string>

// Where the files lie that other content names by file name alone.
inline const std::string kLevelsFolder = "json/levels/";
inline const std::string kVehiclesFolder = "json/vehicles/";
