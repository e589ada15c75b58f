#include "poster.glsl"

attribute vec4 a_position; // w: how far this block's look has faded in over the previous one's
attribute vec4 a_texCoord; // u, v, light, and 1 where the vertex is pushed out to beyond the screen's edge
uniform vec4 u_params;     // that push, and what it adds to v
varying vec2 v_texCoord;
varying vec4 v_tint;

void main()
{
    gl_Position = projectSlanted(a_position.xyz + a_texCoord.w * u_params.xyz);
    v_texCoord = a_texCoord.xy + vec2(0.0, a_texCoord.w * u_params.w);
    v_tint = vec4(vec3(a_texCoord.z), 1.0) * a_position.w;
}
