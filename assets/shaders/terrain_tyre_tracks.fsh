uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying float v_strength;

// Multiplied into the surface.
void main()
{
    vec4 track = texture2D(u_texture, v_texCoord) * v_strength;
    if (track.a < 0.01)
        discard;
    gl_FragColor = track;
}
