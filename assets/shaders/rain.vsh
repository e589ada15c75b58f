attribute vec4 a_position; // the drop's centre; w: -1 and 1 for the corners of its head, 0 for its tail
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
uniform vec3 u_camPos;
uniform vec3 u_offset; // how far the rain has fallen
uniform vec3 u_size;   // half the box that the drops were scattered in
uniform vec3 u_dir;
uniform vec2 u_dropSize; // half width, length
varying vec2 v_texCoord;

// The box is drawn in to about what the camera can see, so that few drops are wasted.
const float kCrowding = 0.6;

void main()
{
    vec3 reach = u_size * kCrowding;
    vec3 centre = u_camPos + mod(a_position.xyz * kCrowding + u_offset - u_camPos + reach, 2.0 * reach) - reach;
    vec3 across = vec3(-u_dir.y, u_dir.x, 0.0) * u_dropSize.x * a_position.w;
    vec3 back = u_dir * u_dropSize.y * (abs(a_position.w) - 1.0);
    gl_Position = u_mvp * vec4(centre + across + back, 1.0);
    v_texCoord = a_texCoord;
}
