#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class UpgradeStatus;
struct VehicleUpgradeDefinition;

// One slot of the garage's upgrade bar. In tune mode it lowers or raises the level that races use.
class VehicleUpgradeDelegate : public engine::Widget {
public:
    static VehicleUpgradeDelegate* create(VehicleUpgradeDefinition* upgrade)
    {
        return engine::makeAndInit<VehicleUpgradeDelegate>(upgrade);
    }
    bool init(VehicleUpgradeDefinition* upgrade);

    // Binds the slot to that upgrade.
    void refreshStatus(VehicleUpgradeDefinition* upgrade);
    void refreshButtons();
    void setFreeWithVideoAd(bool free);
    bool isFreeWithVideoAd() const { return freeWithVideoAd; }
    void setTuneMode(bool on);
    void toggleTuneMode() { setTuneMode(!tuneMode); }

    VehicleUpgradeDefinition* getDefinition() const { return definition; }
    // Null when the vehicle is not owned.
    UpgradeStatus* getStatus() const;
    // Of the next level to buy.
    int getPrice() const;
    bool isFullyBought() const;

    void onEnter() override;

    KREvent<VehicleUpgradeDelegate*> selected;
    // With -1 or +1.
    KREvent<VehicleUpgradeDelegate*, int> tuned;

private:
    int tunedLevel() const;
    int boughtLevel() const;
    void refreshPrice();

    VehicleUpgradeDefinition* definition = nullptr;
    Node* root = nullptr;
    bool tuneMode = false;
    bool freeWithVideoAd = false;
};
