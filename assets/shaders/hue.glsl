uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

// Turns the colour about the grey axis. It is linear, so premultiplied colours stay so.
vec3 turnHue(vec3 color, float turns)
{
    const vec3 axis = vec3(0.57735);
    float angle = 6.28319 * turns;
    return mix(axis * dot(axis, color), color, cos(angle)) + cross(axis, color) * sin(angle);
}

vec4 withColor(vec4 texel, vec3 color)
{
    return vec4(clamp(color, 0.0, texel.a), texel.a) * v_color;
}
