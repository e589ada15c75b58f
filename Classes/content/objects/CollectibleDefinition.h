#pragma once

#include "content/GameEnums.h"
#include "content/objects/AttachmentDefinition.h"
#include "content/objects/ObjectDefinition.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// A pickup that levels lay along the track.
struct CollectibleDefinition : ObjectDefinition {
    explicit CollectibleDefinition(const nlohmann::json& json);

    std::string id;
    std::string sound; // played when it is collected
    CollectibleType type = CollectibleType::Coin;
    int amount = 0;
    std::vector<AttachmentDefinition> attachments;
};
