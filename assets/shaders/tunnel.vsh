#include "poster.glsl"

attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;

// Islands and tunnel roofs.
void main()
{
    gl_Position = projectFlat(a_position.xyz);
    v_texCoord = a_texCoord;
}
