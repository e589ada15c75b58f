#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

// A program with uniform values of its own. Nodes with different materials are never drawn together.
class Material : public Object {
public:
    // Null for a null program.
    static Material* create(Program* program) { return program ? make<Material>(program) : nullptr; }
    // It may take the place of a material that is gone, which a command cannot tell from it.
    explicit Material(Program* value) : program(value) { noteUnseenChange(); }

    Program* getProgram() const { return program; }

    void setUniform(const std::string& name, float value) { set(name, value); }
    void setUniform(const std::string& name, Vec2 value) { set(name, value); }
    void setUniform(const std::string& name, Vec3 value) { set(name, value); }
    void setUniform(const std::string& name, Vec4 value) { set(name, value); }
    void setUniform(const std::string& name, const Mat4& value) { set(name, value); }
    // Bound to the units from 1 up.
    void setUniform(const std::string& name, Texture* value) { set(name, Handle<Texture>(value)); }

    // Uses the program with these values.
    void use(const Mat4& transform) const;

private:
    using Value = std::variant<float, Vec2, Vec3, Vec4, Mat4, Handle<Texture>>;

    void set(const std::string& name, Value value);

    Handle<Program> program;
    std::map<std::string, Value> values;
};

} // namespace engine
