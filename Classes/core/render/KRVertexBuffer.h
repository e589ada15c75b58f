#pragma once

#include "core/render/BindableBuffer.h"

#include <cstddef>
#include <span>
#include <vector>

// Interleaved vertices. Declare the attributes, call init(), write the vertices, upload them.
class KRVertexBuffer : public BindableBuffer {
public:
    enum class Usage { Dynamic, Static };
    enum class VertexAttribType { Float, UnsignedInt, UnsignedByte };

    struct VertexAttrib {
        VertexAttribType type;
        int components;
        int location;
        int offset;
        bool normalized;
    };

    // Through KRVertexBufferManager::createVertexBuffer.
    KRVertexBuffer(int count, Usage bufferUsage) : vertexCount(count), usage(bufferUsage) {}
    ~KRVertexBuffer() override;

    // Returns the vertex size so far.
    int declareAttribute(int location, VertexAttribType type, int components, bool normalized);
    // Makes the zeroed copy. A dynamic buffer also uploads it.
    virtual void init();
    // A count of -1 is the whole buffer. A static buffer's first upload must be that.
    void uploadToGPU(int first, int count);

    // The copy, as structs that match the declared attributes.
    template <class Vertex>
    std::span<Vertex> vertices()
    {
        return {reinterpret_cast<Vertex*>(data.data()), data.size() / sizeof(Vertex)};
    }

    // Also sets the attribute pointers and enables exactly those attributes.
    void bind() override;
    void unbind() override;

    int getVertexSize() const { return vertexSize; }
    int getVertexCount() const { return vertexCount; }
    int getAlignment() const { return 0; }

private:
    std::vector<VertexAttrib> attributes;
    int vertexCount;
    Usage usage;
    std::vector<std::byte> data;
    int vertexSize = 0;
};
