#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// A place on a car that can take an attachment.
struct AttachmentSlot {
    AttachmentSlot() = default;
    explicit AttachmentSlot(const nlohmann::json& json);

    std::string id;
    std::string node; // the car's node that the slot belongs to
    engine::Vec2 offset;
};
