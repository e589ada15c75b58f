#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"

class Customization;

// One item in a grid of the customise scene.
class CustomizationDelegate : public engine::Widget {
public:
    // A null item makes the cell for wearing nothing.
    static CustomizationDelegate* create(const Customization* item)
    {
        return engine::makeAndInit<CustomizationDelegate>(item);
    }
    bool init(const Customization* item);

    void setSelected(bool value);
    void refresh() {}

    // With whether the cell was selected already.
    KREvent<bool> clicked;

private:
    void showPicture();
    void onTap();

    const Customization* customization = nullptr;
    Node* root = nullptr;
    bool isSelected = false;
};
