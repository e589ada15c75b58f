uniform sampler2D u_mask;
uniform mat4 u_transform; // from the picture's texture coordinates to the mask's

vec4 maskAt(vec2 texCoord)
{
    return texture2D(u_mask, (u_transform * vec4(texCoord, 0.0, 1.0)).xy);
}
