#include "engine/scene/Layer.h"

#include "engine/Display.h"
#include "engine/render/Renderer.h"

namespace engine {

Layer::Layer()
{
    Node::setContentSize(visibleSize());
}

ColorLayer::ColorLayer(Color4 fill)
{
    setColor(fill.rgb());
    setOpacity(fill.a);
    // The fill is the layer's own business, not a tint for what lies on it.
    setCascadeColor(false);
    setCascadeOpacity(false);
}

void ColorLayer::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    const Rect area{0, 0, getContentSize().width, getContentSize().height};
    renderer.addFill(area, getDrawColor(), passFor(flags), getGlobalZOrder(), transform);
}

} // namespace engine
