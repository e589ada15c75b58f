#pragma once

#include "engine/ui/Widget.h"

#include <map>

class Customization;
class CustomizationDelegate;
class GridPageDelegate;

// A page of the customise scene: a grid of items under headers. Within a group, one item is selected at a time.
class CustomizeTab : public engine::Widget {
public:
    void insertHeader(const std::string& text);
    void setSelected(bool) {}

protected:
    bool initGrid(const std::string& layoutFile);
    // Leaves out an item that is still locked.
    void addItem(const std::string& group, const Customization* item, bool equipped, std::function<void()> equip);
    // The cell for wearing nothing, which goes first in its group and is selected until another is.
    void addNone(const std::string& group, std::function<void()> takeOff)
    {
        addItem(group, nullptr, true, std::move(takeOff));
    }

private:
    void selectAlone(const std::string& group, const CustomizationDelegate* cell);

    engine::Handle<GridPageDelegate> grid;
    std::map<std::string, std::vector<CustomizationDelegate*>> groups;
};
