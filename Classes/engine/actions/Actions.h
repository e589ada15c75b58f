#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/actions/Action.h"
#include "engine/actions/Ease.h"

#include <vector>

// node->runAction(act::sequence(act::moveTo(0.3f, home, ease::sineOut), act::fadeOut(0.2f), act::removeSelf()));
//
// Times are seconds. Changes start from what the node has when their turn comes.
namespace engine::act {

ActionPtr moveTo(float time, Vec2 position, Ease ease = {});
// Adds to whatever else moves the node meanwhile.
ActionPtr moveBy(float time, Vec2 offset, Ease ease = {});
// The control points are absolute.
ActionPtr bezierTo(float time, Vec2 control1, Vec2 control2, Vec2 end, Ease ease = {});
ActionPtr scaleTo(float time, float scale, Ease ease = {});
ActionPtr scaleTo(float time, Vec2 scale, Ease ease = {});
ActionPtr scaleBy(float time, float factor, Ease ease = {});
ActionPtr rotateBy(float time, float degrees, Ease ease = {});
ActionPtr fadeTo(float time, std::uint8_t opacity, Ease ease = {});
ActionPtr fadeIn(float time, Ease ease = {});
ActionPtr fadeOut(float time, Ease ease = {});
// Calls `apply` with the eased fraction in every frame, last with 1.
ActionPtr tween(float time, std::function<void(float t)> apply, Ease ease = {});

ActionPtr delay(float time);
ActionPtr call(std::function<void()> callback);
ActionPtr show();
ActionPtr hide();
// Steps that take no time still run after it.
ActionPtr removeSelf();

// One after another.
ActionPtr sequence(std::vector<ActionPtr> steps);
// All at once, until the longest is over.
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(ActionPtr action, int times);
ActionPtr forever(ActionPtr action);

template <class... Rest>
std::vector<ActionPtr> listOf(Rest... actions)
{
    std::vector<ActionPtr> list;
    (list.push_back(std::move(actions)), ...);
    return list;
}

template <class... Rest>
ActionPtr sequence(ActionPtr first, Rest... rest)
{
    return sequence(listOf(std::move(first), std::move(rest)...));
}

template <class... Rest>
ActionPtr spawn(ActionPtr first, Rest... rest)
{
    return spawn(listOf(std::move(first), std::move(rest)...));
}

// The commonest sequence of all.
ActionPtr after(float time, std::function<void()> callback);

} // namespace engine::act
