#pragma once

#include "core/widgets/CustomListView.h"

// Lays widgets out as a grid in a vertical list view, which then leaves sideways drags to the carousel behind it.
class GridPageDelegate : public engine::Widget {
public:
    static GridPageDelegate* create(CustomListView* list, engine::Size cell, int columnCount)
    {
        return engine::makeAndInit<GridPageDelegate>(list, cell, columnCount);
    }
    bool init(CustomListView* list, engine::Size cell, int columnCount);

    void additem(Node* item);
    void addFullRowItem(Node* item);
    // A row that counts as full, with the item, if any, in its middle.
    Widget* addRow(float height, Node* item);
    void removeAllItems();
    int getRowCount() const { return static_cast<int>(listView->getItems().size()); }
    void scrollToRow(int row);

private:
    CustomListView* listView = nullptr;
    std::vector<Widget*> rows;
    engine::Size cellSize;
    int columns = 1;
    int filled = 0;
};
