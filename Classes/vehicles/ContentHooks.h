#pragma once

// What the content asks of the vehicles, which the application fills in at launch: the sprite variants that vehicle
// definitions offer (VehicleDefinition::readSpriteVariant).
void lendVehiclesToContent();
