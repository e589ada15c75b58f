#include "hue.glsl"
#include "mask.glsl"
uniform float u_shift;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = withColor(texel, mix(texel.rgb, turnHue(texel.rgb, u_shift), maskAt(v_texCoord).r));
}
