/*
 * Reads a program's two sources, expands their includes, compiles them and binds the attribute
 * locations in one task, then links in a second. The compile task resets the program first, so the
 * pair can run again on the same object.
 */
#include "core/render/ShaderTasks.h"

#include "engine/io/Files.h"

using namespace engine;

namespace {

std::string readSource(const std::string& file)
{
    std::string source = files().read(file);
    if (source.empty())
        files().noteMissingAsset(file);
    handleIncludes(source);
    return source;
}

} // namespace

void handleIncludes(std::string& source)
{
    for (std::size_t at = source.find("#include"); at != std::string::npos; at = source.find("#include", at)) {
        // On a last line without a newline the length comes out too large, and substr() stops at
        // the end of the text.
        const std::string line = source.substr(at, source.find('\n', at) - at);
        const std::size_t nameStart = line.find('"') + 1;
        const std::string text =
            files().read("shaders/" + line.substr(nameStart, line.find('"', nameStart) - nameStart));
        source.replace(at, line.size(), text);
        at += text.size();
    }
}

bool ShaderCompileTask::load()
{
    program->reset();
    program->compile(readSource(vertexFile), readSource(fragmentFile));
    for (const auto& [attribute, location] : bindings)
        program->bindAttribute(attribute, location);
    return true;
}

bool ShaderLinkTask::load()
{
    program->link();
    // Uniform locations are known only after a link.
    program->updateUniforms();
    return true;
}
