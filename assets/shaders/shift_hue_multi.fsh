#include "hue.glsl"
#include "mask.glsl"
uniform vec3 u_shift; // for the mask's red, green and blue

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = withColor(texel, turnHue(texel.rgb, dot(u_shift, maskAt(v_texCoord).rgb)));
}
