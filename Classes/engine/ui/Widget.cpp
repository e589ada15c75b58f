/*
 * Turns touches into highlights, reports and clicks, and draws a background and a picture. The
 * listener made in the constructor calls the virtual touch methods; onTouchBegan claims a touch,
 * and holdsTouch then stays set until the touch ends or releaseTouch gives it up. A touch whose
 * hold was lost is reported as cancelled and never clicks. Each report goes to the enclosing
 * widgets first, if propagation applies, and then to the widget's own callback. The Enter key of a
 * main button is fed through the input as a touch, and so takes the same path.
 */
#include "engine/ui/Widget.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Apart from the mouse and every finger.
constexpr int kEnterTouchId = -2;

// Plain nodes in between are skipped, so widgets need not be direct children of one another.
Widget* enclosingWidget(const Node& node)
{
    for (Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(ancestor))
            return widget;
    }
    return nullptr;
}

// The picture must be untrimmed. A border that does not fit shrinks.
std::array<Quad, 9> slice(const TextureRegion& region, const Rect& area, float border)
{
    // The inset is a fraction of the picture, the edge a length in the area. With a border of 20,
    // a 100 by 100 picture and an area of 300 by 30, the inset is 0.2 both ways, but the edge is
    // 20 across and only 15 up. The rows then lie at 0, 15, 15 and 30, and the middle one has no
    // height.
    const Vec2 inset = glm::min(Vec2(border) / region.getContentSize().toVec(), Vec2(0.5f));
    const Vec2 edge = glm::min(inset * region.getContentSize().toVec(), area.size().toVec() / 2.0f);
    const Vec2 places[] = {{0, 0}, edge, area.size().toVec() - edge, area.size().toVec()};
    const Vec2 fractions[] = {{0, 0}, inset, 1.0f - inset, {1, 1}};
    std::array<Quad, 9> quads;
    for (int cell = 0; cell < 9; ++cell) {
        for (int corner = 0; corner < 4; ++corner) {
            const int column = cell % 3 + corner % 2;
            // Cells count row by row through a grid of 4 by 4 points. Cell 5 is column 2, row 1;
            // its corner 2 is the point at column 2, row 2.
            const int row = cell / 3 + corner / 2;
            quads[cell][corner] = {{area.x + places[column].x, area.y + places[row].y, 0},
                                   {},
                                   region.uvAt({fractions[column].x, fractions[row].y})};
        }
    }
    return quads;
}

} // namespace

// touchEnabled is tested before the virtual call, so an override of onTouchBegan need not test it.
Widget::Widget()
    : listener(addTouchListener({.began = [this](const Touch& t) { return touchEnabled && onTouchBegan(t); },
                                 .moved = [this](const Touch& t) { onTouchMoved(t); },
                                 .ended = [this](const Touch& t) { onTouchEnded(t); },
                                 .cancelled = [this](const Touch& t) { onTouchCancelled(t); },
                                 .swallows = true,
                                 .wouldClaim = [this](Vec2 location) { return touchEnabled && hitTest(location); }}))
{
    setAnchorPoint({0.5f, 0.5f});
}

bool Widget::setImage(const std::string& name)
{
    // A name that cannot be found leaves the present picture in place; the empty name clears it.
    SpriteFrame* frame = name.empty() ? nullptr : spriteFrames().findOrLoad(name);
    if (!frame && !name.empty())
        return false;
    image = frame;
    if (frame && (sizeFollowsImage || getContentSize() == Size()))
        setContentSize(frame->region.getContentSize());
    return true;
}

void Widget::setEnabled(bool value)
{
    enabled = value;
    // With the hold gone, the end of a touch in progress is reported as cancelled and makes no
    // click.
    if (!enabled)
        releaseTouch(*this);
}

void Widget::setTouchEnabled(bool value)
{
    touchEnabled = value;
    if (!touchEnabled)
        releaseTouch(*this);
}

void Widget::setOnClick(std::function<void()> callback)
{
    clickCallback = std::move(callback);
    touchEnabled = true;
}

void Widget::setOnTouch(std::function<void(TouchPhase, const Touch&)> callback)
{
    touchCallback = std::move(callback);
    touchEnabled = true;
}

void Widget::setMainButton(bool value)
{
    mainButton = value;
    // The key listener is added once and then stays. Switching the main button off is handled in
    // hearEnter, and switching it on again adds no second listener.
    if (!mainButton || std::exchange(hearsEnter, true))
        return;
    addKeyListener({.pressed = [this](KeyEvent& event) { hearEnter(event, true); },
                    .released = [this](KeyEvent& event) { hearEnter(event, false); }});
}

// The key goes down and up as a finger would, so that the button looks pressed and clicks as it always does.
void Widget::hearEnter(KeyEvent& event, bool pressed)
{
    if (event.key != Key::Enter || !mainButton)
        return;
    const Vec2 middle = convertToWorldSpace(getContentSize().center());
    if (pressed && input().findTaker(middle) == this) {
        event.stop();
        pressedByEnter = true;
        input().touchBegan(kEnterTouchId, middle);
    } else if (!pressed && std::exchange(pressedByEnter, false)) {
        // Only a release that follows a press taken here is turned into a touch end; clearing the
        // flag keeps a second release from repeating it.
        event.stop();
        input().touchEnded(kEnterTouchId, middle);
    }
}

void Widget::setHighlighted(bool value)
{
    // The hooks run on a change only, though every move of a held touch comes through here.
    if (std::exchange(highlighted, value) == value)
        return;
    if (highlighted)
        onPressedState();
    else
        onNormalState();
}

bool Widget::contains(Vec2 location) const
{
    return Rect{0, 0, getContentSize().width, getContentSize().height}.contains(convertToNodeSpace(location));
}

bool Widget::hitTest(Vec2 location) const
{
    if (!enabled || !isVisibleInTree() || !contains(location))
        return false;
    // Visibility was asked for the whole tree above; enabling and clipping are checked here,
    // widget by widget outwards.
    for (const Widget* outer = enclosingWidget(*this); outer; outer = enclosingWidget(*outer)) {
        if (!outer->enabled || (outer->clipping && !outer->contains(location)))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Touch& touch)
{
    if (!hitTest(touch.location))
        return false;
    // Set before the report, so that a callback which disables the widget can release the touch
    // and have it stay released.
    holdsTouch = true;
    setHighlighted(true);
    report(TouchPhase::Began, touch);
    return true;
}

void Widget::onTouchMoved(const Touch& touch)
{
    if (holdsTouch)
        setHighlighted(contains(touch.location));
    report(TouchPhase::Moved, touch);
}

void Widget::onTouchEnded(const Touch& touch)
{
    // Decided before releaseTouch, which clears holdsTouch. The callback hears Ended before the
    // click.
    const bool clicked = holdsTouch && hitTest(touch.location);
    releaseTouch(*this);
    report(clicked ? TouchPhase::Ended : TouchPhase::Cancelled, touch);
    if (clicked)
        onClicked();
}

void Widget::onTouchCancelled(const Touch& touch)
{
    releaseTouch(*this);
    report(TouchPhase::Cancelled, touch);
}

void Widget::onClicked()
{
    // A copy, since the callback may replace itself.
    if (const auto callback = clickCallback)
        callback();
}

void Widget::releaseTouch(Widget& widget)
{
    widget.holdsTouch = false;
    widget.setHighlighted(false);
}

// The call to onDescendantTouch is qualified to bypass overrides: a subclass that follows its
// descendants' touches must not take its own for one of them.
void Widget::report(TouchPhase phase, const Touch& touch)
{
    // Without swallowing, the widgets behind hear the touch anyway.
    if (propagates && listener.swallows)
        Widget::onDescendantTouch(phase, *this, touch);
    if (const auto callback = touchCallback)
        callback(phase, touch);
}

void Widget::onDescendantTouch(TouchPhase phase, Widget& sender, const Touch& touch)
{
    if (Widget* outer = enclosingWidget(*this))
        outer->onDescendantTouch(phase, sender, touch);
}

void Widget::onExit()
{
    // A widget taken off the stage while pressed must not come back highlighted, nor answer the
    // release of an Enter pressed earlier.
    releaseTouch(*this);
    pressedByEnter = false;
    Node::onExit();
}

void Widget::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    if (!clipping || !isVisible()) {
        Node::visit(renderer, parentTransform, flags);
        return;
    }
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    // The clip is given in the widget's own coordinates, and the transform places it. It must be
    // popped after the content, or it would also cut what is drawn next.
    renderer.pushClip({0, 0, getContentSize().width, getContentSize().height}, transform);
    visitContent(renderer, transform, flags);
    renderer.popClip();
}

void Widget::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    const Rect area{0, 0, getContentSize().width, getContentSize().height};
    renderer.addFill(area, backgroundColor * getDrawColor(), passFor(flags), getGlobalZOrder(), transform);
    drawImage(renderer, transform, flags, area, getDrawColor());
}

void Widget::drawImage(Renderer& renderer, const Mat4& transform, DrawFlags flags, const Rect& area, Color4 tint) const
{
    if (!image || tint.a == 0)
        return;
    const TextureRegion& region = image->region;
    // Without a border only the first quad is filled, and the span below is cut to that one.
    std::array<Quad, 9> all =
        sliceBorder > 0 ? slice(region, area, sliceBorder) : std::array<Quad, 9>{region.quadIn(area)};
    const std::span<Quad> quads(all.data(), sliceBorder > 0 ? all.size() : 1);
    paint(quads, tint);
    // Blending is skipped only if neither the tint nor the texture lets anything through; a tint
    // alpha of 254 already needs it.
    const Blend blend = tint.a == 255 && region.texture->isOpaque() ? Blend::Off : Blend::Normal;
    renderer.addQuads({region.texture, nullptr, blend, passFor(flags), getGlobalZOrder()}, quads, transform);
}

} // namespace engine
