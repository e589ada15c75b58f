#pragma once

#include "engine/Object.h"

namespace engine {

class Node;

// A behaviour that is attached to a node, which owns it.
class Component : public Object {
public:
    Node* getOwner() const { return owner; }

    virtual void onAdd() {}
    // Not called when the owner is destroyed.
    virtual void onRemove() {}
    // Also called by addComponent when the owner is already running.
    virtual void onEnter() {}
    virtual void onExit() {}
    // From the owner's Node::update, so only while that is scheduled.
    virtual void update(float /*dt*/) {}
    // When the owner's tree has been laid out for a screen of another size, after the owner itself.
    virtual void onRefit() {}

private:
    friend class Node;
    Node* owner = nullptr;
};

} // namespace engine
