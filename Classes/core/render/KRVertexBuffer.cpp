/*
 * Builds an interleaved vertex layout one attribute at a time, keeps the vertices in memory and
 * uploads them on demand. The vertex size must be final before init(), which sizes the copy by it;
 * bind() passes the same size as the stride of each attribute.
 */
#include "core/render/KRVertexBuffer.h"

#include "core/render/KRVertexBufferManager.h"
#include "engine/render/Gl.h"

namespace {

struct ComponentType {
    GLenum glType;
    int bytes;
};

ComponentType describe(KRVertexBuffer::VertexAttribType type)
{
    constexpr ComponentType kTypes[] = {{GL_FLOAT, 4}, {GL_UNSIGNED_INT, 4}, {GL_UNSIGNED_BYTE, 1}};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kTypes) ? kTypes[index] : ComponentType{GL_INVALID_ENUM, 0};
}

} // namespace

KRVertexBuffer::~KRVertexBuffer()
{
    KRVertexBufferManager::getInstance().removeVertexBuffer(this);
}

int KRVertexBuffer::declareAttribute(int location, VertexAttribType type, int components, bool normalized)
{
    // The size so far is the new attribute's offset: three floats, then four unsigned bytes, get
    // offsets 0 and 12 and a vertex size of 16.
    attributes.push_back({type, components, location, vertexSize, normalized});
    return vertexSize += components * describe(type).bytes;
}

void KRVertexBuffer::init()
{
    data.assign(static_cast<std::size_t>(vertexCount) * vertexSize, {});
    // This whole upload allocates the storage, so that later uploads of a dynamic buffer may be
    // partial.
    if (usage == Usage::Dynamic)
        uploadToGPU(0, -1);
}

void KRVertexBuffer::uploadToGPU(int first, int count)
{
    upload(GL_ARRAY_BUFFER, usage == Usage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW, data.data(), vertexSize,
           vertexCount, first, count);
}

void KRVertexBuffer::bind()
{
    glBindBuffer(GL_ARRAY_BUFFER, glName);
    unsigned flags = 0;
    for (const VertexAttrib& attribute : attributes) {
        // With a buffer bound, GL takes the last argument as a byte offset into it, not as an
        // address.
        glVertexAttribPointer(attribute.location, attribute.components, describe(attribute.type).glType,
                              attribute.normalized, vertexSize,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute.offset)));
        flags |= 1u << attribute.location;
    }
    engine::gl::enableAttributes(flags);
}

void KRVertexBuffer::unbind()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
