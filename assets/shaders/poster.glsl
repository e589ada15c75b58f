// The world is drawn like a poster: without foreshortening, so that an ink line is as thick everywhere on screen.
// Depth still decides what covers what.

uniform mat4 u_mvp;

vec4 projectFlat(vec2 point, float depth)
{
    vec4 onPaper = u_mvp * vec4(point, 0.0, 1.0);
    vec4 inDepth = u_mvp * vec4(point, clamp(depth, -4.0, 4.0), 1.0);
    onPaper.z = inDepth.z / inDepth.w * onPaper.w;
    return onPaper;
}

// For what lies flat, such as the road: the nearer a point is, the lower it is drawn. It is set back a little, so
// that shadows and wheels on it stay in front.
vec4 projectSlanted(vec3 point)
{
    return projectFlat(vec2(point.x, point.y - point.z), point.z - 0.1);
}
