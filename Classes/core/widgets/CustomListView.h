#pragma once

#include "engine/ui/ListView.h"

// Every list view of a layout. Inside a carousel it can leave sideways drags to that.
class CustomListView : public engine::ListView {
public:
    static CustomListView* create() { return engine::make<CustomListView>(); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;

    bool passHorizontalDrags = false;

private:
    enum class DragState { None, Undecided, Scrolling, HandedOn };

    void decide(const engine::Touch& touch);

    DragState dragState = DragState::None;
};
