#pragma once

#include "core/widgets/ScrollViewCarousel.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/garage/VehiclePreview.h"

#include <map>

class DriverCustomization;

// Dresses a vehicle and its driver. A choice reaches the career at once; cancelling puts back what was there.
class CustomizeScene : public MainMenu {
public:
    static CustomizeScene* create(VehicleDefinition* vehicle) { return engine::makeAndInit<CustomizeScene>(vehicle); }
    bool init(VehicleDefinition* definition);

    // Page 0 is the vehicle's, 1 the driver's.
    void selectMode(int page);
    Node* spawnVehicle();
    void checkNewCustomizations();
    void onBackPressed(bool restore);

    void update(float dt) override;

private:
    bool setUpPages();
    void setUpButtons();

    VehicleDefinition* vehicle = nullptr;
    std::unique_ptr<VehiclePreview> preview;
    std::unique_ptr<ScrollViewCarousel> carousel;
    Node* root = nullptr;
    std::vector<Node*> tabButtons;
    bool leaving = false;
    std::shared_ptr<const DriverCustomization> savedDriver;
    std::map<std::string, std::string> savedCar;
};
