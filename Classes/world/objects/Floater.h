#pragma once

#include "engine/protobuf/FinishingStatus.h"
#include "engine/ui/Widget.h"

#include <optional>

class b2Body;
class RaceLayer;

namespace engine {
class Label;
}

// A tag on the screen that follows a point of the race world. When that lies off to one side, the tag waits at the
// edge.
class Floater : public engine::Widget {
public:
    static constexpr int kNotStacked = -1;
    // In the HUD: behind everything else.
    static constexpr int kZOrder = -1;

    // The icon is a sprite frame, such as a flag, or a file. The offset is in metres.
    static Floater* create(engine::Node* target, RaceLayer* layer, engine::Color3 colour, const std::string& icon,
                           const std::string& label, engine::Vec2 offset);
    bool init(engine::Node* followed, RaceLayer* raceLayer, engine::Color3 colour, const std::string& iconName,
              const std::string& text, engine::Vec2 targetOffset);

    // A dt of 0 jumps into place.
    void update(float dt) override;

    void setTarget(engine::Node* node) { target = node; }
    engine::Node* getTarget() const { return target; }
    // Followed instead of the node. It must outlive the floater, or be reset.
    void setTargetBody(b2Body* body) { targetBody = body; }
    void setOffset(engine::Vec2 value) { offset = value; }
    engine::Vec2 getOffset() const { return offset; }
    // Metres ahead of the player's car.
    float remainingDistance() const;

    void setLabel(const std::string& text);
    // Around the icon and the name as drawn, in world space.
    engine::Rect getTagBounds() const;
    void setIconSize(engine::Size size);
    void scaleIcon(float distance);
    void rotateBackground(int distance);
    // Shows the crashed icon, whatever the status.
    void setFinishStatus(FinishingStatus status);
    // The opacity, 0 to 1, that alphaSmoothing eases towards.
    void dim(float level);
    void alphaSmoothing(float dt);

    // Its slot in the column of tags at the screen's edge.
    void setEdgeStackIndex(int index) { edgeStackIndex = index; }
    // Whether it keeps clear of the pedals.
    void setBandClamp(bool value) { bandClamp = value; }

private:
    std::optional<engine::Vec2> targetPosition() const;
    engine::Vec2 keptOnScreen(engine::Vec2 point) const;
    float easing(float distance) const;

    engine::Weak<RaceLayer> layer;
    engine::Weak<engine::Node> target;
    b2Body* targetBody = nullptr;
    engine::Vec2 offset;
    float tagScale = 1;
    engine::Label* label = nullptr;
    engine::Node* background = nullptr;
    engine::Widget* icon = nullptr;
    engine::Node* leftArrow = nullptr;
    engine::Node* rightArrow = nullptr;
    std::uint8_t dimLevel = 0;
    bool finishShown = false;
    int edgeStackIndex = 0;
    bool bandClamp = true;
};
