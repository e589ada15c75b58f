/*
 * Keeps the count of changes that draw commands cannot show, and fills the vertices of quads.
 */
#include "engine/render/DrawState.h"

namespace engine {
namespace {

std::uint64_t unseenChangeCount = 0;

} // namespace

void noteUnseenChange()
{
    ++unseenChangeCount;
}

std::uint64_t unseenChanges()
{
    return unseenChangeCount;
}

Quad makeQuad(const Rect& area, const Rect& uv, Color4 color)
{
    // Texture rows run down while y runs up, so the lower corners take uv.maxY(). The colour is
    // stored as given; only paint() premultiplies.
    return {Vertex{{area.x, area.y, 0}, color, {uv.x, uv.maxY()}},
            Vertex{{area.maxX(), area.y, 0}, color, {uv.maxX(), uv.maxY()}},
            Vertex{{area.x, area.maxY(), 0}, color, {uv.x, uv.y}},
            Vertex{{area.maxX(), area.maxY(), 0}, color, {uv.maxX(), uv.y}}};
}

void paint(std::span<Quad> quads, Color4 color)
{
    const Color4 vertexColor = premultiplied(color);
    for (Quad& quad : quads) {
        for (Vertex& vertex : quad)
            vertex.color = vertexColor;
    }
}

} // namespace engine
