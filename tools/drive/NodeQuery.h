#pragma once

#include "engine/scene/Node.h"

#include <nlohmann/json_fwd.hpp>

// Empty during a transition.
std::string settledSceneName();

// A path is names joined by '/', each a descendant of the one before; "name[2]" is the third match. Hidden nodes do not
// match, and of several matches without an index the one in the front-most popup or layer is taken.
engine::Node* findVisibleNode(const std::string& path);
// Throws std::runtime_error.
engine::Node& requireVisibleNode(const std::string& path);

// In design points from the lower left.
engine::Rect screenRect(const engine::Node& node);
// A label's or a field's, else that of the first visible label inside it.
std::string shownText(const engine::Node& node);

// The "path", "text" and "rect" of every visible node that has a name or a text.
nlohmann::json describeVisibleNodes();
