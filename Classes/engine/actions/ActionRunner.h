#pragma once

#include <vector>

namespace engine {

class Node;

// Knows the nodes that have actions, and advances them once a frame. It does not keep them alive.
class ActionRunner {
public:
    void add(Node& node);
    void remove(Node& node);
    void advance(float dt);

private:
    std::vector<Node*> nodes;
};

ActionRunner& actionRunner();

} // namespace engine
