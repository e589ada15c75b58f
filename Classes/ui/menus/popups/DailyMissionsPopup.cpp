/*
 * Fills the shared mission list with the day's missions and lets the player swap them while
 * repicks remain. Each repick goes to MissionManager and is followed by a full rebuild of the
 * list, so the rows and the count come from the manager and not from state kept here.
 */
#include "ui/menus/popups/DailyMissionsPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "online/GameServer.h"
#include "progress/missions/Mission.h"
#include "progress/missions/MissionManager.h"

using namespace engine;

namespace {

const Vec2 kRepickPosition{375, 35};
constexpr float kRepickScale = 0.5f;

} // namespace

bool DailyMissionsPopup::init()
{
    if (!initMissionList())
        return false;
    // Reacts to whichever touch phase comes first, so the popup goes at the first contact rather
    // than on a completed click.
    findNode<Widget>(layout, "closer")->setOnTouch([this](Widget::TouchPhase, const Touch&) {
        layout->removeFromParent();
    });
    setText(layout, "headerText", "DAILY QUESTS");
    setText(layout, "offline", GameServer::instance->connected ? "" : "OFFLINE");
    refreshMissionList();
    return true;
}

void DailyMissionsPopup::refreshMissionList()
{
    MissionManager* missions = MissionManager::getInstance();
    const int repicks = missions->getRepickCount();
    setText(layout, "repicks", "REPICKS: " + std::to_string(repicks))->setVisible(true);
    list->removeAllItems();
    for (const std::shared_ptr<Mission>& mission : missions->getActiveDailyMissions()) {
        Node* row = addRow(mission->getStatusUI());
        if (repicks > 0)
            row->addChild(createRepickButton(mission));
    }
}

Widget* DailyMissionsPopup::createRepickButton(const std::shared_ptr<Mission>& mission)
{
    Button* button = Button::create();
    button->setName("repick");
    button->setImages("ui/panelkit/buttons/icon-back.png");
    button->setPosition(kRepickPosition);
    button->setScale(kRepickScale);
    // Holds the id and not the shared pointer, so a button doesn't keep its mission alive.
    button->setOnClick([this, id = mission->getId()] {
        MissionManager::getInstance()->repickDailyMission(id);
        refreshMissionList();
    });
    return button;
}
