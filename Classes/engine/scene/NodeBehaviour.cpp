// What a node does while it runs: timers, actions, listeners and components.

#include "engine/actions/ActionRunner.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// Scheduler entries carry their own paused flag and have to be told, while advanceActions() reads
// the node's flag itself.
void Node::pause()
{
    paused = true;
    if (usesScheduler)
        scheduler().setPaused(this, true);
}

void Node::resume()
{
    paused = false;
    if (usesScheduler)
        scheduler().setPaused(this, false);
}

void Node::update(float dt)
{
    // Indexing against the current size lets a component add another during its update; the new
    // one gets its turn in the same pass.
    for (std::size_t i = 0; i < components.size(); ++i)
        components[i]->update(dt);
}

void Node::scheduleUpdate(int priority)
{
    usesScheduler = true;
    // Passing paused makes an entry scheduled on a paused node wait for resume(). The callback
    // holds a bare this, so it must be cancelled before the node dies.
    scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, paused);
}

void Node::unscheduleUpdate()
{
    // usesScheduler stays set, since timers may remain that pause() and resume() must still reach.
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, Timing timing, Scheduler::Callback callback)
{
    usesScheduler = true;
    scheduler().schedule(this, key, timing, std::move(callback), paused);
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> callback)
{
    usesScheduler = true;
    scheduler().scheduleOnce(this, key, delay, std::move(callback), paused);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(this, key);
}

void Node::unscheduleAll()
{
    if (std::exchange(usesScheduler, false))
        scheduler().unscheduleAll(this);
}

void Node::runAction(ActionPtr action, int actionTag)
{
    if (!action)
        return;
    // The reference outlives the move into the list, and also a reallocation if start() runs
    // further actions.
    Action& started = *action;
    actions.push_back({std::move(action), actionTag});
    // The node joins the runner once, however many actions it has, until advanceActions() finds
    // the list empty and takes it out again.
    if (!std::exchange(knownToActionRunner, true))
        actionRunner().add(*this);
    started.start(*this);
}

// Actions are only marked here and dropped after their next turn, since the one that is stopped may be the caller.

void Node::stopActionsByTag(int actionTag)
{
    for (RunningAction& entry : actions)
        entry.stopped |= entry.tag == actionTag;
}

void Node::stopAllActions()
{
    for (RunningAction& entry : actions)
        entry.stopped = true;
}

int Node::getRunningActionCount() const
{
    return static_cast<int>(std::ranges::count(actions, false, &RunningAction::stopped));
}

void Node::advanceActions(float dt)
{
    // The count is fixed first, so actions started during this turn wait for the next one. If the
    // second of three actions pauses the node, the third is not advanced.
    for (std::size_t i = 0, count = actions.size(); i < count && !paused; ++i) {
        // The entry is looked up again after advance(), which may have grown the list and moved
        // it.
        if (!actions[i].stopped && actions[i].action->advance(dt))
            actions[i].stopped = true;
    }
    std::erase_if(actions, [](const RunningAction& entry) { return entry.stopped; });
    if (actions.empty()) {
        knownToActionRunner = false;
        actionRunner().remove(*this);
    }
}

Listeners& Node::ensureListeners()
{
    if (!listeners)
        listeners = std::make_unique<Listeners>();
    return *listeners;
}

TouchListener& Node::addTouchListener(TouchListener listener)
{
    // The shared pointer keeps the listener's address steady as the list grows. That address is
    // what removeTouchListener() compares, so a copy of the listener removes nothing.
    return *ensureListeners().touch.emplace_back(std::make_shared<TouchListener>(std::move(listener)));
}

void Node::addMultiTouchListener(MultiTouchListener listener)
{
    ensureListeners().multiTouch.push_back(std::make_shared<MultiTouchListener>(std::move(listener)));
}

void Node::addKeyListener(KeyListener listener)
{
    ensureListeners().key.push_back(std::make_shared<KeyListener>(std::move(listener)));
}

void Node::addWheelListener(WheelListener listener)
{
    ensureListeners().wheel.push_back(std::make_shared<WheelListener>(std::move(listener)));
}

void Node::removeTouchListener(const TouchListener& listener)
{
    std::erase_if(ensureListeners().touch, [&](const auto& held) { return held.get() == &listener; });
}

void Node::addComponent(Component* component)
{
    components.emplace_back(component);
    // The owner is set before onAdd() so that the component can already reach its node there. Null
    // is not accepted here.
    component->owner = this;
    component->onAdd();
    if (running)
        component->onEnter();
}

void Node::removeComponent(Component* component)
{
    if (!component || component->owner != this)
        return;
    component->onRemove();
    component->owner = nullptr;
    // The deferred release keeps the component alive past the erase, so it can remove itself from
    // within its own update.
    component->retain();
    component->releaseLater();
    std::erase(components, component);
}

} // namespace engine
