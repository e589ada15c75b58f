#pragma once

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A GLSL ES 1.00 shader program. Sources declare what they use of the standard interface, which use() fills:
//
//   attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;   at locations 0, 1 and 2
//   uniform mat4 u_mvp;              from the node's space to clip space
//   uniform mat4 u_model;            from the node's space to the world
//   uniform mat4 u_viewProjection;
//   uniform sampler2D u_texture;     unit 0
//
// Floats are highp by default. Sprites reach the shader already in world space, so their u_model is the identity.
class Program : public Object {
public:
    // Empty, and unusable until it is compiled and linked.
    static Program* create() { return make<Program>(); }
    ~Program() override;

    // Failures are logged.
    bool compile(const std::string& vertexSource, const std::string& fragmentSource);
    void bindAttribute(const std::string& name, unsigned location);
    bool link();
    void updateUniforms();
    // Drops the GL objects, so that the steps above can be taken again.
    void reset();
    bool isLinked() const;

    // Makes it current and sets the standard uniforms for the view being rendered.
    void use(const Mat4& transform);
    // -1 for a uniform that the program lacks.
    int getUniformLocation(std::string_view name) const;
    // These need the program to be in use.
    void setUniform(std::string_view name, int value) const;
    void setUniform(std::string_view name, float value) const;
    void setUniform(std::string_view name, Vec2 value) const;
    void setUniform(std::string_view name, Vec3 value) const;
    void setUniform(std::string_view name, Vec4 value) const;
    void setUniform(std::string_view name, const Mat4& value) const;

private:
    unsigned glName = 0;
    int generation = 0;
    bool linked = false;
    std::map<std::string, int, std::less<>> uniforms;
};

// The built-in programs.
inline const std::string kSpriteProgram = "sprite";                // texture times vertex colour
inline const std::string kCutoutProgram = "sprite_cutout";         // the same, leaving out what is mostly clear
inline const std::string kColorProgram = "color";                  // vertex colour only
inline const std::string kTextureProgram = "texture";              // position and texture coordinate only
inline const std::string kTintedTextureProgram = "texture_tinted"; // the same times "u_color", given in straight alpha

class ProgramCache {
public:
    // Drawn frames after the last compile, after which the GL's shader compiler gives back its memory (several MiB of
    // built-in function code); a later compile takes it up again.
    static constexpr int kFramesBeforeCompilerRelease = 60;

    void add(const std::string& name, Program* program) { byName[name] = program; }
    // Null for an unknown name. Built-in programs are built on first use.
    Program* find(const std::string& name);
    // After the context has been made anew.
    void rebuildBuiltIns();

    // Called by Program::compile and by the frame loop.
    void shaderCompiled() { framesSinceCompile = 0; }
    void frameDrawn();

private:
    std::map<std::string, Handle<Program>> byName;
    // Negative while the compiler holds nothing that it could give back.
    int framesSinceCompile = -1;
};

ProgramCache& programs();

} // namespace engine
