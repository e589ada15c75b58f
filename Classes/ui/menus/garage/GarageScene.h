#pragma once

#include "core/widgets/ScrollViewCarousel.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/garage/UpgradeRules.h"
#include "ui/menus/garage/VehiclePreview.h"

class RaceInfo;
class UpgradePopup;
class VehicleUpgradeDelegate;
struct TournamentDefinition;

struct GarageVehicle {
    int index = 0; // in the catalogue
    VehicleDefinition* definition = nullptr;
    std::unique_ptr<VehiclePreview> preview;
};

// Where the player chooses, buys and upgrades the vehicle for the career's current race, and starts that race. One
// instance is cached and pushed again and again, so whatever depends on the race is done on entering.
class GarageScene : public MainMenu {
public:
    static constexpr float kUnlimitedBudget = 99999;
    // Of the carousel of vehicles, in points, and the part of a width by which neighbours overlap.
    static constexpr float kItemWidth = 700;
    static constexpr float kItemOverlap = 0.4f;

    static GarageScene* create() { return engine::makeAndInit<GarageScene>(); }
    bool init();

    // GarageVehicles.cpp
    void populateVehicleList();
    void reloadVehicles();
    // After the catalogue has been read again: the previews are built anew on the next entry.
    void forgetVehicles();
    Node* spawnVehicle(int index);
    // An index out of range selects the last.
    void selectVehicle(int index, bool jump);
    void refreshPurchaseUI(VehicleDefinition* vehicle);
    void checkVehicleUnlocks();
    void unlockVehicle(const GarageVehicle& vehicle, std::function<void()> done);
    void checkNewCustomizations();
    void NextVehicle(int step);
    void SelectFirstAllowedVehicle(int index);

    // GarageUpgrades.cpp
    void populateUpgradeIcons();
    void refreshPvalueUI();
    void upgradeSelectedEvent(VehicleUpgradeDelegate* slot);
    void upgradeTunedEvent(VehicleUpgradeDelegate* slot, int delta);
    void refreshUpgradePopup();
    void unselect();
    void limitedUpgrades(const VehicleDefinition* vehicle);
    const UpgradePlan& getUpgradePlan() const { return upgradePlan; }

    void onBackPressed();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Restricts SelectFirstAllowedVehicle and limitedUpgrades.
    std::shared_ptr<TournamentDefinition> tournament;

private:
    static constexpr const char* kLayoutFile = "carmenu.csb";
    static constexpr int kNoTouch = -1;

    // A vehicle whose rank the player has reached, waiting in the queue of UI actions for its animation.
    struct RankUnlock {
        std::string vehicleId;
        bool started = false;
        bool finished = false;
    };

    void setUpCarousel();
    void setUpButtons();
    void setUpPreviewTaps();
    bool setUpUpgradePopup();
    void presentRace(const RaceInfo& race);
    void requestStart();
    bool startRace();
    void openCustomization();
    void goToShop();

    const GarageVehicle* shownVehicle() const;
    int positionOf(const std::string& vehicleId) const;
    void showUpgradeBar(bool shown);
    void applyCupRestriction(const VehicleDefinition& vehicle);
    void offerVehicle();
    void grantVehicle(VehicleDefinition* vehicle, int price);
    void queueRankUnlock(const std::string& vehicleId);
    void playRankUnlock(const std::shared_ptr<RankUnlock>& unlock);
    static void finishRankUnlock(RankUnlock& unlock);
    void finishRankUnlocks();
    void fadeRankLockSigns();

    void bindSlots();
    void offerFreeUpgrade();
    void onUpgradeInstalled(VehicleUpgradeDefinition* upgrade);

    Node* root = nullptr;
    Node* vehicleView = nullptr;
    VehicleDefinition* selectedVehicle = nullptr;
    std::vector<VehicleUpgradeDelegate*> slots;
    VehicleUpgradeDelegate* selectedUpgrade = nullptr;
    UpgradePopup* upgradePopup = nullptr;
    bool leaving = false;
    bool startRequested = false;
    float upgradeBudget = kUnlimitedBudget;
    UpgradePlan upgradePlan;
    bool unlockAnimating = false;
    std::vector<std::shared_ptr<RankUnlock>> rankUnlocks;
    std::unique_ptr<ScrollViewCarousel> carousel;
    std::vector<GarageVehicle> vehicles;
    bool upgradeBarShown = false;
    Node* customizeBadge = nullptr;
    int touchId = kNoTouch;
};
