uniform mat4 u_model;
uniform mat4 u_viewProjection;

// The ground and what belongs to it are drawn like a poster: without foreshortening, so that an ink line is as thick
// everywhere on screen. Depth still decides what covers what.
vec4 projectFlat(vec3 point)
{
    // Set back a little, so that shadows and wheels on the road stay in front of it.
    const float kSetBack = 0.1;
    const float kDeepest = 4.0;

    vec4 world = u_model * vec4(point, 1.0);
    vec4 onPaper = u_viewProjection * vec4(world.xy, 0.0, 1.0);
    vec4 inDepth = u_viewProjection * vec4(world.xy, clamp(world.z - kSetBack, -kDeepest, kDeepest), 1.0);
    onPaper.z = inDepth.z / inDepth.w * onPaper.w;
    return onPaper;
}
