#pragma once

// Every benchmark here is read against a floor: a plain JUCE program doing the same work,
// measured in the same binary on the same machine. Benchmarks come in groups named
// "Group/floor" and "Group/figure"; the report prints each figure beside its group's floor as a
// ratio, and beside the group's goal when it has one. Figures are printed, never asserted.
//
// A new benchmark is one .cpp file in this folder: register the floor and the figure with
// BENCHMARK(...)->Name("Group/floor") and ->Name("Group/figure"), and, where the group has a
// goal, one line:
//     static const bool goal = benchGoal("Group", 1.3);

// The largest ratio figure / floor the group aims for. Returns true, for a static initialiser.
bool benchGoal(const char* group, double largestRatio);
