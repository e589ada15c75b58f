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
    const Color4 fill = getDrawColor();
    if (fill.a == 0)
        return;
    const Quad quad = makeQuad({0, 0, getContentSize().width, getContentSize().height}, {}, premultiplied(fill));
    const Blend blend = fill.a == 255 ? Blend::Off : Blend::Normal;
    renderer.addQuads({.blend = blend, .pass = passFor(flags), .globalZ = getGlobalZOrder()}, {&quad, 1}, transform);
}

} // namespace engine
