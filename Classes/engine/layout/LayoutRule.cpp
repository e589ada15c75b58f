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

namespace {

// Only where the parent's size changed does a rule place its node again, so that what a screen changed in a panel of
// a fixed size stays as it is.
void refitNode(Node& node, Size from, Size to, bool parentResized)
{
    const Size before = node.getContentSize();
    const auto* rule = node.getComponent<LayoutRule>();
    if (rule && parentResized) {
        rule->apply();
    } else if (!rule && before == from) {
        node.setContentSize(to);
        node.setPositionX(node.getPositionX() * to.width / from.width);
    }
    for (const auto components = node.getComponents(); Component * component : components)
        component->onRefit();
    // A copy, since a node that is told its new size may change its children.
    const bool resized = node.getContentSize() != before;
    for (const Node::Children children = node.getChildren(); Node * child : children)
        refitNode(*child, from, to, resized);
}

} // namespace

void refit(Node& root, Size from, Size to)
{
    refitNode(root, from, to, false);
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
