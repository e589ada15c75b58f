#include "poster.glsl"

attribute vec4 a_position; // w: the blend weight
attribute vec4 a_texCoord; // z: light
varying vec2 v_texCoord;
varying vec4 v_tint;

void main()
{
    gl_Position = projectFlat(a_position.xyz);
    v_texCoord = a_texCoord.xy;
    v_tint = vec4(vec3(a_texCoord.z), 1.0) * min(a_position.w, 1.0);
}
