uniform sampler2D u_texture;
varying vec2 v_texCoord;

void main()
{
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a < 0.1)
        discard;
    gl_FragColor = color;
}
