#include "poster.glsl"

attribute vec4 a_position;
attribute vec4 a_texCoord; // w: channel 0 in its fraction, channel 1 in its whole part as hundredths
uniform vec4 u_params;     // y: the surface's depth, z: the share of it that this track is shifted by, w: the channel
varying vec2 v_texCoord;
varying float v_strength;

void main()
{
    gl_Position = projectFlat(a_position.xyz + vec3(0.0, 0.0, u_params.y * u_params.z));
    v_texCoord = a_texCoord.xy;
    v_strength = mix(fract(a_texCoord.w), floor(a_texCoord.w) / 100.0, u_params.w);
}
