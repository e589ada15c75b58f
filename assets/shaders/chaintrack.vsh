uniform mat4 u_mvp;
uniform vec3 u_params; // shifts the strip
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;

void main()
{
    gl_Position = u_mvp * vec4(a_position.xyz + u_params, 1.0);
    v_texCoord = a_texCoord;
}
