/*
 * Declares a popup node that is created once and refilled by setUpgrade for each upgrade it shows.
 * The caller fills it, calls showAnimated and learns of a purchase through the installed event.
 */
#pragma once

#include "core/KREvent.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

#include <array>

class UpgradeStatus;
struct UpgradeEffectDefinition;
struct VehicleUpgradeDefinition;

// Shows what the next level of an upgrade brings, and sells it for coins or for a video. The garage keeps one, hidden
// until it is needed.
class UpgradePopup : public engine::Node {
public:
    static UpgradePopup* create(std::function<void()> goToShop)
    {
        return engine::makeAndInit<UpgradePopup>(std::move(goToShop));
    }
    bool init(std::function<void()> shopCallback);

    // The status must not be null. It is read during the call and not kept, whereas the button
    // handlers do keep the upgrade pointer.
    void setUpgrade(VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status, bool freeWithVideo);
    void setUpgradeStats(const VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status);
    void setCost(const VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status);
    void setFreeWithVideoAd(bool free);
    void showAnimated();

    void purchaseButtonHandler(VehicleUpgradeDefinition* upgrade);
    void upgradeInstalled(VehicleUpgradeDefinition* upgrade);
    static void logUpgrade(const VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status, const char* reason,
                           int cost);

    // Fires after the new level is stored, for coins and for videos alike.
    KREvent<VehicleUpgradeDefinition*> installed;

private:
    struct UpgradeStatDescription {
        engine::Label* titleText = nullptr;
        engine::Label* valueText = nullptr;
        engine::Label* increaseText = nullptr;
        // Null while the line is unused; otherwise it is not owned.
        const UpgradeEffectDefinition* effect = nullptr;
        int statIndex = 0;

        void clear();
        void show(const UpgradeEffectDefinition& source, int stat, int level, bool withIncrease);
        void countUpTo(int level) const;
    };

    void hide();
    void playVideoFor(VehicleUpgradeDefinition* upgrade);
    void offerMissingCoins(int price);
    void install(VehicleUpgradeDefinition* upgrade, const char* reason, int cost);

    Node* root = nullptr;
    // Belongs to the paid or the free layout, depending on freeWithVideoAd.
    engine::Widget* buyButton = nullptr;
    engine::Widget* videoButton = nullptr;
    // The size must match the label names that init looks up.
    std::array<UpgradeStatDescription, 2> stats;
    bool freeWithVideoAd = false;
    std::function<void()> goToShop;
};
