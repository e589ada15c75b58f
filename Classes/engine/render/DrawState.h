#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <array>
#include <cstdint>
#include <span>

namespace engine {

class Material;
class Texture;

// Textures and vertex colours hold premultiplied alpha.
enum class Blend {
    Off,
    Normal,   // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    Additive, // GL_ONE, GL_ONE
    Straight, // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA: for a shader whose output is not premultiplied
};

// For each camera the order is: negative global z; Opaque3D; Transparent3D; Flat; positive global z.
enum class Pass {
    Flat,          // no depth test, in visiting order
    Opaque3D,      // tests and writes depth, in visiting order
    Transparent3D, // tests depth, back to front by the origin of the transform
};

struct Vertex {
    Vec3 position;
    Color4 color;
    Vec2 uv; // (0, 0) is a picture's upper left
};

// Lower left, lower right, upper left, upper right.
using Quad = std::array<Vertex, 4>;

struct DrawState {
    Texture* texture = nullptr;   // null is plain white
    Material* material = nullptr; // null is the built-in sprite program
    Blend blend = Blend::Normal;
    Pass pass = Pass::Flat;
    float globalZ = 0;

    bool operator==(const DrawState&) const = default;
};

// Counts the changes to the picture that no draw command shows: pixels written into a texture, a render target drawn
// into, a material given another uniform value. A frame whose commands equal the last one's is drawn again only when
// this count has moved.
void noteUnseenChange();
std::uint64_t unseenChanges();

// An upright quad, showing the given texture coordinates.
Quad makeQuad(const Rect& area, const Rect& uv = {0, 0, 1, 1}, Color4 color = {});
// Gives every vertex this colour, which is not yet premultiplied.
void paint(std::span<Quad> quads, Color4 color);

} // namespace engine
