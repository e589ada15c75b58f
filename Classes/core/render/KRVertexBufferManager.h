#pragma once

#include "core/render/KRIndexBuffer.h"
#include "core/render/KRVertexBuffer.h"

#include <memory>
#include <set>

// Knows every live buffer, so that all can be uploaded again when the GL context has been made anew. It owns none.
class KRVertexBufferManager {
public:
    static KRVertexBufferManager& getInstance();

    std::unique_ptr<KRVertexBuffer> createVertexBuffer(int vertexCount, KRVertexBuffer::Usage usage);
    void removeVertexBuffer(KRVertexBuffer* buffer) { std::erase(vertexBuffers, buffer); }
    void uploadAll();
    std::size_t getBufferCount() const { return vertexBuffers.size() + indexBuffers.size(); }

private:
    friend class KRIndexBuffer;

    std::vector<KRVertexBuffer*> vertexBuffers;
    std::set<KRIndexBuffer*> indexBuffers;
};
