#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Node;

// Maps the fraction of the time that has passed to the fraction of the change. Empty is linear.
using Ease = std::function<float(float)>;

// A change of a node over time. The node that runs it owns it. It may be started again after it has ended.
class Action {
public:
    virtual ~Action() = default;

    virtual void start(Node& node) = 0;
    // Once the action is over it returns the part of dt that it did not need.
    virtual std::optional<float> advance(float dt) = 0;
};

using ActionPtr = std::unique_ptr<Action>;

// An action of fixed length. A subclass sets its target for a fraction t, which always ends on exactly 1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float seconds, Ease easing = {}) : duration(seconds), ease(std::move(easing)) {}

    void start(Node& node) final;
    std::optional<float> advance(float dt) final;

protected:
    // The place to note the target's starting values.
    virtual void onStart() {}
    virtual void apply(float t) = 0;

    Node* target = nullptr;

private:
    float duration;
    Ease ease;
    float elapsed = 0;
};

} // namespace engine
