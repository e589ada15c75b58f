/*
 * Keeps a tournament's card up to date from two sides: tick() fetches the status every second and
 * works out whether the countdown runs, while the manager's update event calls updateStatus()
 * directly. updateStatus() derives the lock state and what is visible from status and
 * timerRunning, so both must be current before it is called. While the countdown runs, the timer
 * text belongs to tick(); afterwards updateStatus() writes the closing text.
 */
#include "ui/competition/tournaments/TournamentDelegate.h"

#include "content/levels/UnlockablesManager.h"
#include "core/Utils.h"
#include "engine/io/Files.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/tournaments/TournamentInfoView.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr Color3 kNotJoinedTint{192, 192, 192};
constexpr float kTickSeconds = 1;

UnlockablesManager::LockState lockStateOf(const TournamentDefinition& tournament)
{
    using LockState = UnlockablesManager::LockState;
    const auto isOwned = [](const VehicleLimit& limit) {
        return PlayerInfo::instance->isOwnedVehicle(limit.vehicleId);
    };
    const LockState state = UnlockablesManager::getInstance()->getLockState(tournament.id);
    // Both conditions are needed, and any other state of the manager counts as locked. A
    // tournament with an empty vehicle list is locked too, since any_of finds nothing.
    return state == LockState::Unlocked && std::ranges::any_of(tournament.allowedVehicles, isOwned)
               ? LockState::Unlocked
               : LockState::Locked;
}

long secondsUntil(long timeStamp)
{
    return std::max(0L, timeStamp - Utils::getTimeStampNow());
}

} // namespace

bool TournamentDelegate::init(const TournamentDefinition* tournament)
{
    definition = tournament;
    // A layout that is named but not present falls back to the shared one.
    const bool hasOwnLayout = !definition->listItemCsb.empty() && files().exists(definition->listItemCsb);
    if (!initStudio(hasOwnLayout ? definition->listItemCsb : "tournament_list_item.csb")) {
        return false;
    }
    schedule("tick", {kTickSeconds}, [this](float dt) { tick(dt); });
    // Runs once at once, because initStudio() has set the card up as not running and the first
    // scheduled tick is a second away.
    tick(0);
    return true;
}

bool TournamentDelegate::initStudio(const std::string& file)
{
    root = addSizedLayout(this, file);
    if (!root) {
        return false;
    }
    setAnchorPoint({0, 0});
    setText(root, "title", definition->name);
    status = TournamentManager::getInstance()->getTournamentStatus(definition->id);
    listenWhileOnStage(this, TournamentManager::getInstance()->onStatusUpdated,
                       [this](const TournamentManager::Status& updated) {
                           // The event covers other tournaments as well; this compares with the
                           // status that the card holds at that moment.
                           if (updated == status) {
                               updateStatus();
                           }
                       });
    updateStatus();
    onBouncingClick(root, "infoButton", [this] {
        // Checked on each click, as tick() may replace the status or set it to null.
        if (status) {
            addToSceneOf(this, TournamentInfoView::create(status));
        }
    });
    return true;
}

bool TournamentDelegate::isJoined() const
{
    return status && status->has_sessionid();
}

void TournamentDelegate::updateStatus()
{
    lockState = lockStateOf(*definition);
    const bool locked = isLocked();
    const bool takesPart = !locked && isJoined();
    findNode(root, "background")->setColor(takesPart ? kWhite : kNotJoinedTint);
    setShown(root, "locked", locked);
    setShown(root, "cost", !locked && !isJoined());
    setShown(root, "status", takesPart && !timerRunning);
    if (timerRunning) {
        return;
    }
    if (takesPart) {
        setText(root, "status", "CHECK RESULTS");
        setText(root, "timer", "FINISHED");
    } else if (!isJoined()) {
        setText(root, "timer", "CLOSED");
    }
}

void TournamentDelegate::tick(float)
{
    status = TournamentManager::getInstance()->getTournamentStatus(definition->id);
    if (!status) {
        return;
    }
    const long untilEnd = secondsUntil(status->endtimestamp());
    // A joined player's countdown runs to the end, anyone else's only while joining is open. If
    // joining has closed and the end is 300 seconds off, it runs for the first and has stopped for
    // the second.
    const bool running = (isJoined() ? untilEnd : secondsUntil(status->joinendtimestamp())) > 0;
    // Stored before updateStatus(), which reads it; the old value limits that call to the moments
    // when the countdown starts or stops.
    const bool wasRunning = std::exchange(timerRunning, running);
    if (running != wasRunning) {
        updateStatus();
    }
    if (running) {
        setText(root, "timer", Utils::formatToMinSec(static_cast<float>(untilEnd)));
    } else if (wasRunning && !isJoined()) {
        TournamentManager::getInstance()->refreshAvailableTournaments();
    }
}
