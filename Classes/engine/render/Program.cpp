/*
 * Builds shader programs, passes uniform values to them and keeps the built-in ones by name. A
 * program goes through compile(), link() and updateUniforms() in that order, and setUniform()
 * finds locations only in the table that the last step fills. Each program remembers the context
 * generation it was compiled in, so that a name from a lost context is neither used nor deleted.
 */
#include "engine/render/Program.h"

#include "engine/io/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr GLsizei kMaxTextBytes = 1024;

constexpr const char* kVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// Ends inside main(): buildBuiltIn() appends a body and the closing brace.
constexpr const char* kFragmentStart = R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
)";

const std::map<std::string, const char*>& builtInBodies()
{
    // Tinting keeps the result premultiplied by scaling all four channels by u_color.a: a texel of
    // 0.5 in each channel under (1, 0, 0, 0.5) gives (0.25, 0, 0, 0.25).
    static const std::map<std::string, const char*> bodies = {
        {kSpriteProgram, "gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;"},
        {kCutoutProgram, "vec4 texel = texture2D(u_texture, v_texCoord);"
                         "if (texel.a < 0.3) discard;"
                         "gl_FragColor = texel * v_color;"},
        {kColorProgram, "gl_FragColor = v_color;"},
        {kTextureProgram, "gl_FragColor = texture2D(u_texture, v_texCoord);"},
        {kTintedTextureProgram,
         "gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(u_color.rgb, 1.0) * u_color.a;"},
    };
    return bodies;
}

bool attachShader(GLuint program, GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    // GLSL ES has no default float precision in fragment shaders, so a source that names none
    // needs the first piece.
    const char* pieces[] = {"precision highp float;\n#line 1\n", source.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, shader);
    } else {
        char text[kMaxTextBytes] = "";
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("A %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
    }
    // An attached shader is only marked here and lives on until its program lets go of it.
    glDeleteShader(shader);
    return compiled;
}

void buildBuiltIn(Program& program, const char* body)
{
    if (program.compile(kVertexSource, std::string(kFragmentStart) + body + "}") && program.link())
        program.updateUniforms();
}

} // namespace

Program::~Program()
{
    reset();
}

bool Program::compile(const std::string& vertexSource, const std::string& fragmentSource)
{
    // Must come before the generation is overwritten, which tells reset() whether the old name may
    // be deleted.
    reset();
    generation = gl::contextGeneration();
    if (generation == 0)
        return false;
    programs().shaderCompiled();
    glName = glCreateProgram();
    // Attribute locations take effect at the next link, so a caller's own bindAttribute() calls
    // belong between compile() and link().
    bindAttribute("a_position", gl::kPositionLocation);
    bindAttribute("a_color", gl::kColorLocation);
    bindAttribute("a_texCoord", gl::kTexCoordLocation);
    if (attachShader(glName, GL_VERTEX_SHADER, vertexSource) &&
        attachShader(glName, GL_FRAGMENT_SHADER, fragmentSource))
        return true;
    reset();
    return false;
}

void Program::bindAttribute(const std::string& name, unsigned location)
{
    if (glName)
        glBindAttribLocation(glName, location, name.c_str());
}

bool Program::link()
{
    if (!glName)
        return false;
    glLinkProgram(glName);
    GLint status = GL_FALSE;
    glGetProgramiv(glName, GL_LINK_STATUS, &status);
    linked = status == GL_TRUE;
    if (!linked) {
        char text[kMaxTextBytes] = "";
        glGetProgramInfoLog(glName, sizeof text, nullptr, text);
        log("A shader program does not link: %s", text);
    }
    return linked;
}

void Program::updateUniforms()
{
    uniforms.clear();
    GLint count = 0;
    if (isLinked())
        glGetProgramiv(glName, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[kMaxTextBytes] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(glName, i, sizeof name, nullptr, &size, &type, name);
        const std::string_view fullName = name;
        // GL reports an array with its first index, so "u_points[0]" is stored as "u_points"; a
        // name without a bracket is taken whole.
        uniforms.emplace(fullName.substr(0, fullName.find('[')), glGetUniformLocation(glName, name));
    }
}

void Program::reset()
{
    // In a newer context the same number may belong to another program, so an old name is just
    // forgotten.
    if (glName && generation == gl::contextGeneration())
        glDeleteProgram(glName);
    glName = 0;
    linked = false;
    uniforms.clear();
}

bool Program::isLinked() const
{
    return linked && generation == gl::contextGeneration();
}

void Program::use(const Mat4& transform)
{
    glUseProgram(isLinked() ? glName : 0);
    const Mat4& viewProjection = renderer().getViewProjection();
    setUniform("u_mvp", viewProjection * transform);
    setUniform("u_model", transform);
    setUniform("u_viewProjection", viewProjection);
}

int Program::getUniformLocation(std::string_view name) const
{
    const auto entry = uniforms.find(name);
    // GL ignores values for location -1, so use() can set "u_model" although the built-in shaders
    // lack it.
    return entry == uniforms.end() ? -1 : entry->second;
}

void Program::setUniform(std::string_view name, int value) const
{
    glUniform1i(getUniformLocation(name), value);
}

void Program::setUniform(std::string_view name, float value) const
{
    glUniform1f(getUniformLocation(name), value);
}

void Program::setUniform(std::string_view name, Vec2 value) const
{
    glUniform2f(getUniformLocation(name), value.x, value.y);
}

void Program::setUniform(std::string_view name, Vec3 value) const
{
    glUniform3f(getUniformLocation(name), value.x, value.y, value.z);
}

void Program::setUniform(std::string_view name, Vec4 value) const
{
    glUniform4f(getUniformLocation(name), value.x, value.y, value.z, value.w);
}

void Program::setUniform(std::string_view name, const Mat4& value) const
{
    // ES 2 accepts only GL_FALSE for transposing, so the matrix must already lie column by column.
    glUniformMatrix4fv(getUniformLocation(name), 1, GL_FALSE, &value[0][0]);
}

ProgramCache& programs()
{
    static auto& instance = *new ProgramCache;
    return instance;
}

Program* ProgramCache::find(const std::string& name)
{
    if (const auto known = byName.find(name); known != byName.end())
        return known->second;
    const auto builtIn = builtInBodies().find(name);
    if (builtIn == builtInBodies().end())
        return nullptr;
    // Stored before it is built, so a failed build is not repeated by later calls, which get this
    // same program.
    Program* program = byName[name] = Program::create();
    buildBuiltIn(*program, builtIn->second);
    return program;
}

// Compiles into the existing objects, so pointers to them stay good in a new context. Built-ins
// not yet asked for are left to find().
void ProgramCache::rebuildBuiltIns()
{
    for (const auto& [name, body] : builtInBodies()) {
        if (const auto known = byName.find(name); known != byName.end())
            buildBuiltIn(*known->second, body);
    }
}

void ProgramCache::frameDrawn()
{
    // A negative count means no release is due. It is tested before the increment, or -1 would
    // climb to 0 and start a new count.
    if (framesSinceCompile >= 0 && ++framesSinceCompile >= kFramesBeforeCompilerRelease) {
        glReleaseShaderCompiler();
        framesSinceCompile = -1;
    }
}

} // namespace engine
