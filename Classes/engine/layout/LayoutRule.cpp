#include "engine/layout/LayoutRule.h"

#include "engine/scene/Label.h"

namespace engine {

Vec2 LayoutRule::getRestPosition() const
{
    const Node* parent = getOwner()->getParent();
    return position.in(parent ? parent->getContentSize() : Size());
}

void LayoutRule::apply() const
{
    Node* node = getOwner();
    node->setPosition(getRestPosition());
    if (!size)
        return;
    const Vec2 sides = size->in(node->getParent()->getContentSize());
    if (auto* label = dynamic_cast<Label*>(node))
        label->setBox({sides.x, sides.y});
    else
        node->setContentSize({sides.x, sides.y});
}

void layOut(Node& root)
{
    for (Node* child : root.getChildren()) {
        if (const auto* rule = child->getComponent<LayoutRule>())
            rule->apply();
        layOut(*child);
    }
}

} // namespace engine
