uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_tint;

void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_tint;
    // What is clear must leave no depth, or it would cut into the props behind it.
    if (color.a < 0.1)
        discard;
    gl_FragColor = color;
}
