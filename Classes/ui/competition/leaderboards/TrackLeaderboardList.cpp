/*
 * Scrolls the board and reuses a small pool of rows for it. onDrag() only records a speed and a
 * pending distance; update() turns them into movement of viewRoot, lets springBack() pull it
 * inside the bounds, and calls recycleRows() when something has changed. recycleRows() moves rows
 * between freeRows and activeRows and has refreshRow() ask the leaderboard manager for the entry
 * of each row it places. Filled rows widen minRowY and maxRowY, from which springBack() gets its
 * limits. createRowPool() must run before the first update(), as it sets viewRoot.
 */
#include "ui/competition/leaderboards/TrackLeaderboard.h"

#include "content/levels/LevelDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "core/utils/Saturate.h"
#include "engine/io/Clock.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/LeaderboardManager.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/leaderboards/LeaderboardRow.h"

#include <algorithm>

using namespace engine;

namespace {

// Must be at least 11, the number of rows around the middle, since recycleRows() takes from
// freeRows without checking for an empty list.
constexpr int kPoolSize = 20;
constexpr float kRowX = -350;
// Rows are placed this far either side of the one in the middle. The outermost two are filled anew on every pass.
constexpr int kRowsEitherSide = 5;
// The first and the last row come to rest here.
constexpr float kTopRestY = 360;
constexpr float kBottomRestY = 40;
constexpr float kFlickGain = 10;
constexpr float kVelocityKeptPerFrame = 0.9f;
constexpr float kStillVelocity = 1;
constexpr float kDragFollowPerSecond = 60;
constexpr float kSpringPerSecond = 10;
constexpr float kSpringVelocityShare = 0.01f;
constexpr float kSettledPoints = 0.01f;

} // namespace

LeaderboardRow* TrackLeaderboard::createEmptyRow()
{
    return LeaderboardRow::create();
}

void TrackLeaderboard::createRowPool()
{
    viewRoot = findNode(root, "viewRoot");
    for (int i = 0; i < kPoolSize; ++i) {
        LeaderboardRow* row = createEmptyRow();
        row->setVisible(false);
        row->setPositionX(kRowX);
        viewRoot->addChild(row);
        freeRows.push_back(row);
    }
}

void TrackLeaderboard::refreshRow(LeaderboardRow* row)
{
    using RowStatus = LeaderboardManager::RowStatus;
    // Indexes count from the first page's first entry and can be negative: with firstRank 41,
    // index -3 is rank 38. Adding as doubles keeps a huge index from overflowing an int.
    const int rank = saturateToInt(static_cast<double>(firstRank) + row->getIndex());
    LeaderboardItemData item;
    refreshingRow = true;
    const RowStatus status =
        rank < 1 ? RowStatus::Unavailable
                 : LeaderboardManager::getInstance()->getLeaderboardRow(boardKey, filter, row->getIndex(), item);
    refreshingRow = false;

    if (status == RowStatus::Unavailable) {
        row->setVisible(false);
    } else if (status == RowStatus::Loading) {
        // The row stays visible with placeholders, but the scroll bounds don't widen until a real
        // entry is shown.
        updateLeaderboardRow(row, rank, "...", "...", kDefaultFlag, "...", 0, 0);
    } else {
        showEntry(row, rank, item);
    }
}

void TrackLeaderboard::showEntry(LeaderboardRow* row, int rank, const LeaderboardItemData& item)
{
    const VehicleDefinition* vehicle = level ? VehicleManager::getInstance()->getDefinition(item.vehicleid()) : nullptr;
    const auto points = static_cast<float>(item.points());
    // updateLeaderboardRow() picks the format by the same distinction, so the two have to change
    // together.
    const float value = !level ? points : level->levelType == LevelType::Distance ? item.distance() : item.time();
    updateLeaderboardRow(row, rank, item.playerid(), item.playername(), item.flag(),
                         vehicle ? vehicle->getLocalizedName() : "", points / kPointsPerRank, value);
    row->setVisible(true);
    maxRowY = std::max(maxRowY, row->getPositionY());
    minRowY = std::min(minRowY, row->getPositionY());
}

void TrackLeaderboard::updateLeaderboardRow(LeaderboardRow* row, int rank, const std::string& playerId,
                                            const std::string& playerName, const std::string& flag,
                                            const std::string& vehicle, float leagueRank, float value) const
{
    const bool isTime = level && level->levelType != LevelType::Distance;
    row->fill({
        .rank = rank,
        .isPlayer = playerId == PlayerInfo::instance->getPlayerId(),
        .name = playerName,
        .flag = flag,
        .vehicle = vehicle,
        .result = isTime ? Utils::formatTime(value, true, false) : Utils::formatNumber(saturateToInt(value)),
        .leagueRank = leagueRank,
    });
}

void TrackLeaderboard::onDrag(TouchPhase phase, const Touch& touch)
{
    touching = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    if (phase == TouchPhase::Began) {
        velocity = 0;
        pendingScroll = 0;
        lastDelta = 0;
        touchTime = clock::monotonic();
    } else if (phase == TouchPhase::Moved) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock::monotonic() - touchTime);
        lastDelta = touch.location.y - lastTouch.y;
        // The speed is the last step over the time since the touch began, times the gain: 12
        // points at 200 ms give 12 / 0.2 * 10 = 600. At zero milliseconds the old speed stays,
        // which avoids a division by zero.
        if (elapsed.count() > 0) {
            velocity = lastDelta / std::chrono::duration<float>(elapsed).count() * kFlickGain;
        }
        pendingScroll += lastDelta;
        moved = true;
    }
    lastTouch = touch.location;
}

void TrackLeaderboard::update(float dt)
{
    velocity *= kVelocityKeptPerFrame;
    // At 60 frames a second or fewer the whole pending distance is applied at once; at 120 it is
    // half, and the rest waits for later frames.
    const float dragStep = pendingScroll * std::min(dt * kDragFollowPerSecond, 1.0f);
    pendingScroll -= dragStep;
    viewRoot->setPositionY(viewRoot->getPositionY() + dt * velocity + dragStep);

    const bool sprang = !touching && positioned && springBack(dt);
    // The exchange stands first so that the request is cleared even when another condition would
    // be enough.
    if (std::exchange(needsRefresh, false) || moved || std::abs(velocity) > kStillVelocity || sprang) {
        moved = false;
        recycleRows();
    } else {
        velocity = 0;
    }
}

bool TrackLeaderboard::springBack(float dt)
{
    // The bounds start out crossed, so this holds until the first entry has been shown.
    if (maxRowY < minRowY) {
        return false;
    }
    // A board shorter than the view rests at the top.
    const float lowest = kTopRestY - maxRowY;
    const float y = viewRoot->getPositionY();
    // With maxRowY 0 and minRowY -1000 the root may rest anywhere from 360 to 1040. The inner max
    // keeps the upper limit from falling below the lower one, which std::clamp requires.
    const float target = std::clamp(y, lowest, std::max(lowest, kBottomRestY - minRowY));
    if (std::abs(target - y) < kSettledPoints) {
        return false;
    }
    viewRoot->setPositionY(y + velocity * kSpringVelocityShare * dt +
                           (target - y) * std::min(kSpringPerSecond * dt, 1.0f));
    return true;
}

void TrackLeaderboard::recycleRows()
{
    // If rows were 100 high, a root at 700 would give (700 - 200) / 100 = 5, and indexes 0 to 10
    // would get rows.
    const int middle = saturateToInt(viewRoot->getPositionY() - kViewMiddleY) / LeaderboardRow::kHeight;
    std::erase_if(activeRows, [&](LeaderboardRow* row) {
        const bool leaves = std::abs(row->getIndex() - middle) >= kRowsEitherSide;
        if (leaves) {
            row->setVisible(false);
            freeRows.push_back(row);
        }
        return leaves;
    });
    for (int index = middle - kRowsEitherSide; index <= middle + kRowsEitherSide; ++index) {
        if (std::ranges::find(activeRows, index, &LeaderboardRow::getIndex) != activeRows.end()) {
            continue;
        }
        LeaderboardRow* row = activeRows.emplace_back(freeRows.back());
        freeRows.pop_back();
        row->setIndex(index);
        // Index and visibility are set before the refresh, which reads the index and may hide the
        // row again.
        row->setVisible(true);
        refreshRow(row);
    }
}
