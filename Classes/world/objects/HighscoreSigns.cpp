/*
 * Keeps the records still to be marked sorted by distance and turns them into signposts as the car
 * approaches. Because of that order, createNextHighscoreSign needs to look just at the front of
 * the queue. A call puts up at most one sign, and removeOldHighscoreSign takes down at most one.
 */
#include "world/objects/HighscoreSigns.h"

#include "content/GameData.h"
#include "content/objects/CollectibleManager.h"
#include "world/RaceLayer.h"
#include "world/objects/Signpost.h"
#include "world/physics/PhysicsSimulation.h"

#include <algorithm>

namespace {

constexpr float kPutUpDistance = 100;
constexpr float kRayReach = 1000;
constexpr int kGroundCategories =
    PhysicsObject::categoryOf(PhysicsObject::Type::Terrain) | PhysicsObject::categoryOf(PhysicsObject::Type::Bridge);

} // namespace

HighscoreSigns::HighscoreSigns(RaceLayer& layer) : layer(layer) {}

HighscoreSigns::~HighscoreSigns() = default;

void HighscoreSigns::add(SignpostData data)
{
    // Records at the same distance keep the order in which they were added.
    const auto place = std::ranges::upper_bound(waiting, data, DistanceSortPredicate);
    waiting.insert(place, std::move(data));
}

void HighscoreSigns::createNextHighscoreSign(b2Vec2 carPosition)
{
    // A sign at 500 is due once the car reaches 400.
    if (waiting.empty() || carPosition.x < waiting.front().distance - kPutUpDistance)
        return;
    const SignpostData& data = waiting.front();
    // The ray falls at the sign's own x, from 1000 above the car's height to 1000 below it.
    const RayCastHit hit = layer.getSimulation()->rayCastNearest({data.distance, carPosition.y + kRayReach},
                                                                 {data.distance, carPosition.y - kRayReach},
                                                                 kGroundCategories, PhysicsObject::SubType::None, true);
    // The ground is laid later than a sign is due, so a sign waits for it until the car has passed.
    if (!hit.object && carPosition.x < data.distance)
        return;
    // If the car has passed and there is still no ground, the record is dropped without a sign.
    if (hit.object) {
        const HighscoreDefinition& definition = *CollectibleManager::getInstance()->getHighscoreDefinition();
        Signpost& sign = *signposts.emplace_back(
            std::make_unique<Signpost>(&layer, hit.point, definition, data.text, data.secondText));
        layer.addContent(sign.getNode(), Signpost::kZOrder);
        if (data.carTransform)
            sign.setCar(data.vehicleId, *data.carTransform);
    }
    // Popped last, because data refers to this element.
    waiting.pop_front();
}

void HighscoreSigns::removeOldHighscoreSign(float carX)
{
    if (!signposts.empty() &&
        carX - signposts.front()->getNode()->getPositionX() > GameData::getInstance()->collectibleDeletingDistance)
        signposts.pop_front();
}
