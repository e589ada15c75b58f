uniform sampler2D u_texture;
varying vec2 v_texCoord;

// Blended with straight alpha.
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a < 0.02)
        discard;
    gl_FragColor = vec4(color.rgb / color.a, color.a);
}
