/*
 * Makes a program object for each shader straight away and leaves compiling and linking to
 * AssetLoader's reloadable tasks. The first getInstance() call sets this off through the
 * constructor, so the programs are registered by name before they are compiled.
 */
#include "core/render/ShaderManager.h"

#include "core/loading/AssetLoader.h"
#include "core/render/ShaderTasks.h"
#include "engine/render/Gl.h"

using namespace engine;

ShaderManager* ShaderManager::getInstance()
{
    static ShaderManager instance;
    return &instance;
}

void ShaderManager::initShaders()
{
    constexpr struct {
        const char* name;
        const char* otherFile = nullptr;
    } kShaders[] = {
        {"terrain_tyre_tracks"},
        {"terrain_surface"},
        {"terrain"},
        {"water"},
        {"wall"},
        {"tunnel"},
        {"rain"},
        {"progressbar_circle"},
        {"challenge_progressbar", "progressbar_circle"},
        {"shift_hue"},
        {"shift_hue_masked"},
        {"shift_hue_multi"},
        {"chaintrack"},
        {"desaturate"},
    };
    for (const auto& shader : kShaders) {
        // "water" reads shaders/water.vsh and .fsh, while "challenge_progressbar" is a separate
        // program built from the progressbar_circle files.
        const std::string stem = std::string("shaders/") + (shader.otherFile ? shader.otherFile : shader.name);
        addShader(shader.name, stem + ".vsh", stem + ".fsh");
    }
}

void ShaderManager::addShader(const std::string& name, const std::string& vertexFile, const std::string& fragmentFile)
{
    // The tasks get a plain pointer; the handle in this list is what holds the program for them.
    Program* program = shaders.emplace_back(Program::create());
    auto compileTask = std::make_unique<ShaderCompileTask>(program, vertexFile, fragmentFile);
    compileTask->addParameter("a_position", gl::kPositionLocation);
    compileTask->addParameter("a_texCoord", gl::kTexCoordLocation);
    // Compiling is queued ahead of linking, because attribute locations take effect only at a
    // link.
    AssetLoader::addReloadableTask(std::move(compileTask));
    AssetLoader::addReloadableTask(std::make_unique<ShaderLinkTask>(program));
    programs().add(name, program);
}
