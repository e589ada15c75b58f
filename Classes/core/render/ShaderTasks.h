#pragma once

#include "core/loading/LoadTask.h"
#include "engine/render/Program.h"

// Replaces each #include "file" line with that file of "shaders/". Includes do not nest.
void handleIncludes(std::string& source);

// Both tasks are done even when they fail: the engine logs that, and the program stays unusable.
class ShaderCompileTask : public LoadTask {
public:
    ShaderCompileTask(engine::Program* target, std::string vertexPath, std::string fragmentPath)
        : program(target), vertexFile(std::move(vertexPath)), fragmentFile(std::move(fragmentPath))
    {}

    void addParameter(const std::string& attribute, unsigned location) { bindings.emplace_back(attribute, location); }
    bool load() override;

private:
    engine::Program* program;
    std::string vertexFile;
    std::string fragmentFile;
    std::vector<std::pair<std::string, unsigned>> bindings;
};

class ShaderLinkTask : public LoadTask {
public:
    explicit ShaderLinkTask(engine::Program* target) : program(target) {}

    bool load() override;

private:
    engine::Program* program;
};
