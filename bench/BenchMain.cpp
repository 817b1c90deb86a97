/*
 * Runs every registered benchmark under a JUCE GUI initialiser and reports through FloorReporter.
 * The reporter keeps one time per benchmark and, at the end, prints each group's figures beside
 * that group's floor, with their ratio and any goal set through benchGoal. The exit code is 1 when
 * arguments are unrecognised or any benchmark skipped with an error, and 0 otherwise.
 */
#include "bench/BenchFloors.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
std::map<std::string, double>& goals()
{
    // A function-local static is built on its first call, so benchGoal works from static
    // initialisers in other files whatever order those run in.
    static std::map<std::string, double> table;
    return table;
}

// The console report as usual, then one table of every figure against its floor.
class FloorReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
        {
            if (run.error_occurred)
            {
                failed = true;
                continue;
            }
            // With repetitions, the median stands for the benchmark; without, its one run.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median")
                continue;
            auto name = run.run_name.str();
            // Once a median is stored, later single runs of that name are ignored. Before a median
            // arrives, only the first single run is kept, and the median then replaces it.
            if (!aggregate && medians.count(name) != 0)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (aggregate || times.count(name) == 0)
            {
                if (times.count(name) == 0)
                    order.push_back(name);
                times[name] = seconds;
            }
            if (aggregate)
                medians[name] = true;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %8s %8s\n", "figure against its floor", "figure", "floor",
                    "ratio", "goal");
        for (const auto& name : order)
        {
            const auto slash = name.find('/');
            // Only figures become rows. Names without a slash and floors are skipped, and so is
            // any figure whose group has no floor.
            if (slash == std::string::npos || name.substr(slash + 1) == "floor")
                continue;
            const auto group = name.substr(0, slash);
            const auto floor = times.find(group + "/floor");
            if (floor == times.end())
                continue;
            const auto goal = goals().find(group);
            char goalText[16] = "-";
            // With a goal of 1.3 the column reads "<= 1.3".
            if (goal != goals().end())
                std::snprintf(goalText, sizeof goalText, "<= %.2g", goal->second);
            std::printf("%-44s %12s %12s %8.2f %8s\n", name.c_str(), format(times[name]).c_str(),
                        format(floor->second).c_str(), times[name] / floor->second, goalText);
        }
        std::fflush(stdout);
    }

    // A benchmark whose work went wrong (it checks what it measured) fails the run; its
    // figures never do.
    bool failed = false;

private:
    static std::string format(double seconds)
    {
        char text[32];
        // Picks the largest unit the time reaches: 0.0025 s prints as "2.500 ms", and 4.2e-7 s as
        // "420.0 ns".
        if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
        else if (seconds >= 1e-6)
            std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
        else
            std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
        return text;
    }

    // Names in the order they were first reported, so the table follows the run order.
    std::vector<std::string> order;
    std::map<std::string, double> times;
    std::map<std::string, bool> medians;
};

// The benchmarks are not a JUCE application; as in the tests, a factory that makes none gives
// the framework's X error handlers.
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}
} // namespace

bool benchGoal(const char* group, double largestRatio)
{
    goals()[group] = largestRatio;
    return true;
}

int main(int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &noApplication;
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is reported and ends the
    // run before JUCE starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    juce::ScopedJuceInitialiser_GUI juce;
    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
