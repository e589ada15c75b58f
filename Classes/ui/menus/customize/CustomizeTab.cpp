/*
 * Lays cells out in a grid and keeps one selected per group. Pages call initGrid first, then add
 * headers and items in the order they should appear. A group is only a name shared by cells, so
 * items added in separate passes can still exclude each other.
 */
#include "ui/menus/customize/CustomizeTab.h"

#include "core/screens/Screen.h"
#include "core/widgets/GridPageDelegate.h"
#include "ui/menus/customize/CustomizationDelegate.h"
#include "vehicles/customization/Customization.h"

using namespace engine;

namespace {

constexpr int kColumns = 5;
constexpr Size kCell{100, 100};

} // namespace

bool CustomizeTab::initGrid(const std::string& layoutFile)
{
    Node* root = addSizedLayout(this, layoutFile);
    if (root)
        grid = GridPageDelegate::create(findNode<CustomListView>(root, "grid"), kCell, kColumns);
    return grid != nullptr;
}

void CustomizeTab::insertHeader(const std::string& text)
{
    Widget* row = Widget::create();
    addSizedLayout(row, "CustomizeGridHeader.csb");
    setText(row, "header", text);
    grid->addRow(row->getContentSize().height, row);
}

void CustomizeTab::addItem(const std::string& group, const Customization* item, bool equipped,
                           std::function<void()> equip)
{
    // The null test comes first, since the cell for wearing nothing has no item to ask.
    CustomizationDelegate* cell = !item || item->isUnlocked() ? CustomizationDelegate::create(item) : nullptr;
    if (!cell)
        return;
    grid->additem(cell);
    groups[group].push_back(cell);
    // When several are added as equipped, the last one wins.
    if (equipped)
        selectAlone(group, cell);
    // The group's name is copied into the handler, which outlives this call.
    cell->clicked.addHandler([=, this](bool) {
        selectAlone(group, cell);
        equip();
    });
}

void CustomizeTab::selectAlone(const std::string& group, const CustomizationDelegate* cell)
{
    for (CustomizationDelegate* member : groups[group])
        member->setSelected(member == cell);
}
