#include "poster.glsl"

attribute vec4 a_position; // w: 1 on the surface
attribute vec2 a_texCoord;
uniform float u_time;
varying vec2 v_texCoord;

const float kWaveHeight = 0.06;
const float kRepeatsPerUnit = 0.125;

void main()
{
    float wave = a_position.w * kWaveHeight * sin(a_position.x * 0.9 + u_time * 2.5);
    gl_Position = projectFlat(a_position.xyz + vec3(0.0, wave, 0.0));
    // By the world's x, so that ripples are as long in a puddle as in a lake.
    v_texCoord = vec2(a_position.x * kRepeatsPerUnit + u_time * 0.05, a_texCoord.y);
}
