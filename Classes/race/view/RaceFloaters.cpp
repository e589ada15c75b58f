/*
 * Keeps one tag for each ghost and, unless a replay is being watched, one for the player.
 * updateFloaters rebuilds the list when its size no longer fits the race, then hands over to
 * updateFloatersNear, which sorts the ghosts by distance, gives their tags slots at the screen's
 * edges and sets their opacity. The code pairs tags and ghosts by index alone, so ghost tags must
 * be added in the order of layer.getGhosts(), with the player's tag last.
 */
#include "race/view/RaceFloaters.h"

#include "content/vehicles/VehicleDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/RaceWidgets.h"
#include "vehicles/GhostCar.h"
#include "vehicles/PlayerCar.h"
#include "world/objects/Floater.h"

using namespace engine;

namespace {

constexpr int kMostStackedTags = 6;
constexpr Vec2 kGhostTagOffset{0, 2};
constexpr float kDimDistance = 20; // metres
constexpr float kHiddenWithin = 1; // metres
constexpr float kOpaqueBeyond = 4; // metres
constexpr float kFadeRate = 5;     // per second

// The index survives the sorting, so it still finds the ghost and its tag in their own lists.
struct FloaterSortHelper {
    std::size_t ghostIndex;
    float dx; // metres ahead of the car
};

bool DistanceSort(const FloaterSortHelper& a, const FloaterSortHelper& b)
{
    return std::abs(a.dx) < std::abs(b.dx);
}

// The tags to one side of the car, nearest first.
struct Side {
    // Places left. It falls as stacked rises, so slots run from 0 for the nearest tag.
    int room;
    int stacked = 0;

    // Must be called nearest first. With room for 2 and distances of 5, 10 and 30 m, the first tag
    // gets dim(0.25) and slot 0, the second dim(0.5) and slot 1, and the third dim(0) and no new
    // slot. A distance of exactly 0 uses up no room.
    void place(Floater& floater, float distance)
    {
        if (room <= 0 || distance == 0) {
            floater.dim(0);
            return;
        }
        --room;
        floater.dim(std::min(distance / kDimDistance, 1.0f));
        // Near or far, each takes a slot of its own: two tags in one slot would print over each other at the edge.
        floater.setEdgeStackIndex(stacked++);
    }
};

std::string iconFor(const Replay& replay, const std::shared_ptr<TournamentStatus>& tournament)
{
    if (tournament) {
        if (const Team* team = TournamentManager::getInstance()->getPlayerTeam(replay.playerid(), tournament))
            return team->icon();
    }
    return flagFrame(replay.has_flag() ? replay.flag() : "fi");
}

} // namespace

void RaceFloaters::updateFloaters(float dt)
{
    // Only the counts are compared: 3 ghosts need 4 tags in a race and 3 in a watched replay. If
    // ghosts are exchanged one for one, the old tags stay until resetFloaters is called.
    if (floaters.size() != layer.getGhosts().size() + (layer.isWatchingReplay() ? 0 : 1)) {
        resetFloaters();
        for (const auto& ghost : layer.getGhosts())
            addGhostFloater(*ghost);
        if (!layer.isWatchingReplay())
            addPlayerFloater();
    }
    updateFloatersNear(kMostStackedTags, kMostStackedTags, 0, dt);
}

void RaceFloaters::resetFloaters()
{
    for (Floater* floater : floaters)
        floater->removeFromParent();
    floaters.clear();
}

void RaceFloaters::add(Floater* floater)
{
    // The HUD is hidden while a replay is watched.
    Node* parent = layer.isWatchingReplay() ? static_cast<Node*>(&layer) : layer.getGameUiLayer();
    parent->addChild(floater, Floater::kZOrder);
    floater->update(0);
    floaters.emplace_back(floater);
}

void RaceFloaters::addGhostFloater(GhostCar& ghost)
{
    const Replay& replay = *ghost.getReplayData();
    add(Floater::create(ghost.getNode(), &layer, kWhite, iconFor(replay, layer.getTournamentStatus()),
                        replay.playername(), kGhostTagOffset));
    // add() has just put this tag at the back. It starts invisible and refreshLook fades it in.
    floaters.back()->setOpacity(0);
}

void RaceFloaters::addPlayerFloater()
{
    PlayerInfo& player = *PlayerInfo::instance;
    add(Floater::create(layer.getPlayerCar()->getChassisNode(), &layer, kPlayerColor, flagFrame(player.getPlayerFlag()),
                        nameOrYou(player.getPlayerName()), layer.getVehicleDefinition()->nameFloaterOffset));
}

void RaceFloaters::updateFloatersNear(int maxAhead, int maxBehind, float interval, float dt)
{
    // With an interval of 0.5 and a dt of 0.25, one call does the work, the next two only count
    // down, and the fourth works again. An interval of 0 never skips a call.
    if (timer > 0) {
        timer -= dt;
        return;
    }
    timer = interval;

    const auto& ghosts = layer.getGhosts();
    std::vector<FloaterSortHelper> nearestFirst;
    // The two lists can differ in length when this is called without updateFloaters, so the
    // shorter one sets the limit.
    for (std::size_t i = 0; i < std::min(ghosts.size(), floaters.size()); ++i)
        nearestFirst.push_back({i, ghosts[i]->getNode()->getPositionX() - layer.getPlayerCarX()});
    // Stable, so that ghosts at equal distances keep their order and their tags don't swap slots
    // from frame to frame.
    std::ranges::stable_sort(nearestFirst, DistanceSort);

    Side ahead{maxAhead};
    Side behind{maxBehind};
    // The player's tag, then those of the nearer ghosts, cover the tags of farther ghosts, which fade away.
    std::vector<Rect> shownTags;
    // A tag beyond the number of ghosts is the player's.
    if (floaters.size() > ghosts.size())
        shownTags.push_back(floaters.back()->getTagBounds());
    for (const auto& [index, dx] : nearestFirst) {
        (dx > 0 ? ahead : behind).place(*floaters[index], std::abs(dx));
        refreshLook(*floaters[index], *ghosts[index], dx, dt, shownTags);
    }
}

// Relies on being called from the nearest ghost to the farthest, since shownTags grows with each
// call and a tag gives way only to those already in it.
void RaceFloaters::refreshLook(Floater& floater, GhostCar& ghost, float metresAhead, float dt,
                               std::vector<Rect>& shownTags) const
{
    const Replay& replay = *ghost.getReplayData();
    // The replay has run out without reaching the finish, so the tag tells how that run ended.
    if (!reachedFinish(replay) && layer.getDrivingTime() > ghost.getTime())
        floater.setFinishStatus(finishingStatusOf(replay));

    const Rect tag = floater.getTagBounds();
    const bool covered = std::ranges::any_of(shownTags, [&](const Rect& shown) { return shown.overlaps(tag); });
    // The goal is 0 up to 1 m from the car, 127.5 at 2.5 m and 255 from 4 m on.
    const float goal = covered ? 0 : 255 * Utils::smoothstep(std::abs(metresAhead), kHiddenWithin, kOpaqueBeyond);
    // The goal counts, not the present opacity: a tag that is still fading in already hides those
    // behind it.
    if (goal > 0)
        shownTags.push_back(tag);
    const float opacity = layer.isWatchingReplay() ? 255 : glm::mix<float>(floater.getOpacity(), goal, kFadeRate * dt);
    // A dt above 0.2 s makes the blend overshoot: from 100 towards 255 with a dt of 0.3 gives
    // 332.5, which wouldn't fit in a byte without the clamp.
    floater.setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
}
