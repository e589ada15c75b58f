#pragma once

#include "server/ServerState.h"

namespace server {

// The calendar, and "gamedata.json" and "economy.json" when they lie in the data folder.
Service getGameParameters;
Service getFlag;
Service incrementCounter;
// A career with a higher cloudSaveVersion is not overwritten but sent back.
Service storeCareer;
Service getCareer;

} // namespace server
