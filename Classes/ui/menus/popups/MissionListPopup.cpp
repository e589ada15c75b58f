/*
 * Loads the layout that the mission popups share and wraps each mission's status in a row of fixed
 * height; initMissionList must succeed first, as addRow uses the list it finds.
 */
#include "ui/menus/popups/MissionListPopup.h"

#include "engine/ui/ListView.h"

using namespace engine;

namespace {

constexpr float kRowHeight = 70;

} // namespace

bool MissionListPopup::initMissionList()
{
    if (!initPopup("ItemLockedPopup.csb", Dismissal::None))
        return false;
    list = findNode<ListView>(layout, "requirementList");
    return true;
}

Node* MissionListPopup::addRow(Node* status)
{
    Widget* row = Widget::create();
    row->setContentSize({list->getContentSize().width, kRowHeight});
    row->addChild(status);
    list->addItem(row);
    return row;
}
