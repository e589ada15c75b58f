#include "poster.glsl"

attribute vec4 a_position; // w: how far this block's look has faded in over the previous one's
attribute vec4 a_texCoord; // u, v, light, and 1 where the vertex is pushed out to beyond the screen's edge
uniform vec4 u_params;     // that push, and what it adds to v
varying vec2 v_texCoord;
varying vec3 v_shading; // light, how far that has evened out, blend weight

// The surface's light and shade reach this far into the ground.
const float kLitDepth = 3.0;

void main()
{
    vec3 push = a_texCoord.w * u_params.xyz;
    gl_Position = projectFlat(a_position.xyz + push);
    v_texCoord = a_texCoord.xy + vec2(0.0, a_texCoord.w * u_params.w);
    v_shading = vec3(a_texCoord.z, length(push) / kLitDepth, a_position.w);
}
