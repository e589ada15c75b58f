#pragma once

#include "engine/protobuf/MessageTypes.h"

#include <memory>
#include <vector>

class Cup;
class Replay;

using ReplayList = std::vector<std::shared_ptr<Replay>>;
using CupList = std::vector<std::shared_ptr<Cup>>;
