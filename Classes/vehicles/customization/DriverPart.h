#pragma once

#include "vehicles/customization/Customization.h"

#include <initializer_list>

// The image of one part of a driver, such as "torso".
std::string getDriverImage(const std::string& driver, Rarity rarity, const std::string& part);

// What a driver's head, body and legs share: pictures from that driver's folder.
class DriverPart : public Customization {
public:
    const SpriteMap& getImages() const { return images; }
    // Dresses the sprites below the node, found by name.
    virtual void applyTo(engine::Node* node) const;
    engine::Node* getNode() const override;

protected:
    // A left part without an image takes the right one's.
    DriverPart(const std::string& driver, Rarity rarity, const char* previewLayout,
               std::initializer_list<const char*> parts);

private:
    const char* layout;
    SpriteMap images;
};
