/*
 * Applies settings to all fixtures of a body and places sprites where a RUBE scene has its images.
 * A sprite takes its angle and position from the image, plus those of the body if there is one.
 */
#include "core/Utils.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeScene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void Utils::setSensor(b2Body* body, bool sensor)
{
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetSensor(sensor);
    }
}

void Utils::setCollisionFilter(b2Body* body, std::uint16_t category, std::uint16_t mask)
{
    // The whole filter is replaced, so a group index set on a fixture earlier goes back to the
    // default 0.
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFilterData(filter);
    }
}

Vec2 Utils::toVec2(const b2Vec2& vector)
{
    return engine::toVec2(vector);
}

b2Vec2 Utils::tob2Vec2(const Vec2& vector)
{
    return toB2(vector);
}

Vec2 Utils::getImagePosition(const rube::Image& image, const b2Body* body)
{
    return toVec2(body ? image.center + body->GetPosition() : image.center);
}

void Utils::positionRubeSprite(Sprite* sprite, const rube::Image& image, const b2Body* body)
{
    sprite->setFlippedX(image.flip);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setRotation(toNodeRotation(image.angle + (body ? body->GetAngle() : 0)));
    sprite->setPosition(getImagePosition(image, body));
    // image.scale is the height to reach: a 200 high sprite with scale 4 and aspectScale 2 is
    // scaled by 0.04 across and 0.02 up. A sprite without height keeps its scale, as it would
    // divide by zero.
    if (const float height = sprite->getContentSize().height; height > 0) {
        sprite->setScale(image.aspectScale * image.scale / height, image.scale / height);
    }
}
