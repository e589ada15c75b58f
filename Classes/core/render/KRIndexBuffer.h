/*
 * Index buffer whose values are written through a span into the copy in memory and reach the GPU
 * only with an upload.
 */
#pragma once

#include "core/render/BindableBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

class KRIndexBuffer : public BindableBuffer {
public:
    explicit KRIndexBuffer(int count);
    ~KRIndexBuffer() override;

    // Stays valid as long as the buffer, since the vector is never resized.
    std::span<std::uint16_t> indices() { return data; }
    int getCount() const { return static_cast<int>(data.size()); }
    // A count of -1 is the whole buffer.
    void uploadToGPU(int first, int count);

    void bind() override;
    void unbind() override;

private:
    std::vector<std::uint16_t> data;
};
