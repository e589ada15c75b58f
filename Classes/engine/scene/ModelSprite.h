#pragma once

#include "engine/render/DrawState.h"
#include "engine/scene/Node.h"

namespace engine {

// A flat-shaded 3D model, drawn in the opaque depth-tested pass. Files are read once.
//
// The file is Wavefront OBJ text, of which two kinds of line count: "v x y z [r g b]" with colours from 0 to 1, and
// "f a b c ..." for a convex, counter-clockwise face, which takes the colour of its first vertex.
class ModelSprite : public Node {
public:
    struct Box {
        Vec3 min;
        Vec3 max;
    };
    struct Mesh;

    // Null when the file is missing or has no faces.
    static ModelSprite* create(const std::string& file);
    explicit ModelSprite(const Mesh& shape) : mesh(shape) {}

    // In the parent's space.
    Box getBox() const;

    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

private:
    const Mesh& mesh;
};

} // namespace engine
