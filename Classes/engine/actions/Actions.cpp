/*
 * Builds node actions out of a few parts. Property changes are a Change, an interval that reads a
 * starting value in onStart() and passes it to a small lambda with each fraction; immediate steps
 * are a Change of zero length. Sequence and Spawn drive other actions through the same start() and
 * advance() calls, and use the unused time those return to decide what runs next and what to hand
 * back to their own caller. Nested combinations therefore lose no time between steps.
 */
#include "engine/actions/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine::act {
namespace {

// Reads a value of the node when it starts, and hands that to `write` with every fraction.
template <class Read, class Write>
class Change final : public IntervalAction {
public:
    Change(float time, Ease easing, Read reader, Write writer)
        : IntervalAction(time, std::move(easing)), read(std::move(reader)), write(std::move(writer))
    {}

private:
    // Read again at every start, so a repeated action sets out from the node's current state.
    // std::invoke lets the reader be a member function pointer or a plain function.
    void onStart() override { from = std::invoke(read, *target); }
    void apply(float t) override { write(*target, from, t); }

    Read read;
    Write write;
    std::invoke_result_t<Read, Node&> from{};
};

// Deduces Read and Write, since the type of a lambda cannot be written out.
template <class Read, class Write>
ActionPtr change(float time, Ease ease, Read read, Write write)
{
    return std::make_unique<Change<Read, Write>>(time, std::move(ease), std::move(read), std::move(write));
}

// The reader for changes that need no starting value.
float nothing(Node& /*node*/)
{
    return 0;
}

Vec2 scaleOf(Node& node)
{
    return {node.getScaleX(), node.getScaleY()};
}

void setScale(Node& node, Vec2 scale)
{
    node.setScale(scale.x, scale.y);
}

std::uint8_t mixBytes(std::uint8_t from, std::uint8_t to, float t)
{
    // An ease may overshoot: from 0 to 255 with t = 1.1 gives 280.5, which would wrap around in a
    // byte if it were not clamped to 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(glm::mix<float>(from, to, t)), 0L, 255L));
}

template <class Step>
ActionPtr instant(Step step)
{
    return change(0, {}, nothing, [step = std::move(step)](Node& node, float, float) { step(node); });
}

// Runs its steps in turn, a number of times over.
class Sequence final : public Action {
public:
    static constexpr int kEndless = -1;

    Sequence(std::vector<ActionPtr> list, int times) : steps(std::move(list)), rounds(times)
    {
        std::erase(steps, nullptr);
    }

    void start(Node& node) override
    {
        target = &node;
        round = 0;
        index = 0;
        stepStarted = false;
    }

    std::optional<float> advance(float dt) override
    {
        float atRoundStart = dt;
        while (!steps.empty() && round != rounds) {
            // A step is started only when its turn comes, so it reads what the steps before it
            // have left on the node.
            if (!std::exchange(stepStarted, true))
                steps[index]->start(*target);
            const std::optional<float> unused = steps[index]->advance(dt);
            if (!unused)
                return std::nullopt;
            // The next step gets the remainder: with dt = 0.5 and a step that needs 0.2, it
            // advances by 0.3 in the same call.
            dt = *unused;
            stepStarted = false;
            index = (index + 1) % steps.size();
            if (index != 0)
                continue;
            // An endless round must have used up some time to go round again in this call. With dt
            // = 0.1 and a round of 0.04, two rounds finish here and the third starts with 0.02.
            if (rounds != kEndless)
                ++round;
            else if (dt == 0 || std::exchange(atRoundStart, dt) <= dt)
                return std::nullopt; // an endless round that takes no time runs on in the next frame
        }
        // An empty list or zero rounds hands back all of dt.
        return dt;
    }

private:
    std::vector<ActionPtr> steps;
    int rounds;
    Node* target = nullptr;
    int round = 0;
    std::size_t index = 0;
    bool stepStarted = false;
};

class Spawn final : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> list) : parts(std::move(list)) { std::erase(parts, nullptr); }

    void start(Node& node) override
    {
        // Clears the marks of an earlier run, so the whole group can start again.
        over.assign(parts.size(), false);
        for (const ActionPtr& part : parts)
            part->start(node);
    }

    std::optional<float> advance(float dt) override
    {
        float unusedByAll = dt;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (over[i])
                continue;
            const std::optional<float> unused = parts[i]->advance(dt);
            over[i] = unused.has_value();
            // The part that ends last decides: with dt = 0.6 and parts of 0.2 and 0.5 the
            // leftovers are 0.4 and 0.1, so 0.1 is returned. Parts that ended in an earlier call
            // are skipped and do not count.
            unusedByAll = std::min(unusedByAll, unused.value_or(0));
        }
        return std::count(over.begin(), over.end(), false) == 0 ? std::optional(unusedByAll) : std::nullopt;
    }

private:
    std::vector<ActionPtr> parts;
    std::vector<bool> over;
};

} // namespace

ActionPtr moveTo(float time, Vec2 position, Ease ease)
{
    return change(time, std::move(ease), &Node::getPosition,
                  [=](Node& node, Vec2 from, float t) { node.setPosition(glm::mix(from, position, t)); });
}

ActionPtr moveBy(float time, Vec2 offset, Ease ease)
{
    return change(time, std::move(ease), nothing, [=](Node& node, float& previous, float t) {
        // `previous` is the stored starting value, taken by reference and reset to 0 at each
        // start. Only the growth since the last call is added: fractions 0.25 and then 0.6 add
        // 0.25 and 0.35 of the offset. Ending on exactly 1 makes the parts add up to the whole.
        node.setPosition(node.getPosition() + offset * (t - std::exchange(previous, t)));
    });
}

ActionPtr bezierTo(float time, Vec2 control1, Vec2 control2, Vec2 end, Ease ease)
{
    return change(time, std::move(ease), &Node::getPosition, [=](Node& node, Vec2 from, float t) {
        const float u = 1 - t;
        node.setPosition(u * u * u * from + 3 * u * u * t * control1 + 3 * u * t * t * control2 + t * t * t * end);
    });
}

ActionPtr scaleTo(float time, float scale, Ease ease)
{
    return scaleTo(time, Vec2(scale), std::move(ease));
}

ActionPtr scaleTo(float time, Vec2 scale, Ease ease)
{
    return change(time, std::move(ease), scaleOf,
                  [=](Node& node, Vec2 from, float t) { setScale(node, glm::mix(from, scale, t)); });
}

ActionPtr scaleBy(float time, float factor, Ease ease)
{
    // Multiplies the starting scale: factor 2 on a scale of 1.5 passes 2.25 halfway and ends on 3.
    return change(time, std::move(ease), scaleOf,
                  [=](Node& node, Vec2 from, float t) { setScale(node, from * glm::mix(1.0f, factor, t)); });
}

ActionPtr rotateBy(float time, float degrees, Ease ease)
{
    // Sets the angle from the starting one, so unlike moveBy() it overwrites any other rotation
    // made meanwhile.
    return change(time, std::move(ease), &Node::getRotation,
                  [=](Node& node, float from, float t) { node.setRotation(from + degrees * t); });
}

ActionPtr fadeTo(float time, std::uint8_t opacity, Ease ease)
{
    return change(time, std::move(ease), &Node::getOpacity,
                  [=](Node& node, std::uint8_t from, float t) { node.setOpacity(mixBytes(from, opacity, t)); });
}

ActionPtr fadeIn(float time, Ease ease)
{
    return fadeTo(time, 255, std::move(ease));
}

ActionPtr fadeOut(float time, Ease ease)
{
    return fadeTo(time, 0, std::move(ease));
}

ActionPtr tween(float time, std::function<void(float)> apply, Ease ease)
{
    return change(time, std::move(ease), nothing, [apply = std::move(apply)](Node&, float, float t) { apply(t); });
}

ActionPtr delay(float time)
{
    return change(time, {}, nothing, [](Node&, float, float) {});
}

ActionPtr call(std::function<void()> callback)
{
    // An empty callback is accepted and does nothing.
    return instant([callback = std::move(callback)](Node&) {
        if (callback)
            callback();
    });
}

ActionPtr show()
{
    return instant([](Node& node) { node.setVisible(true); });
}

ActionPtr hide()
{
    return instant([](Node& node) { node.setVisible(false); });
}

ActionPtr removeSelf()
{
    return instant([](Node& node) { node.removeFromParent(); });
}

ActionPtr sequence(std::vector<ActionPtr> steps)
{
    return std::make_unique<Sequence>(std::move(steps), 1);
}

ActionPtr spawn(std::vector<ActionPtr> parts)
{
    return std::make_unique<Spawn>(std::move(parts));
}

ActionPtr repeat(ActionPtr action, int times)
{
    // Negative counts become 0; otherwise -1 would be taken for kEndless.
    return std::make_unique<Sequence>(listOf(std::move(action)), std::max(times, 0));
}

ActionPtr forever(ActionPtr action)
{
    return std::make_unique<Sequence>(listOf(std::move(action)), Sequence::kEndless);
}

ActionPtr after(float time, std::function<void()> callback)
{
    return sequence(delay(time), call(std::move(callback)));
}

} // namespace engine::act
