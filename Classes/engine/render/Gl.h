#pragma once

// For the .cpp files that draw with OpenGL ES 2 themselves. Without a context GL calls do nothing.

#include "engine/render/DrawState.h"

#include <GLES2/gl2.h>

namespace engine::gl {

// The locations of "a_position", "a_color" and "a_texCoord", and their flags for enableAttributes().
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kColorLocation = 1;
constexpr GLuint kTexCoordLocation = 2;
constexpr unsigned kPositionFlag = 1u << kPositionLocation;
constexpr unsigned kColorFlag = 1u << kColorLocation;
constexpr unsigned kTexCoordFlag = 1u << kTexCoordLocation;

// Enables exactly these of the three.
void enableAttributes(unsigned flags);
void setBlend(Blend blend);

// Counts the contexts made so far, or is 0 while there is none. A GL name is only good in the one it came from.
int contextGeneration();
// The window's side.
void contextCreated();
void contextDestroyed();

} // namespace engine::gl
