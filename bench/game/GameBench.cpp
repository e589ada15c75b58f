/*
 * Runs each game scenario in a process of its own and reports its figures through Google
 * Benchmark. The program has two roles: called with --scenario it runs one scenario and prints a
 * key and a value per line; otherwise it registers the benchmarks, which start it again in the
 * first role and parse those lines. A failure travels as the child's exit code, then as empty
 * figures, and last as this program's own exit code.
 */
#include "bench/game/Scenarios.h"
#include "engine/io/TempFolder.h"

#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

bool anyScenarioFailed = false;

// Empty when the scenario failed.
Figures runInOwnProcess(const std::string& name, const std::string& dataFolder)
{
    const double start = wallMilliseconds();
    const std::optional<std::string> output = runThisProgramAgain({"--scenario", name, dataFolder});
    if (!output)
        return {};
    Figures figures;
    std::istringstream lines(*output);
    std::string key;
    for (double value = 0; lines >> key >> value;)
        figures[key] = value;
    // Both processes read the same monotonic clock, so the difference includes starting the
    // process: from 5000 to 6200 is 1200 ms.
    if (const auto firstFrame = figures.extract("first_frame_at"))
        figures["ms"] = firstFrame.mapped() - start;
    return figures;
}

void measure(benchmark::State& state, const std::string& name)
{
    const engine::TempFolder dataFolder;
    // An untimed run first, so that the timed one finds a data folder already used.
    if (name == "WarmStart")
        runInOwnProcess(name, dataFolder.path());
    for (auto _ : state) {
        Figures figures = runInOwnProcess(name, dataFolder.path());
        if (figures.empty()) {
            anyScenarioFailed = true;
            state.SkipWithError("the scenario failed");
            break;
        }
        // Taking "ms" out leaves only the extra figures to become counters.
        state.SetIterationTime(figures.extract("ms").mapped() / 1e3);
        state.counters.insert(figures.begin(), figures.end());
    }
}

int printScenario(const std::string& name, const std::string& dataFolder)
{
    try {
        // The default six digits would round a clock reading such as 123456789.5 by hundreds.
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
