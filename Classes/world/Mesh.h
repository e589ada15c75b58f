#pragma once

#include "engine/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class KRIndexBuffer;
class KRVertexBuffer;

template <class Position, class TexCoord>
struct MeshVertex {
    Position position;
    TexCoord texCoord;
};

using PlainVertex = MeshVertex<engine::Vec3, engine::Vec2>;
// The position's fourth component is data for the shader, not a homogeneous coordinate.
using MarkedVertex = MeshVertex<engine::Vec4, engine::Vec2>;

// A typed view of a GPU vertex buffer, for the nodes that draw their own geometry. It may be empty, and then draws
// nothing.
class Mesh {
public:
    enum class Usage { Dynamic, Static };

    Mesh();
    template <class Vertex>
    explicit Mesh(const std::vector<Vertex>& vertices, Usage usage = Usage::Static)
        : Mesh(vertices.data(), vertices.size(), decltype(Vertex::position)::length(),
               decltype(Vertex::texCoord)::length(), usage)
    {}
    Mesh(Mesh&&) noexcept;
    Mesh& operator=(Mesh&&) noexcept;
    ~Mesh();

    int size() const;
    bool empty() const { return !buffer; }
    // The copy in memory; upload() what has been changed.
    template <class Vertex>
    std::span<Vertex> vertices() const
    {
        return {static_cast<Vertex*>(data()), static_cast<std::size_t>(size())};
    }
    void upload(int first = 0, int count = -1);
    // For a mesh written anew in every frame: uploads it only when its vertices differ from those of the last call, and
    // then gives a new look for the custom draw that shows it (Renderer::CustomLook).
    engine::Renderer::CustomLook uploadIfChanged();

    // These bind the texture, and need a program in use. Without a texture they draw nothing.
    void drawStrip(engine::Texture* texture) const { drawStrip(texture, 0, size()); }
    void drawStrip(engine::Texture* texture, int first, int count) const;
    void drawTriangles(engine::Texture* texture, int count) const;
    // Indexes every four vertices (lower left, upper left, lower right, upper right) as two triangles, for drawQuads().
    void indexAsQuads();
    void drawQuads(engine::Texture* texture) const;

private:
    Mesh(const void* source, std::size_t count, int positionComponents, int texCoordComponents, Usage usage);
    void* data() const;
    void drawArrays(unsigned mode, engine::Texture* texture, int first, int count) const;

    std::unique_ptr<KRVertexBuffer> buffer;
    std::unique_ptr<KRIndexBuffer> indices;
    std::vector<std::byte> lastUploaded;
    engine::Renderer::CustomLook look = 0;
};

// From the texture cache, filtered linearly. Null for the empty name or a missing file.
engine::Texture* loadTiledTexture(const std::string& file, engine::Wrap horizontal, engine::Wrap vertical);

namespace engine {
class Program;
}

// Makes the named program current. Null when there is no such working program.
engine::Program* useProgram(const std::string& name, const engine::Mat4& transform);
