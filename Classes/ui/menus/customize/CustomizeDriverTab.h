#pragma once

#include "ui/menus/customize/CustomizeTab.h"

class DriverBody;
class DriverHat;
class DriverHead;
class DriverLegs;

// The driver's hats, heads, bodies and legs.
class CustomizeDriverTab : public CustomizeTab {
public:
    // The root holds the picture of the driver that the page dresses.
    static CustomizeDriverTab* create(Node* driverRoot) { return engine::makeAndInit<CustomizeDriverTab>(driverRoot); }
    bool init(Node* picture);

    void showHats();
    void showHeads();
    void showBodies();
    void showLegs();

    // These change only the picture.
    void setHead(const DriverHead& head);
    void setBody(const DriverBody& body);
    void setLegs(const DriverLegs& legs);
    void setHat(const DriverHat& hat);
    void removeHat();

private:
    // Lists the items, and puts the one that is worn on the picture.
    template <class Item>
    void addItems(const std::string& group, const std::map<std::string, Item>& items, const std::string& wornId,
                  void (CustomizeDriverTab::*dress)(const Item&));

    Node* driverRoot = nullptr;
    Node* hatNode = nullptr;
};
