#include "hue.glsl"

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = withColor(texel, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))));
}
