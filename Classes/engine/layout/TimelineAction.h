#pragma once

#include "engine/scene/Node.h"

namespace engine {

namespace layout {
class Timeline;
}

// Plays one timeline of a layout; see Layouts::createTimeline.
class TimelineAction : public IntervalAction {
public:
    explicit TimelineAction(const layout::Timeline& source);

private:
    void onStart() override;
    void apply(float t) override;

    const layout::Timeline& timeline;
    std::vector<Weak<Node>> nodes; // by track
};

} // namespace engine
