/*
 * Keeps a tag on the screen for a target in the world. Each update projects the target's position,
 * clamps the point to the margins and moves the tag there, sideways at once but in height by a
 * share that shrinks with the distance from the player's car. Opacity runs apart from this: dim
 * only stores a level, and alphaSmoothing moves the parts towards it.
 */
#include "world/objects/Floater.h"

#include "core/screens/Screen.h"
#include "engine/physics/Box2DMath.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Label.h"
#include "world/RaceLayer.h"

using namespace engine;

namespace {

// Points.
constexpr float kNearMargin = 60; // to the left and below
constexpr float kFarMargin = 120; // to the right and above
constexpr float kBandBottom = 230;
constexpr float kBandTopMargin = 100;
constexpr float kStackSpacing = 40;

// Metres from the car within which a tag follows at once, and over which its following then slows down.
constexpr float kExactAhead = 18;
constexpr float kExactBehind = 2;
constexpr float kSlowingDistance = 30;
constexpr float kSlowestEasing = 0.01f;
constexpr float kStackedEasing = 0.2f;

// A full fade takes about half a second.
constexpr float kOpacityPerSecond = 500;
// An update priority. A tag placed before the camera has moved would trail its car by a frame.
constexpr int kAfterTheCamera = 1;

} // namespace

Floater* Floater::create(Node* target, RaceLayer* layer, Color3 colour, const std::string& icon,
                         const std::string& label, Vec2 offset)
{
    return makeAndInit<Floater>(target, layer, colour, icon, label, offset);
}

bool Floater::init(Node* followed, RaceLayer* raceLayer, Color3 colour, const std::string& iconName,
                   const std::string& text, Vec2 targetOffset)
{
    target = followed;
    layer = raceLayer;
    offset = targetOffset;

    Node* root = addFullScreenLayout(this, "highscoreFloater.csb");
    label = setText(root, "name", text);
    label->setColor(colour);
    icon = findNode<Widget>(root, "icon");
    icon->setImage(iconName);
    background = findNode(root, "background");
    leftArrow = findNode(root, "arrowLeft");
    rightArrow = findNode(root, "arrowRight");
    scheduleUpdate(kAfterTheCamera);
    return true;
}

// A body takes precedence over the node. With neither there is no position, and update leaves the
// tag where it is.
std::optional<Vec2> Floater::targetPosition() const
{
    if (targetBody)
        return toVec2(targetBody->GetPosition());
    if (target)
        return target->getPosition();
    return std::nullopt;
}

// Positive while the target is ahead of the player's car and negative behind it. The 0 for a
// lacking target or layer looks the same as being level with the car.
float Floater::remainingDistance() const
{
    const std::optional<Vec2> position = targetPosition();
    return position && layer ? position->x - layer->getPlayerCarX() : 0;
}

void Floater::update(float dt)
{
    const std::optional<Vec2> position = targetPosition();
    if (!position || !layer)
        return;
    const float distance = remainingDistance();
    // Must come before keptOnScreen, which multiplies its margins by the tagScale set here.
    scaleIcon(distance);
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);

    const Vec2 goal = keptOnScreen(layer->getGameplayCamera()->project({*position + offset, 0}));
    // A dt of 0 puts the tag at its goal without easing.
    setPosition(goal.x, glm::mix(getPositionY(), goal.y, dt > 0 ? easing(distance) : 1));
}

Vec2 Floater::keptOnScreen(Vec2 point) const
{
    const Size screen = layer->getContentSize();
    const Vec2 low{kNearMargin * tagScale, bandClamp ? kBandBottom : kNearMargin * tagScale};
    const Vec2 high = screen.toVec() - Vec2(kFarMargin * tagScale, bandClamp ? kBandTopMargin : kFarMargin * tagScale);
    point = glm::clamp(point, low, high);
    // The clamp leaves a point on the margin itself, so the test includes equality. Tags held at a
    // side edge then leave their target's height and stack down from the top: index 0 sits 100
    // points below it, index 1 sits 140.
    if (edgeStackIndex >= 0 && (point.x <= kNearMargin || point.x >= screen.width - kFarMargin))
        point.y = screen.height - kBandTopMargin - kStackSpacing * static_cast<float>(edgeStackIndex);
    return point;
}

float Floater::easing(float distance) const
{
    // At most one of the two terms is positive. A target 33 ahead or 17 behind is 15 beyond its
    // limit, so half the gap in height is closed in each update. From 30 beyond, the floor of 0.01
    // keeps the tag from stopping altogether.
    const float beyond = std::max(distance - kExactAhead, -distance - kExactBehind);
    if (beyond <= 0)
        return 1;
    return edgeStackIndex >= 0 ? kStackedEasing : std::max(1 - beyond / kSlowingDistance, kSlowestEasing);
}

void Floater::setLabel(const std::string& text)
{
    label->setText(text);
}

Rect Floater::getTagBounds() const
{
    const Size box = label->getContentSize();
    // The label's box can be wider than its text, so the bounds take the narrower of the two.
    const Rect name{0, 0, std::min(label->getTextSize().width, box.width), box.height};
    return enclosing(icon->getWorldBoundingBox(), transformRect(label->getNodeToWorldTransform(), name));
}

void Floater::setIconSize(Size size)
{
    icon->setContentSize(size);
}

void Floater::scaleIcon(float /*distance*/)
{
    tagScale = 1;
    background->setScale(tagScale);
    icon->setScale(tagScale);
}

void Floater::rotateBackground(int distance)
{
    constexpr float kUprightWithin = 20, kTurningDistance = 50;
    // Upright up to 20, half turned at 45 and fully turned from 70 on. Negative distances clamp to
    // upright.
    const float turned = (static_cast<float>(distance) - kUprightWithin) / kTurningDistance;
    background->setRotation(-90 * std::clamp(turned, 0.0f, 1.0f));
}

void Floater::setFinishStatus(FinishingStatus /*status*/)
{
    // Only the first call changes the icon; later ones return here, whatever their status.
    if (std::exchange(finishShown, true))
        return;
    icon->setImage("ui/panelkit/buttons/icon-player-dead.png");
    const float side = icon->getContentSize().height;
    setIconSize({side, side});
}

void Floater::dim(float level)
{
    dimLevel = static_cast<std::uint8_t>(std::clamp(level, 0.0f, 1.0f) * 255);
}

void Floater::alphaSmoothing(float dt)
{
    // The icon's opacity stands for all three parts, which keeps them in step. The result lies
    // between the current value and the stored level, so it fits the byte and never overshoots.
    const float current = icon->getOpacity();
    const float step = kOpacityPerSecond * dt;
    const auto opacity = static_cast<std::uint8_t>(std::clamp<float>(dimLevel, current - step, current + step));
    for (Node* part : std::initializer_list<Node*>{icon, background, label})
        part->setOpacity(opacity);
}
