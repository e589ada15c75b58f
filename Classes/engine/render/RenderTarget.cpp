/*
 * Wraps a texture in a frame buffer object, built on the first bind() and built again once the GL
 * context generation has moved on. clear() and readPixels() bind the target for their own duration
 * and then put back the caller's frame buffer, while draw() leaves binding to the renderer. The
 * stored generation decides whether the GL names may still be used or deleted.
 */
#include "engine/render/RenderTarget.h"

#include "engine/Display.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2ext.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDepthReach = 4096; // points in front of and behind the picture

// Binds a target for as long as it lives.
class Binding {
public:
    explicit Binding(RenderTarget& target)
    {
        // Read first, since bind() replaces the binding whether it builds the frame buffer or
        // reuses it.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        target.bind();
    }
    Binding(const Binding&) = delete;
    ~Binding() { glBindFramebuffer(GL_FRAMEBUFFER, previous); }

private:
    GLint previous = 0;
};

} // namespace

RenderTarget* RenderTarget::create(Size size)
{
    const Size pixels = size * display().getContentScale();
    return make<RenderTarget>(std::lround(pixels.width), std::lround(pixels.height), false);
}

RenderTarget* RenderTarget::createWithDepth(int pixelWidth, int pixelHeight)
{
    return make<RenderTarget>(pixelWidth, pixelHeight, true);
}

// A width or height below 1 becomes 1, so a size that rounds to nothing still gives a texture to
// attach.
RenderTarget::RenderTarget(int pixelWidth, int pixelHeight, bool withDepth)
    : texture(Texture::createClear(std::max(pixelWidth, 1), std::max(pixelHeight, 1))), hasDepth(withDepth)
{}

RenderTarget::~RenderTarget()
{
    // Names from an earlier context may by now belong to other objects in the present one, so they
    // are not deleted.
    if (generation != gl::contextGeneration())
        return;
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
}

void RenderTarget::bind()
{
    noteUnseenChange();
    // The exchange stores the present generation and yields the old one. If they are equal the
    // names still hold; otherwise everything is built below.
    if (std::exchange(generation, gl::contextGeneration()) == gl::contextGeneration()) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        return;
    }
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->beginDrawingInto(), 0);
    if (!hasDepth)
        return;
    const Size size = texture->getPixelSize();
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, size.width, size.height);
    // One packed buffer is attached twice, as ES 2.0 has no combined depth and stencil attachment
    // point.
    for (const GLenum attachment : {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT})
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthBuffer);
}

void RenderTarget::clear(Color4 color)
{
    const Binding binding(*this);
    const ColorF fill = toColorF(premultiplied(color));
    glClearColor(fill.r, fill.g, fill.b, fill.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::draw(Node& node)
{
    const Size size = texture->getContentSize();
    renderer().render(node, {.projection = glm::ortho(0.0f, size.width, 0.0f, size.height, -kDepthReach, kDepthReach),
                             .target = this});
}

Image RenderTarget::readPixels()
{
    const Binding binding(*this);
    const Size size = texture->getPixelSize();
    return Image::readFrameBuffer(0, 0, size.width, size.height);
}

} // namespace engine
