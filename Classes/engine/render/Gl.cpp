/*
 * Sets attribute and blend state and numbers the contexts, so that holders of GL names can tell
 * whether theirs still count.
 */
#include "engine/render/Gl.h"

namespace engine::gl {
namespace {

int contextsMade = 0;
bool hasContext = false;

} // namespace

void enableAttributes(unsigned flags)
{
    for (const GLuint location : {kPositionLocation, kColorLocation, kTexCoordLocation})
        (flags & 1u << location ? glEnableVertexAttribArray : glDisableVertexAttribArray)(location);
}

void setBlend(Blend blend)
{
    if (blend == Blend::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(blend == Blend::Straight ? GL_SRC_ALPHA : GL_ONE,
                blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

int contextGeneration()
{
    // Over a lost and remade context this gives 1, 0, then 2, so a name kept from context 1 never
    // matches again.
    return hasContext ? contextsMade : 0;
}

void contextCreated()
{
    ++contextsMade;
    hasContext = true;
}

void contextDestroyed()
{
    hasContext = false;
}

} // namespace engine::gl
