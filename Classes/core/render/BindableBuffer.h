#pragma once

// A GL buffer that keeps a copy of its contents, so that it can be uploaded again into a new context.
class BindableBuffer {
public:
    BindableBuffer();
    BindableBuffer(const BindableBuffer&) = delete;
    virtual ~BindableBuffer();

    virtual void bind() = 0;
    virtual void unbind() = 0;

protected:
    // Elements of the copy to the GPU: all of them for a count below 0.
    void upload(unsigned target, unsigned usage, const void* data, int elementBytes, int total, int first,
                int count) const;

    unsigned glName = 0;
};
