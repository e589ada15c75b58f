#include "world/physics/PlayerSeeThroughComponent.h"

#include "engine/physics/Box2DMath.h"
#include "world/RaceLayer.h"

using namespace engine;

PlayerSeeThroughComponent* PlayerSeeThroughComponent::create(RaceLayer* layer)
{
    return make<PlayerSeeThroughComponent>(layer);
}

std::uint8_t PlayerSeeThroughComponent::opacityFor(Vec2 carOffset, Size decoration)
{
    constexpr float kLowestOpacity = 0.3f;
    if (std::abs(carOffset.y) >= decoration.height / 2 || decoration.width <= 0)
        return 255;
    const float clearance = glm::smoothstep(decoration.width / 2, decoration.width, std::abs(carOffset.x));
    return static_cast<std::uint8_t>((kLowestOpacity + clearance * (1 - kLowestOpacity)) * 255);
}

void PlayerSeeThroughComponent::update(float)
{
    Node* decoration = getOwner();
    const Vec2 car = decoration->convertToNodeSpace(toVec2(layer->getPlayerCar()->getPhysicsPosition(true)));
    decoration->setOpacity(opacityFor(car - decoration->getAnchorPointInPoints(), decoration->getContentSize()));
}
