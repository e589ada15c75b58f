#include "poster.glsl"

attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;

void main()
{
    gl_Position = projectFlat(a_position.xyz);
    // A wall counts v from its foot, a picture from its top.
    v_texCoord = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
}
