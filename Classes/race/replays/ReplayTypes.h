#pragma once

#include "progress/ServerCallbacks.h"

using ReplayList = std::vector<std::shared_ptr<Replay>>;
using CupList = std::vector<std::shared_ptr<Cup>>;
