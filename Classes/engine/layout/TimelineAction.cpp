/*
 * Animates nodes below a target from the keyed tracks of a timeline. onStart() finds one node per
 * track, and apply() turns progress into seconds, samples the tracks with valueAt() and writes the
 * results with setProperty(). X and Y values are offsets from the node's rest position, which is
 * computed afresh for each write and so follows a change in the parent's size.
 */
#include "engine/layout/TimelineAction.h"

#include "engine/actions/Ease.h"
#include "engine/layout/LayoutRule.h"
#include "engine/layout/layout.pb.h"

#include <algorithm>

namespace engine {
namespace {

using layout::Track;

// "step" stays at 0, which holds the earlier key's value until the next key's time. A name not
// listed here gives linear motion.
constexpr std::pair<std::string_view, float (*)(float)> kEases[] = {
    {"in", ease::quadIn},    {"out", ease::quadOut},      {"smooth", ease::sineInOut},
    {"back", ease::backOut}, {"bounce", ease::bounceOut}, {"step", [](float) { return 0.0f; }},
};

float eased(std::string_view name, float t)
{
    for (const auto& [easeName, function] : kEases) {
        if (easeName == name)
            return function(t);
    }
    return t;
}

// Needs at least one key, with times ascending. Before the first key its value applies, and after
// the last key that one holds. Between keys at 1 s (value 0) and 3 s (value 10), time 2 gives t =
// 0.5 and, without an ease, 5. The ease is that of the key being approached.
float valueAt(const Track& track, float time)
{
    const auto& keys = track.keys();
    // Strictly later, so the divisor below is above zero even when keys share a time.
    const auto next = std::ranges::find_if(keys, [=](const layout::Key& key) { return key.time() > time; });
    if (next == keys.begin())
        return next->value();
    const layout::Key& from = *std::prev(next);
    if (next == keys.end() || track.property() == Track::VISIBLE)
        return from.value();
    return glm::mix(from.value(), next->value(),
                    eased(next->ease(), (time - from.time()) / (next->time() - from.time())));
}

Vec2 restPosition(const Node& node)
{
    const auto* rule = node.getComponent<LayoutRule>();
    return rule ? rule->getRestPosition() : Vec2();
}

void setProperty(Node& node, Track::Property property, float value)
{
    switch (property) {
    case Track::X:
        return node.setPositionX(restPosition(node).x + value);
    case Track::Y:
        return node.setPositionY(restPosition(node).y + value);
    case Track::SCALE:
        return node.setScale(value);
    case Track::SCALE_X:
        return node.setScaleX(value);
    case Track::SCALE_Y:
        return node.setScaleY(value);
    case Track::ROTATION:
        return node.setRotation(value);
    case Track::OPACITY:
        return node.setOpacity(toColor4({.a = value}).a);
    case Track::VISIBLE:
        return node.setVisible(value != 0);
    }
}

} // namespace

// Keeps a reference, so the timeline must outlive the action.
TimelineAction::TimelineAction(const layout::Timeline& source) : IntervalAction(source.duration()), timeline(source) {}

void TimelineAction::onStart()
{
    nodes.clear();
    // Tracks without keys or without a node still get an entry, since apply() finds nodes by track
    // index. The null also keeps empty tracks away from valueAt().
    for (const Track& track : timeline.tracks())
        nodes.emplace_back(track.keys().empty() ? nullptr : target->findDescendant(track.node()));
    // The first pose shows at once, so that nothing flashes up in its resting state.
    apply(0);
}

void TimelineAction::apply(float t)
{
    for (int i = 0; i < timeline.tracks_size(); ++i) {
        if (Node* node = nodes[i])
            setProperty(*node, timeline.tracks(i).property(), valueAt(timeline.tracks(i), t * timeline.duration()));
    }
}

} // namespace engine
