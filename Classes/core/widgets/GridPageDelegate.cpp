/*
 * Fills a list view with rows of equal cells, opening a new row when the last is full. All rows go
 * through addRow, which marks them as full; only additem then opens its row for more items.
 */
#include "core/widgets/GridPageDelegate.h"

using namespace engine;

bool GridPageDelegate::init(CustomListView* list, Size cell, int columnCount)
{
    if (!list)
        return false;
    listView = list;
    cellSize = cell;
    columns = columnCount;
    setContentSize(list->getContentSize());
    list->passHorizontalDrags = true;
    return true;
}

void GridPageDelegate::additem(Node* item)
{
    // The list sizes its inner container anew whenever it gains a row.
    if (rows.empty() || filled >= columns) {
        rows.push_back(addRow(cellSize.height, nullptr));
        // This must follow addRow, which has just set filled to columns.
        filled = 0;
    }
    item->setAnchorPoint({0.5f, 1});
    // The item hangs by its top centre: with cells 100 wide the second one lies at 1.5 * 100 =
    // 150.
    item->setPosition((filled++ + 0.5f) * cellSize.width, cellSize.height);
    rows.back()->addChild(item);
}

void GridPageDelegate::addFullRowItem(Node* item)
{
    rows.push_back(addRow(cellSize.height, item));
}

Widget* GridPageDelegate::addRow(float height, Node* item)
{
    Widget* row = Widget::create();
    row->setContentSize({columns * cellSize.width, height});
    if (item) {
        item->setPosition(row->getContentSize().center());
        row->addChild(item);
    }
    // The next additem then starts a row of its own and does not add to this one or to the one
    // before.
    filled = columns;
    listView->addItem(row);
    return row;
}

void GridPageDelegate::removeAllItems()
{
    // With no rows left, the next additem opens a new one whatever filled says, and no pointer to
    // a removed row is kept.
    rows.clear();
    listView->removeAllItems();
}

void GridPageDelegate::scrollToRow(int row)
{
    // Row 2 of 8 is at 25 percent. An empty list goes to 0, as there is nothing to divide by.
    listView->scrollToPercent(getRowCount() > 0 ? row * 100.0f / getRowCount() : 0, 0.4f, false);
}
