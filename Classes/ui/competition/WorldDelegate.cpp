/*
 * Shows a world as a row built around its distance level, whose record decides both the text and
 * the race lock. Ownership and record are read anew on each entry, so a change made elsewhere
 * shows when the player comes back. A tap on the row opens the garage, at most once for each
 * entry.
 */
#include "ui/competition/WorldDelegate.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldDefinition.h"
#include "core/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/RaceInfo.h"
#include "race/ReplayManager.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

constexpr Color3 kNotOwnedTint{97, 97, 97};
constexpr int kPulses = 3;

} // namespace

bool WorldDelegate::init(const WorldDefinition* definition)
{
    world = definition;
    // The level is tested before anything is built, because the other methods use it without a
    // null check.
    return getLevelDefinition() && initStudio("adventure_list_item.csb");
}

bool WorldDelegate::initStudio(const std::string& file)
{
    root = addSizedLayout(this, file);
    if (!root)
        return false;
    onClick(root, "leaderboardButton", [this] { TrackLeaderboard::open(this, getLevelDefinition()); });
    setPicture(root, "levelIcon", world->icon);
    letTouchesThrough(onClick(root, "enduranceButton", [this] {
        // Ends the pulse even when the world isn't owned and nothing starts.
        setSelected(false);
        if (PlayerInfo::instance->isOwnedWorld(world->id))
            startLevel();
    }));
    return true;
}

void WorldDelegate::onEnter()
{
    Widget::onEnter();
    // Coming back from the garage or a race must let the row start again.
    started = false;
    refresh();
}

void WorldDelegate::refresh()
{
    const bool owned = PlayerInfo::instance->isOwnedWorld(world->id);
    setShown(root, "stats", owned);
    // The cast drops the fraction, so 1234.9 shows as 1234 m.
    setText(root, "recordDistance", Utils::makeShortString("%dm", static_cast<int>(getRecordDistance())));
    findNode(root, "bg")->setColor(owned ? kWhite : kNotOwnedTint);
    setText(root, "levelTitle", getLevelDefinition()->getLocalizedTitle());
}

void WorldDelegate::setSelected(bool selected)
{
    // A pulse can be cut off at any size between 0.95 and 1, so the scale is reset before a new
    // one starts. Three pulses of 0.8 seconds last 2.4 seconds.
    stopAllActions();
    setScale(1);
    if (selected)
        runAction(act::repeat(act::sequence(act::scaleTo(0.3f, 0.95f), act::scaleTo(0.5f, 1)), kPulses));
}

LevelDefinition* WorldDelegate::getLevelDefinition() const
{
    return world->getDistanceLevel();
}

// Zero when the player has no run on the level yet.
float WorldDelegate::getRecordDistance() const
{
    const auto best = ReplayManager::getInstance()->getPersonalBest(getLevelDefinition()->getId());
    return best ? best->distance() : 0;
}

// With an unlock distance of 500, a record of 499 is locked and 500 is open. A distance of 0 means
// that there is no lock.
bool WorldDelegate::isRaceLocked() const
{
    return world->raceUnlockDistance > 0 && getRecordDistance() < world->raceUnlockDistance;
}

void WorldDelegate::refreshRaceButton(bool touchable)
{
    // A layout may lack this button, and then nothing happens.
    if (auto* button = Utils::findChildByName<Widget>(root, "quickraceButton")) {
        button->setTouchEnabled(touchable);
        letTouchesThrough(button);
    }
}

void WorldDelegate::startLevel()
{
    // exchange sets the flag and returns its old value in one step, so a second tap before the
    // next entry does nothing.
    if (!std::exchange(started, true))
        openGarageFor(RaceInfo::createSinglePlayerDistanceRace(world, getLevelDefinition()));
}
