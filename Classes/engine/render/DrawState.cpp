#include "engine/render/DrawState.h"

namespace engine {

Quad makeQuad(const Rect& area, const Rect& uv, Color4 color)
{
    return {Vertex{{area.x, area.y, 0}, color, {uv.x, uv.maxY()}},
            Vertex{{area.maxX(), area.y, 0}, color, {uv.maxX(), uv.maxY()}},
            Vertex{{area.x, area.maxY(), 0}, color, {uv.x, uv.y}},
            Vertex{{area.maxX(), area.maxY(), 0}, color, {uv.maxX(), uv.y}}};
}

} // namespace engine
