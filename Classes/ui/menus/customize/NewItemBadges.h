#pragma once

// The counts of items that the player has won but not yet looked at, as the badges show them.

#include <string>

class Customization;

namespace NewItemBadges {

// For the garage's customise button: the driver's items and this vehicle's.
void refreshTotal(const std::string& vehicleId);
// For the two tabs of the customise scene.
void refreshTabs(const std::string& vehicleId);
bool isNew(const Customization& item);
void markSeen(const Customization& item);

} // namespace NewItemBadges
