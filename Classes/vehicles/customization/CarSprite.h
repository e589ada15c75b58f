#pragma once

#include "engine/Geometry.h"
#include "vehicles/customization/Customization.h"

namespace engine {
class Sprite;
}

enum class SpriteTransform { None, ShiftHue, ShiftHueMasked, ShiftHueMulti };
SpriteTransform getSpriteTransform(const std::string& text);
const std::string& enumToString(SpriteTransform value);

// Either a sprite variant, one picture that a vehicle's definition offers for a part, or a paint: a folder of pictures
// that replace the vehicle's own, or a shift of the hues of another paint's.
class CarSprite : public Customization {
public:
    // A sprite variant. The catalogue gives it its ids.
    explicit CarSprite(const nlohmann::json& json);
    // A paint.
    CarSprite(const std::string& vehicle, const std::string& paintId, Rarity rarity);

    engine::Node* getNode() const override;
    std::string getUnlockString() const override { return "Vehicle paint unlocked!"; }
    Unlock_Type getType() const override { return Unlock::CAR_SPRITE; }
    void equip() const override;

    // The sprite must be showing that file.
    void applyTransform(engine::Sprite* sprite, const std::string& file) const;
    // Where a paint's pictures are, ending in "/"; empty for a variant.
    const std::string& getPaintFolder() const { return paintFolder; }

    std::string texture; // a variant's picture, or a paint's icon
    std::string vehicleId;
    std::string assetPath; // of the paint whose pictures are shifted, below the vehicle's folder
    SpriteTransform transform = SpriteTransform::None;
    engine::Vec3 hueParameters; // degrees

private:
    void readTransform(const std::string& file);

    std::string paintFolder;
};
