#pragma once

#include "engine/ui/Widget.h"

namespace engine {

// Switches with every click, before the click callback runs. Its child named "mark" shows while it is selected.
class CheckBox : public Widget {
public:
    static CheckBox* create() { return make<CheckBox>(); }
    CheckBox() { setTouchEnabled(true); }

    void setSelected(bool value)
    {
        selected = value;
        if (Node* mark = getChildByName("mark"))
            mark->setVisible(selected);
    }
    bool isSelected() const { return selected; }

protected:
    void onClicked() override
    {
        setSelected(!selected);
        Widget::onClicked();
    }

private:
    bool selected = false;
};

} // namespace engine
