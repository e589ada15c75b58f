#pragma once

#include <box2d/b2_body.h>

// The point at the fraction t of the way from a to b.
inline b2Vec2 getPt(b2Vec2 a, b2Vec2 b, float t)
{
    return a + t * (b - a);
}

struct BodyPose {
    b2Vec2 position{0, 0};
    float angle = 0; // radians

    static BodyPose of(const b2Body& body) { return {body.GetPosition(), body.GetAngle()}; }

    BodyPose towards(const BodyPose& other, float alpha) const
    {
        return {getPt(position, other.position, alpha), angle + alpha * (other.angle - angle)};
    }
};
