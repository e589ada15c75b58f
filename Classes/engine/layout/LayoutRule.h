#pragma once

#include "engine/scene/Node.h"

namespace engine {

// How a node of a layout is placed and sized by its parent's size.
class LayoutRule : public Component {
public:
    struct Measure {
        Vec2 fraction;
        Vec2 points;

        Vec2 in(Size parent) const { return fraction * parent.toVec() + points; }
    };

    Measure position;
    std::optional<Measure> size;

    // Where the rule puts its node.
    Vec2 getRestPosition() const;
    void apply() const;
};

// Places and sizes all descendants by their rules. Call it after sizing a layout's root.
void layOut(Node& root);

// Lays out again a tree that was made for a screen of another size: what covered the old screen covers the new one,
// keeping its place as a share of the width, and the rules of the layouts place their nodes again.
void refit(Node& root, Size from, Size to);

} // namespace engine
