uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec3 v_shading;

void main()
{
    float light = mix(v_shading.x, 1.0, min(v_shading.y, 1.0));
    gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(vec3(light), 1.0) * v_shading.z;
}
