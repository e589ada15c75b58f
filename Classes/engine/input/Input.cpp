/*
 * Finds the listeners of the running scene and calls them front to back. A touch stays in
 * `touches` from touchBegan to finish, together with the claims that offer gathered; moves and
 * ends go to those claims, while multi-touch and key listeners are looked up afresh each time. A
 * callback may change the scene or the touches, so the loops run over copies and check the node
 * just before calling its listener.
 */
#include "engine/input/Input.h"

#include "engine/Display.h"
#include "engine/scene/SceneStack.h"

#include <algorithm>

namespace engine {
namespace {

template <class Listener>
using ListenerList = std::vector<std::shared_ptr<Listener>> Listeners::*;

template <class Listener>
struct Hearer {
    Handle<Node> node;
    std::shared_ptr<Listener> listener;
};

// Takes null, since a claim's node may be gone. Asked just before each call, because an earlier
// callback may have paused the node.
bool isListening(const Node* node)
{
    return node && node->isRunning() && !node->isPaused();
}

// Relies on the drawn children being sorted by local z-order: with children at -1, 0 and 2 the
// order is -1, the node itself, 0, 2.
template <class Listener>
void collectInDrawOrder(Node& node, ListenerList<Listener> list, std::vector<Hearer<Listener>>& found)
{
    const Node::Children& children = node.getDrawnChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child)
        collectInDrawOrder(**child, list, found);
    if (const Listeners* listeners = node.getListeners()) {
        for (const auto& listener : listeners->*list)
            found.push_back({&node, listener});
    }
    for (; child != children.end(); ++child)
        collectInDrawOrder(**child, list, found);
}

template <class Listener>
std::vector<Hearer<Listener>> frontToBack(ListenerList<Listener> list)
{
    std::vector<Hearer<Listener>> found;
    if (Scene* scene = scenes().getRunningScene())
        collectInDrawOrder(*scene, list, found);
    // Stable, so that equal global orders keep their draw order. Drawn A(0), B(1), C(0) sort to A,
    // C, B and, reversed, give B, C, A.
    std::ranges::stable_sort(found, {}, [](const auto& hearer) { return hearer.node->getGlobalZOrder(); });
    std::ranges::reverse(found);
    return found;
}

void sendToMultiTouch(std::function<void(std::span<const Touch>)> MultiTouchListener::*phase, const Touch& touch)
{
    for (const auto& [node, listener] : frontToBack(&Listeners::multiTouch)) {
        if (isListening(node) && *listener.*phase)
            (*listener.*phase)({&touch, 1});
    }
}

void sendKey(std::function<void(KeyEvent&)> KeyListener::*phase, Key key)
{
    KeyEvent event{key};
    for (const auto& [node, listener] : frontToBack(&Listeners::key)) {
        if (!event.stopped && isListening(node) && *listener.*phase)
            (*listener.*phase)(event);
    }
}

Vec2 fromUpperLeft(Vec2 location)
{
    return {location.x, visibleSize().height - location.y};
}

} // namespace

Vec2 Touch::getLocationInView() const
{
    return fromUpperLeft(location);
}

Vec2 Touch::getPreviousLocationInView() const
{
    return fromUpperLeft(previousLocation);
}

Input& input()
{
    static auto& instance = *new Input;
    return instance;
}

void Input::touchBegan(int id, Vec2 location)
{
    // An id that is still down is first ended as cancelled, even while input is off.
    finish(id, true);
    if (!enabled)
        return;
    const Touch touch{id, location, location, location};
    // Stored before the offer, which takes a missing entry to mean that a callback cancelled the
    // touch.
    touches[id] = {touch};
    if (!offer(touch))
        sendToMultiTouch(&MultiTouchListener::began, touch);
}

void Input::redispatchBegan(const Touch& touch)
{
    if (touches.contains(touch.id))
        offer(Touch(touch));
}

// Returns whether the touch was swallowed.
bool Input::offer(const Touch& touch)
{
    // Rebuilt in the present order. With claims B, C and a new swallowing A in front, the list
    // becomes A, B, C: moves then stop at A, and at the end B and C hear a cancel.
    std::vector<Claim> claims;
    bool swallowed = false;
    for (const auto& hearer : frontToBack(&Listeners::touch)) {
        const TouchListener& listener = *hearer.listener;
        const bool claimsNow = !swallowed && isListening(hearer.node) && listener.began && listener.began(touch);
        swallowed = swallowed || (claimsNow && listener.swallows);

        // Looked up again after each callback. Returning true here keeps touchBegan from sending
        // multi-touch listeners a start after their end.
        const auto active = touches.find(touch.id);
        if (active == touches.end())
            return true; // a callback cancelled it
        const auto isThisOne = [&](const Claim& claim) { return claim.listener.lock() == hearer.listener; };
        if (claimsNow || std::ranges::any_of(active->second.claims, isThisOne))
            claims.push_back({hearer.node.get(), hearer.listener});
    }
    touches[touch.id].claims = std::move(claims);
    return swallowed;
}

void Input::touchMoved(int id, Vec2 location)
{
    const auto active = touches.find(id);
    if (active == touches.end() || !enabled)
        return;
    Touch& stored = active->second.touch;
    // The exchange hands back the old location: from (10, 20) to (13, 24) the delta is (3, 4).
    stored.previousLocation = std::exchange(stored.location, location);

    // Copies, since a callback may offer the touch again.
    const ActiveTouch moving = active->second;
    for (const Claim& claim : moving.claims) {
        const Handle<Node> node = claim.node.get();
        const std::shared_ptr<TouchListener> listener = claim.listener.lock();
        if (!listener || !isListening(node))
            continue;
        if (listener->moved)
            listener->moved(moving.touch);
        // Neither the claims behind nor the multi-touch listeners hear this move.
        if (listener->swallows)
            return;
    }
    sendToMultiTouch(&MultiTouchListener::moved, moving.touch);
}

void Input::touchEnded(int id, Vec2 location)
{
    if (const auto active = touches.find(id); active != touches.end()) {
        Touch& stored = active->second.touch;
        stored.previousLocation = std::exchange(stored.location, location);
        finish(id, !enabled);
    }
}

void Input::cancelTouches()
{
    // Starts from the first entry each time, since finish removes it and callbacks may change the
    // map.
    while (!touches.empty())
        finish(touches.begin()->first, true);
}

// Everyone who claimed the touch hears of its end; for those behind one that swallows, it is cancelled.
void Input::finish(int id, bool cancelled)
{
    // Taken out before any callback runs, so a callback that cancels touches cannot end this one
    // twice.
    const auto entry = touches.extract(id);
    if (!entry)
        return;
    const ActiveTouch& ending = entry.mapped();
    for (const Claim& claim : ending.claims) {
        const Handle<Node> node = claim.node.get();
        const std::shared_ptr<TouchListener> listener = claim.listener.lock();
        if (!listener || !node)
            continue;
        // A paused node still hears the end, as a cancel. With claims A, B, C where only B
        // swallows, A and B hear ended and C hears cancelled.
        const bool counts = !cancelled && isListening(node);
        if (const auto& callback = counts ? listener->ended : listener->cancelled)
            callback(ending.touch);
        cancelled = cancelled || listener->swallows;
    }
    sendToMultiTouch(&MultiTouchListener::ended, ending.touch);
}

void Input::keyPressed(Key key)
{
    if (!enabled)
        return;
    if (textReceiver && key == Key::Backspace)
        textReceiver->deleteBackward();
    else if (textReceiver && key == Key::Enter)
        textReceiver->submit();
    else
        sendKey(&KeyListener::pressed, key);
}

void Input::keyReleased(Key key)
{
    if (enabled)
        sendKey(&KeyListener::released, key);
}

void Input::textTyped(const std::string& utf8)
{
    if (enabled && textReceiver)
        textReceiver->insertText(utf8);
}

void Input::wheelTurned(Vec2 location, Vec2 notches)
{
    if (!enabled)
        return;
    // Climbs from the taker to the root; without a taker nobody hears the wheel.
    for (Handle<Node> node = findTaker(location); node; node = node->getParent()) {
        const Listeners* listeners = node->getListeners();
        if (!listeners || !isListening(node))
            continue;
        // A copy, since a listener may add another.
        for (const auto heard = listeners->wheel; const auto& listener : heard) {
            if (listener->turned && listener->turned(notches))
                return;
        }
    }
}

Node* Input::findTaker(Vec2 location) const
{
    for (const auto& [node, listener] : frontToBack(&Listeners::touch)) {
        if (listener->swallows && listener->wouldClaim && isListening(node) && listener->wouldClaim(location))
            return node.get();
    }
    return nullptr;
}

} // namespace engine
