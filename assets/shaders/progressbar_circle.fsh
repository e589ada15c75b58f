// Shows the share of a ring that lies clockwise from its foot. The picture must be a whole texture.
uniform sampler2D u_texture;
uniform float u_progress;
varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    vec2 fromCentre = v_texCoord - 0.5;
    float turns = 0.5 + atan(fromCentre.x, -fromCentre.y) / 6.28319;
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * clamp((u_progress - turns) * 300.0 + 0.5, 0.0, 1.0);
}
