/*
 * Chooses picture, size and tint from the pressed and enabled states. Changes of picture or state
 * go through showState(), while zoom and grey are worked out at each draw.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr Color4 kDisabledTint{140, 140, 150, 255};

} // namespace

Button::Button()
{
    setTouchEnabled(true);
}

void Button::setImages(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    normalImage = normal;
    pressedImage = pressed;
    disabledImage = disabled;
    showState();
}

void Button::setEnabled(bool value)
{
    Widget::setEnabled(value);
    showState();
}

void Button::showState()
{
    const std::string& special = isEnabled() ? pressedImage : disabledImage;
    setImage((isHighlighted() || !isEnabled()) && !special.empty() ? special : normalImage);
}

void Button::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    const Vec2 size = getContentSize().toVec();
    // Half the zoom goes to each side: 100 points at 0.1 are drawn from -5 to 105. The content
    // size stays as it is.
    const Vec2 growth = isHighlighted() && !hasPressedImage() ? size * pressedZoom / 2.0f : Vec2();
    const Color4 tint = !isEnabled() && disabledImage.empty() ? kDisabledTint : Color4();
    drawImage(renderer, transform, flags, Rect::between(-growth, size + growth), getDrawColor() * tint);
}

} // namespace engine
