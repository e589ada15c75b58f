#pragma once

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <vector>

class Floater;
class GameContentLayer;
class GhostCar;

// The name tags of a race: one for each ghost, in their order, then the player's.
class RaceFloaters {
public:
    explicit RaceFloaters(GameContentLayer& raceLayer) : layer(raceLayer) {}

    void updateFloaters(float dt);
    // Orders the tags that stack at the screen's edges, and fades those that would cover the car or another tag.
    void updateFloatersNear(int maxAhead, int maxBehind, float interval, float dt);
    // They are made anew by the next update.
    void resetFloaters();

    const std::vector<engine::Handle<Floater>>& getFloaters() const { return floaters; }

private:
    void add(Floater* floater);
    void addGhostFloater(GhostCar& ghost);
    void addPlayerFloater();
    // Adds the tag to those shown unless it fades away.
    void refreshLook(Floater& floater, GhostCar& ghost, float metresAhead, float dt,
                     std::vector<engine::Rect>& shownTags) const;

    GameContentLayer& layer;
    std::vector<engine::Handle<Floater>> floaters;
    float timer = 0;
};
