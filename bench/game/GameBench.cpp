#include "bench/game/Scenarios.h"
#include "engine/io/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>

namespace {

bool anyScenarioFailed = false;

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? "'\\''" : std::string(1, c);
    return quoted + "'";
}

// Empty when the scenario failed.
Figures runInOwnProcess(const std::string& name, const std::string& dataFolder)
{
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = shellQuoted(program) + " --scenario " + name + " " + shellQuoted(dataFolder);
    const double start = wallMilliseconds();
    FILE* output = popen(command.c_str(), "r");
    Figures figures;
    char key[64];
    for (double value = 0; output && std::fscanf(output, "%63s %lf", key, &value) == 2;)
        figures[key] = value;
    if (const auto firstFrame = figures.extract("first_frame_at"))
        figures["ms"] = firstFrame.mapped() - start;
    return output && pclose(output) == 0 ? figures : Figures();
}

void measure(benchmark::State& state, const std::string& name)
{
    const engine::TempFolder dataFolder;
    if (name == "WarmStart")
        runInOwnProcess(name, dataFolder.path());
    for (auto _ : state) {
        Figures figures = runInOwnProcess(name, dataFolder.path());
        if (figures.empty()) {
            anyScenarioFailed = true;
            state.SkipWithError("the scenario failed");
            break;
        }
        state.SetIterationTime(figures.extract("ms").mapped() / 1e3);
        state.counters.insert(figures.begin(), figures.end());
    }
}

int printScenario(const std::string& name, const std::string& dataFolder)
{
    try {
        for (const auto& [key, value] : runScenario(name, dataFolder))
            std::cout << key << ' ' << std::setprecision(15) << value << '\n';
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& error) {
        std::cerr << name << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--scenario")
        return printScenario(argv[2], argv[3]);

    for (const char* name : {"FirstStart", "WarmStart", "RaceLoad", "RaceUpdate", "RaceUpdateFar", "RaceFrame"})
        benchmark::RegisterBenchmark(name, measure, name)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyScenarioFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
