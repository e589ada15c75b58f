#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node of the screen's size, placed by its lower left corner.
class Layer : public Node {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
};

} // namespace engine
