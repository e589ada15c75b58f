/*
 * Creates, fills and deletes one GL buffer object; the subclass supplies the copy in memory, the
 * target and the usage hint for each upload.
 */
#include "core/render/BindableBuffer.h"

#include "engine/render/Gl.h"

BindableBuffer::BindableBuffer()
{
    glGenBuffers(1, &glName);
}

BindableBuffer::~BindableBuffer()
{
    glDeleteBuffers(1, &glName);
}

void BindableBuffer::upload(unsigned target, unsigned usage, const void* data, int elementBytes, int total, int first,
                            int count) const
{
    if (count < 0)
        count = total - first;
    glBindBuffer(target, glName);
    // Only a whole upload allocates storage, so one must come before any partial upload. With 100
    // elements of 2 bytes, first 10 and count 5 write 10 bytes at byte 20.
    if (first == 0 && count == total)
        glBufferData(target, static_cast<GLsizeiptr>(total) * elementBytes, data, usage);
    else
        glBufferSubData(target, static_cast<GLintptr>(first) * elementBytes,
                        static_cast<GLsizeiptr>(count) * elementBytes,
                        static_cast<const char*>(data) + static_cast<GLintptr>(first) * elementBytes);
    glBindBuffer(target, 0);
}
