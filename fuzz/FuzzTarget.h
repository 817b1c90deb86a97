#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A fuzz target is one .cpp file in this folder and one line in its CMakeLists.txt. The file
// defines LLVMFuzzerTestOneInput, as libFuzzer wants, and registers its seeds (and, if it needs
// them, a set-up run once before the first input and libFuzzer options of its own, which come
// before those of the command line) with one static FuzzTarget:
//
//     static const FuzzTarget target{seeds, setUp, {"-detect_leaks=0"}};
//
// Run with GYROLAB_FUZZ_SEEDS=folder, the target writes its seeds there and ends; that is how
// tools/gyrolab.sh fuzz builds each target's starting corpus from valid messages.
using FuzzInput = std::vector<uint8_t>;

struct FuzzTarget
{
    FuzzTarget(std::function<std::vector<FuzzInput>()> seeds, std::function<void()> setUp = {},
               std::vector<const char*> options = {});
};

// Ends the run as a finding, with the reason on stderr; libFuzzer keeps the input.
[[noreturn]] void fuzzFinding(const char* what);

// Checks a property of the code under test; a false one is a finding.
inline void fuzzCheck(bool holds, const char* what)
{
    if (!holds)
        fuzzFinding(what);
}
