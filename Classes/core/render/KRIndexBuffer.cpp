/*
 * Holds 16-bit indices in memory and enters itself in the manager's set from construction to
 * destruction, so that uploadAll() reaches it.
 */
#include "core/render/KRIndexBuffer.h"

#include "core/render/KRVertexBufferManager.h"
#include "engine/render/Gl.h"

KRIndexBuffer::KRIndexBuffer(int count) : data(count)
{
    KRVertexBufferManager::getInstance().indexBuffers.insert(this);
}

KRIndexBuffer::~KRIndexBuffer()
{
    KRVertexBufferManager::getInstance().indexBuffers.erase(this);
}

void KRIndexBuffer::uploadToGPU(int first, int count)
{
    // The constructor uploads nothing, so there is no GPU storage until the first whole upload.
    upload(GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW, data.data(), sizeof(std::uint16_t), getCount(), first, count);
}

void KRIndexBuffer::bind()
{
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, glName);
}

void KRIndexBuffer::unbind()
{
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
