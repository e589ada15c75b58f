#pragma once

#include "content/RecordList.h"
#include "content/objects/AdditionalSprite.h"
#include "content/objects/ColliderShape.h"
#include "content/objects/ComponentDefinition.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

// How an object of the world looks, and how its body is made.
struct ObjectDefinition {
    explicit ObjectDefinition(const nlohmann::json& json);
    ObjectDefinition(ObjectDefinition&&) = default;
    virtual ~ObjectDefinition() = default;

    virtual void preloadTextures() const;
    void preloadTexture(const std::string& name) const;

    std::string sprite;
    RecordList<AdditionalSprite> additionalSprites;
    std::string fullSprite;          // the whole look in one image
    std::string spriteSheet;         // without extension
    std::string animationFile;       // without extension
    engine::Vec2 size;               // metres
    engine::Vec2 colliderSize{1, 1}; // a factor of the size
    float colliderScale = 1;
    engine::Vec2 colliderOffset;
    std::vector<std::unique_ptr<ComponentDefinition>> components;
    ColliderShape shape = ColliderShape::Circle;
    float density = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    float gravity = 0; // a factor of the level's
    float restitution = 0;
    bool verticalFlip = false;
    bool sensor = false;
};
