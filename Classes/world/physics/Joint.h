#pragma once

#include <box2d/b2_joint.h>

#include <functional>
#include <string>

// What the game knows of a physics joint. The simulation owns the records.
struct Joint {
    std::string name;
    b2Joint* joint = nullptr;
    // Runs once, when the joint is destroyed by the simulation or goes with one of its bodies.
    std::function<void()> callback;

    // Null for a joint that has no record.
    static Joint* of(b2Joint* joint) { return reinterpret_cast<Joint*>(joint->GetUserData().pointer); }
};
