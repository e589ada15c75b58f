/*
 * Lists live buffers by plain pointer. Vertex buffers enter in createVertexBuffer() and leave in
 * their destructor, while index buffers do both themselves.
 */
#include "core/render/KRVertexBufferManager.h"

KRVertexBufferManager& KRVertexBufferManager::getInstance()
{
    // Never destroyed: a cached scene may still hold buffers when the program ends.
    static auto& instance = *new KRVertexBufferManager;
    return instance;
}

std::unique_ptr<KRVertexBuffer> KRVertexBufferManager::createVertexBuffer(int vertexCount, KRVertexBuffer::Usage usage)
{
    auto buffer = std::make_unique<KRVertexBuffer>(vertexCount, usage);
    vertexBuffers.push_back(buffer.get());
    return buffer;
}

// Uploads are whole, since a new context has no storage for a partial one to write into.
void KRVertexBufferManager::uploadAll()
{
    for (KRVertexBuffer* buffer : vertexBuffers)
        buffer->uploadToGPU(0, -1);
    for (KRIndexBuffer* buffer : indexBuffers)
        buffer->uploadToGPU(0, -1);
}
