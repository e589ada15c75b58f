#pragma once

#include <string>

class b2Body;
class b2Joint;
class b2RevoluteJoint;

constexpr const char* kPartHitSound = "superjeep_rollcage_hit";
constexpr const char* kPartDetachSound = "superjeep_rollcage_detach";
constexpr const char* kPipeDetachSound = "superjeep_pipe_detach";
constexpr float kPartHitCooldownSeconds = 0.5f;

// Breaks off when the impulses on its body add up to more than its health.
struct DetachablePart {
    std::string name;
    b2Joint* joint = nullptr; // null once broken off
    b2Body* body = nullptr;
    float health = 0;
    float maxHealth = 0;
    std::string hitSound;
    std::string detachSound;
};

// Breaks off when it is bent out of its range.
struct BendDetachablePart {
    std::string name;
    b2RevoluteJoint* joint = nullptr; // null once broken off
    b2Body* body = nullptr;
    std::string hitSound;
    std::string detachSound;
    float lowerAngle = 0; // radians
    float upperAngle = 0;
};
