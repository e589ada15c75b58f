/*
 * Keeps vertices in memory and on the GPU, and draws them as strips, triangles or indexed quads. A
 * mesh made from no vertices has no buffer, and the methods take that as empty and do nothing.
 * Changes go to the memory copy first and reach the screen through upload() or uploadIfChanged().
 * Two helpers at the end fetch the texture and the program that a draw needs.
 */
#include "world/Mesh.h"

#include "core/render/KRIndexBuffer.h"
#include "core/render/KRVertexBuffer.h"
#include "core/render/KRVertexBufferManager.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"

#include <algorithm>
#include <cstring>

using namespace engine;

// Defined here because the header only declares the buffer classes, and unique_ptr needs them
// complete to destroy them.
Mesh::Mesh() = default;
Mesh::Mesh(Mesh&&) noexcept = default;
Mesh& Mesh::operator=(Mesh&&) noexcept = default;
Mesh::~Mesh() = default;

// The attributes are declared in the order of MeshVertex's members and before init(), as the copy
// below relies on the buffer's vertex size matching the struct: five floats for a PlainVertex, six
// for a MarkedVertex.
Mesh::Mesh(const void* source, std::size_t count, int positionComponents, int texCoordComponents, Usage usage)
{
    if (count == 0)
        return;
    using Buffer = KRVertexBuffer;
    buffer = KRVertexBufferManager::getInstance().createVertexBuffer(
        static_cast<int>(count), usage == Usage::Dynamic ? Buffer::Usage::Dynamic : Buffer::Usage::Static);
    buffer->declareAttribute(gl::kPositionLocation, Buffer::VertexAttribType::Float, positionComponents, false);
    buffer->declareAttribute(gl::kTexCoordLocation, Buffer::VertexAttribType::Float, texCoordComponents, false);
    buffer->init();
    std::memcpy(data(), source, count * buffer->getVertexSize());
    upload();
}

int Mesh::size() const
{
    return buffer ? buffer->getVertexCount() : 0;
}

void* Mesh::data() const
{
    return buffer ? buffer->vertices<std::byte>().data() : nullptr;
}

void Mesh::upload(int first, int count)
{
    if (buffer)
        buffer->uploadToGPU(first, count);
}

Renderer::CustomLook Mesh::uploadIfChanged()
{
    if (!buffer)
        return look;
    const std::span<const std::byte> now(static_cast<const std::byte*>(data()),
                                         static_cast<std::size_t>(size()) * buffer->getVertexSize());
    // A look of 0 means that none has been given yet, so the first call uploads in any case.
    if (look != 0 && std::ranges::equal(now, lastUploaded))
        return look;
    lastUploaded.assign(now.begin(), now.end());
    upload();
    return look = Renderer::newCustomLook();
}

void Mesh::drawStrip(Texture* texture, int first, int count) const
{
    drawArrays(GL_TRIANGLE_STRIP, texture, first, count);
}

void Mesh::drawTriangles(Texture* texture, int count) const
{
    drawArrays(GL_TRIANGLES, texture, 0, count);
}

void Mesh::drawArrays(unsigned mode, Texture* texture, int first, int count) const
{
    if (!buffer || !texture)
        return;
    texture->bind();
    buffer->bind();
    glDrawArrays(mode, first, count);
    buffer->unbind();
}

void Mesh::indexAsQuads()
{
    constexpr int kCorners[] = {0, 1, 2, 2, 1, 3};
    // Indices have 16 bits and reach 65536 vertices, which is 16384 quads. Quads beyond that, and
    // a last group of fewer than four vertices, are not indexed.
    constexpr int kMostQuads = 65536 / 4;
    const int quads = std::min(size() / 4, kMostQuads);
    if (quads == 0)
        return;
    indices = std::make_unique<KRIndexBuffer>(quads * 6);
    // The second quad, for example, gets 4, 5, 6 and 6, 5, 7.
    for (int i = 0; i < quads * 6; ++i)
        indices->indices()[i] = static_cast<std::uint16_t>(i / 6 * 4 + kCorners[i % 6]);
    indices->uploadToGPU(0, -1);
}

void Mesh::drawQuads(Texture* texture) const
{
    // Indices are made only for a mesh with vertices, so the buffer needs no check of its own.
    if (!indices || !texture)
        return;
    texture->bind();
    buffer->bind();
    indices->bind();
    glDrawElements(GL_TRIANGLES, indices->getCount(), GL_UNSIGNED_SHORT, nullptr);
    indices->unbind();
    buffer->unbind();
}

Texture* loadTiledTexture(const std::string& file, Wrap horizontal, Wrap vertical)
{
    Texture* texture = file.empty() ? nullptr : textures().load(file);
    // The wrap is set on the cached texture, so it also changes for others that use the same file.
    if (texture)
        texture->setSampling({horizontal, vertical});
    return texture;
}

// On null the program that was current stays so, and the caller has to leave out its draw.
Program* useProgram(const std::string& name, const Mat4& transform)
{
    Program* program = programs().find(name);
    if (!program || !program->isLinked())
        return nullptr;
    program->use(transform);
    return program;
}
