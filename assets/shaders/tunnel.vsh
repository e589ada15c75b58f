#include "poster.glsl"

attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;

// Islands, tunnel roofs and bridge planks, seen from the same slant as the road.
void main()
{
    gl_Position = projectSlanted(a_position.xyz);
    v_texCoord = a_texCoord;
}
