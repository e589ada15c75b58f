// The tree, its life cycle and its drawing.

#include "engine/scene/Node.h"

#include "engine/actions/ActionRunner.h"
#include "engine/io/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Counts over all nodes, so siblings with the same z order still have a definite drawing order.
std::uint64_t arrivals = 0;

// Over a copy, since a step of the life cycle may add or remove nodes anywhere.
template <class Step>
void forEachChild(const Node& parent, Node::Children children, Step step)
{
    for (Node* child : children) {
        // The copied handles keep removed children alive during the loop, and this check skips
        // those that have left this parent meanwhile.
        if (child->getParent() == &parent)
            step(*child);
    }
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    unscheduleAll();
    if (knownToActionRunner)
        actionRunner().remove(*this);
    // Other handles may keep a child or component alive after this node, and its pointer back must
    // not dangle.
    for (Node* child : children)
        child->parent = nullptr;
    for (Component* component : components)
        component->owner = nullptr;
}

void Node::addChild(Node* child, int zOrder)
{
    if (!child)
        return;
    if (child->parent) {
        log("Node '%s' already has a parent", child->name.c_str());
        return;
    }
    child->localZOrder = zOrder;
    child->arrival = ++arrivals;
    // Has to be worked out before the child is appended. After a last child of order 2, a new one
    // of order 2 or 5 keeps the list sorted, while one of order 1 calls for a sort.
    childrenSorted = childrenSorted && (children.empty() || children.back()->localZOrder <= zOrder);
    children.emplace_back(child);
    child->setParent(this);
    child->inheritCameraMask(cameraMask);
    child->followParentSize();
    // The child already has its parent, camera mask and place in the list, so its enter callbacks
    // can use them or even remove it again.
    if (running)
        child->onEnter();
    // Lets a child added late catch up. Its own state is checked because onEnter may have taken it
    // out again.
    if (transitionFinished && child->running && !child->transitionFinished)
        child->onEnterTransitionFinished();
}

void Node::removeChild(Node* child, bool withCleanup)
{
    if (child && child->parent == this)
        detach(*child, withCleanup);
}

void Node::removeAllChildren(bool withCleanup)
{
    // A child that an exit callback adds meanwhile is not in the copy and stays.
    forEachChild(*this, children, [&](Node& child) { detach(child, withCleanup); });
}

void Node::removeFromParent(bool withCleanup)
{
    if (parent)
        parent->removeChild(this, withCleanup);
}

void Node::detach(Node& child, bool withCleanup)
{
    // Erasing the child below drops the parent's handle, so this reference keeps it alive through
    // the callbacks and until the delayed release.
    child.retain();
    if (child.running)
        child.onExitTransitionStart();
    // Asked again, since the callbacks of the step before may already have made the child exit.
    if (child.running)
        child.onExit();
    // An exit callback may have removed it already.
    if (child.parent == this) {
        if (withCleanup)
            child.cleanup();
        child.setParent(nullptr);
        std::erase(children, &child);
    }
    child.releaseLater();
}

const Node::Children& Node::getDrawnChildren()
{
    // Sorts only after a change. No two children share an arrival number, so the result is the
    // same even though the sort is not stable.
    if (!std::exchange(childrenSorted, true))
        std::ranges::sort(children, {},
                          [](const Node* child) { return std::pair(child->localZOrder, child->arrival); });
    return children;
}

Node* Node::getChildByName(std::string_view childName) const
{
    for (Node* child : getChildren()) {
        if (child->name == childName)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int childTag) const
{
    for (Node* child : getChildren()) {
        if (child->tag == childTag)
            return child;
    }
    return nullptr;
}

Node* Node::findDescendant(std::string_view descendantName) const
{
    if (Node* child = getChildByName(descendantName))
        return child;
    for (const Node* child : getChildren()) {
        if (Node* found = child->findDescendant(descendantName))
            return found;
    }
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->parent)
        root = root->parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int value)
{
    if (value == localZOrder)
        return;
    localZOrder = value;
    // Counts as a new arrival: a node moved from 0 to 1 and back draws after its siblings at 0.
    // Setting the same value again returns above and keeps its place.
    arrival = ++arrivals;
    if (parent)
        parent->childrenSorted = false;
}

bool Node::isVisibleInTree() const
{
    return visible && (!parent || parent->isVisibleInTree());
}

Color4 Node::colorUnder(Color4 parentColor) const
{
    // White and 255 are neutral in the product, so a parent that does not cascade leaves the
    // node's own value as it is. The parent must not be null.
    return color *
           withAlpha(parent->cascadeColor ? parentColor.rgb() : kWhite, parent->cascadeOpacity ? parentColor.a : 255);
}

void Node::setCameraMask(CameraMask mask)
{
    cameraMask = mask;
    // Descendants are marked too, so they keep this mask when they are later added to another
    // parent. Masks they were given before are overwritten.
    hasOwnCameraMask = true;
    for (Node* child : children)
        child->setCameraMask(mask);
}

void Node::inheritCameraMask(CameraMask mask)
{
    // Stops the descent as well, so nothing below such a node changes.
    if (hasOwnCameraMask || cameraMask == mask)
        return;
    cameraMask = mask;
    for (Node* child : children)
        child->inheritCameraMask(mask);
}

void Node::onEnter()
{
    // Set before any callback runs, so a child added by one enters at once through addChild. The
    // loop below then skips it.
    running = true;
    resume();
    for (Component* component : std::vector(components))
        component->onEnter();
    runCallback(&Callbacks::enter);
    forEachChild(*this, children, [this](Node& child) {
        // A callback may have taken this node out of the tree, and then the remaining children
        // must not enter.
        if (running && !child.running)
            child.onEnter();
    });
}

void Node::onEnterTransitionFinished()
{
    transitionFinished = true;
    runCallback(&Callbacks::enterTransitionFinished);
    forEachChild(*this, children, [](Node& child) {
        if (child.running && !child.transitionFinished)
            child.onEnterTransitionFinished();
    });
}

void Node::onExitTransitionStart()
{
    runCallback(&Callbacks::exitTransitionStart);
    forEachChild(*this, children, [](Node& child) {
        if (child.running)
            child.onExitTransitionStart();
    });
}

void Node::onExit()
{
    // Cleared first, so that children added by an exit callback do not enter, and removing this
    // node from one does not make it exit twice.
    running = false;
    transitionFinished = false;
    pause();
    runCallback(&Callbacks::exit);
    for (Component* component : std::vector(components))
        component->onExit();
    forEachChild(*this, children, [](Node& child) {
        if (child.running)
            child.onExit();
    });
}

// Reaches the whole subtree, including nodes that are not running.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    forEachChild(*this, children, [](Node& child) { child.cleanup(); });
}

void Node::setOnEnter(std::function<void()> callback)
{
    ensureCallbacks().enter = std::move(callback);
}

void Node::setOnEnterTransitionFinished(std::function<void()> callback)
{
    ensureCallbacks().enterTransitionFinished = std::move(callback);
}

void Node::setOnExitTransitionStart(std::function<void()> callback)
{
    ensureCallbacks().exitTransitionStart = std::move(callback);
}

void Node::setOnExit(std::function<void()> callback)
{
    ensureCallbacks().exit = std::move(callback);
}

Node::Callbacks& Node::ensureCallbacks()
{
    if (!callbacks)
        callbacks = std::make_unique<Callbacks>();
    return *callbacks;
}

void Node::runCallback(std::function<void()> Callbacks::*which)
{
    if (!callbacks)
        return;
    // A copy, since the callback may replace itself.
    if (const std::function<void()> callback = *callbacks.*which)
        callback();
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    // A node with children is walked even if this camera does not draw it, because their masks may
    // differ from its own.
    if (visible && (!children.empty() || (cameraMask & renderer.getCameraFlag())))
        visitContent(renderer, parentTransform * getNodeToParentTransform(), flags);
}

void Node::visitContent(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    // Uses the colour the parent worked out earlier in the same walk, so parents have to be
    // visited before their children.
    drawColor = parent ? colorUnder(parent->drawColor) : color;
    getDrawnChildren();
    std::size_t i = 0;
    // With orders -2, 0 and 3, the first child draws here, then the node itself, then the other
    // two. The index runs over the live list, so drawing must not add, remove or reorder children.
    for (; i < children.size() && children[i]->localZOrder < 0; ++i)
        children[i]->visit(renderer, transform, flags);
    if (cameraMask & renderer.getCameraFlag())
        draw(renderer, transform, flags);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform, flags);
}

} // namespace engine
