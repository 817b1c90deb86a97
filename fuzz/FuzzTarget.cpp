/*
 * Holds the one registration a fuzz target makes and acts on it when libFuzzer starts: with the
 * seeds variable set it writes the seeds as files and exits, otherwise it puts the target's
 * options before the command line's and runs its set-up.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct Registered
{
    std::function<std::vector<FuzzInput>()> seeds;
    std::function<void()> setUp;
    std::vector<const char*> options;
};

Registered& registered()
{
    // A function-local static, so a FuzzTarget built by another file's static initializer finds it
    // constructed.
    static Registered target;
    return target;
}

void writeSeeds(const std::string& folder)
{
    int index = 0;
    for (const auto& seed : registered().seeds())
    {
        // Files are named seed-0, seed-1 and so on, in the order the seeds come.
        const auto path = folder + "/seed-" + std::to_string(index++);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(seed.data(), 1, seed.size(), file) != seed.size())
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
        std::fclose(file);
    }
    std::printf("%d seeds written to %s\n", index, folder.c_str());
}
} // namespace

FuzzTarget::FuzzTarget(std::function<std::vector<FuzzInput>()> seeds, std::function<void()> setUp,
                       std::vector<const char*> options)
{
    // A second FuzzTarget replaces the first.
    registered() = {std::move(seeds), std::move(setUp), std::move(options)};
}

void fuzzFinding(const char* what)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// libFuzzer reads its options after this, from the arguments as left here.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (const char* folder = std::getenv("GYROLAB_FUZZ_SEEDS"))
    {
        writeSeeds(folder);
        std::exit(0);
    }

    if (!registered().options.empty())
    {
        // Static, since libFuzzer reads argv after this returns; the program name comes first,
        // then the target's options, the command line's, and a null not counted in argc.
        static std::vector<char*> arguments;
        arguments.assign(*argv, *argv + 1);
        for (const char* option : registered().options)
            arguments.push_back(const_cast<char*>(option));
        arguments.insert(arguments.end(), *argv + 1, *argv + *argc);
        arguments.push_back(nullptr);
        *argc = static_cast<int>(arguments.size()) - 1;
        *argv = arguments.data();
    }

    if (registered().setUp)
        registered().setUp();
    return 0;
}
