/*
 * Walks the registered nodes by index and lets each advance its actions; removed entries stay as
 * nulls until the walk is over, then are erased together.
 */
#include "engine/actions/ActionRunner.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionRunner& actionRunner()
{
    static auto& instance = *new ActionRunner;
    return instance;
}

void ActionRunner::add(Node& node)
{
    nodes.push_back(&node);
}

// Leaves a gap, since advance() may be walking the list.
void ActionRunner::remove(Node& node)
{
    if (const auto entry = std::ranges::find(nodes, &node); entry != nodes.end())
        *entry = nullptr;
}

void ActionRunner::advance(float dt)
{
    // The count is fixed beforehand, so a node added during the walk waits for the next call.
    for (std::size_t i = 0, count = nodes.size(); i < count; ++i) {
        if (const Handle<Node> node = nodes[i])
            node->advanceActions(dt);
    }
    std::erase(nodes, nullptr);
}

} // namespace engine
