#pragma once

#include "engine/render/Program.h"

// Registers the game's shader programs with the engine, by name. They are compiled by reloadable load tasks: at the end
// of loading, and again whenever the GL context has been made anew.
class ShaderManager {
public:
    static ShaderManager* getInstance();

    void addShader(const std::string& name, const std::string& vertexFile, const std::string& fragmentFile);

private:
    ShaderManager() { initShaders(); }
    void initShaders();

    std::vector<engine::Handle<engine::Program>> shaders;
};
