// The ".pst" preset file as the editor reads it from disk: any number of bytes, with or without
// more behind them, for any model the device last reported. Only a file of exactly 100 bytes is
// taken, and then every parameter comes from its dump position; a refused file gives nothing.
// The conversion of an older file touches only the parameters it names, and the preset name a
// file name gives fits the preset selector.
//
// Input: one byte of flags (bit 0: the file holds more than was read; bits 1 and 2: the model
// the device last reported, 3 being none the editor knows), one byte n, n bytes of a file name,
// then the file's bytes, in a buffer exactly as long as they are.
#include "core/DumpOrder.h"
#include "core/PresetFile.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <memory>

namespace
{
using core::PresetFileVerdict;

void checkRefused(const core::PresetFileReading& reading)
{
    fuzzCheck(reading.verdict == PresetFileVerdict::wrongSize,
              "a file not of exactly 100 bytes taken");
    fuzzCheck(reading.version == 0, "a refused file gives a version");
    fuzzCheck(
        std::all_of(reading.params.begin(), reading.params.end(),
                    [](uint8_t b) { return b == 0; }) &&
            std::all_of(reading.dump.begin(), reading.dump.end(), [](uint8_t b) { return b == 0; }),
        "a refused file gives parameters");
}

void checkRead(const core::PresetFileReading& reading, const uint8_t* file, uint8_t model)
{
    const uint8_t version = file[core::paramPresetVersion];
    const auto expected = file[core::paramModelId] != model    ? PresetFileVerdict::otherModel
                          : version != core::presetDataVersion ? PresetFileVerdict::otherVersion
                                                               : PresetFileVerdict::take;
    fuzzCheck(reading.verdict == expected, "a verdict that is not the file's model and version");
    fuzzCheck(reading.version == version, "a version that is not byte 97");
    fuzzCheck(std::equal(reading.dump.begin(), reading.dump.end(), file),
              "dump positions that are not the file's first 98 bytes");
    for (std::size_t j = 0; j < static_cast<std::size_t>(core::editableParamCount); ++j)
        fuzzCheck(reading.params[core::dumpOrder[j]] == file[j],
                  "an editable parameter that is not the byte of its dump position");
    fuzzCheck(reading.params[88] == file[96], "parameter 88 is not the byte of position 96");
    fuzzCheck(std::equal(reading.params.begin() + 89, reading.params.end(), file + 89),
              "a carried parameter that is not its byte");

    // Saved again, the file comes back as it was, but for byte 88, which holds what parameter
    // 88 took: byte 96.
    const auto saved = core::encodePresetFile(reading.params);
    for (int i = 0; i < core::presetFileSize; ++i)
        fuzzCheck(saved[static_cast<std::size_t>(i)] == (i == 88 ? file[96] : file[i]),
                  "a file read and saved again that changed");
}

void checkConversion(const core::ProgramBytes& before, uint8_t version)
{
    auto after = before;
    core::convertPresetVersion(after, version);
    fuzzCheck(after[core::paramPresetVersion] == core::presetDataVersion,
              "a converted preset without this editor's version");
    for (int i = 0; i < core::programParamCount; ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        const bool named = i == 36 || i == 58 || i == core::paramWooferHiPassFreq ||
                           i == core::paramHiPassSlope || i == core::paramPresetVersion;
        fuzzCheck(named || after[at] == before[at], "the conversion touched another parameter");
    }
    const bool hiPassReset = version <= 2;
    fuzzCheck((after[core::paramWooferHiPassFreq] == 2 && after[core::paramHiPassSlope] == 0) ||
                  (!hiPassReset &&
                   after[core::paramWooferHiPassFreq] == before[core::paramWooferHiPassFreq] &&
                   after[core::paramHiPassSlope] == before[core::paramHiPassSlope]),
              "the woofer hi-pass converted for the wrong versions");
    const uint8_t raise = version <= 1 ? 20 : 0;
    fuzzCheck(after[36] == static_cast<uint8_t>(before[36] + raise) &&
                  after[58] == static_cast<uint8_t>(before[58] + raise),
              "the fast speeds raised for the wrong versions, or not as bytes");
}

void checkName(const juce::String& fileName)
{
    const auto name = core::presetNameFromFileName(fileName);
    fuzzCheck(name.length() <= core::presetNameLength, "a preset name over 30 characters");
    fuzzCheck(!name.containsChar('.'), "a preset name with a dot");
    fuzzCheck(fileName.startsWith(name), "a preset name that does not begin the file name");
    fuzzCheck(name.length() == core::presetNameLength || fileName.length() == name.length() ||
                  fileName[name.length()] == '.',
              "a preset name cut before its first dot or its 30th character");
}

std::vector<FuzzInput> seeds()
{
    core::ProgramBytes params{};
    for (std::size_t i = 0; i < params.size(); ++i)
        params[i] = static_cast<uint8_t>(i * 7 % 128);
    params[core::paramPresetVersion] = core::presetDataVersion;

    const auto input = [](uint8_t flags, const std::string& name, const FuzzInput& file)
    {
        FuzzInput result{flags, static_cast<uint8_t>(name.size())};
        result.insert(result.end(), name.begin(), name.end());
        result.insert(result.end(), file.begin(), file.end());
        return result;
    };
    const auto file = [&](uint8_t version, uint8_t model)
    {
        auto p = params;
        p[core::paramPresetVersion] = version;
        p[core::paramModelId] = model;
        const auto image = core::encodePresetFile(p);
        return FuzzInput(image.begin(), image.end());
    };

    std::vector<FuzzInput> result;
    for (uint8_t model : {0, 1, 2})
        result.push_back(input(static_cast<uint8_t>(model << 1), "Warm.Lead.pst",
                               file(core::presetDataVersion, model)));
    for (uint8_t version : {0, 1, 2, 7})
        result.push_back(input(0, "Old Session.pst", file(version, 0)));
    auto shorter = file(core::presetDataVersion, 0);
    shorter.pop_back();
    result.push_back(input(0, "short.pst", shorter));
    result.push_back(input(1, "longer.pst", file(core::presetDataVersion, 0)));
    result.push_back(input(2, "A name of forty characters with no dot..", file(3, 1)));
    return result;
}
} // namespace

static const FuzzTarget target{seeds};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096 || static_cast<size_t>(data[1]) + 2 > size)
        return 0;

    const bool fileHasMore = (data[0] & 1) != 0;
    const auto model = static_cast<uint8_t>((data[0] >> 1) & 3);
    const std::size_t nameLength = data[1];
    juce::String fileName;
    for (std::size_t i = 0; i < nameLength; ++i)
        fileName += juce::String::charToString(static_cast<juce::juce_wchar>(data[2 + i]));

    // The file's bytes alone, so that a read past them is caught.
    const std::size_t fileSize = size - 2 - nameLength;
    const auto file = std::make_unique<uint8_t[]>(fileSize);
    std::copy(data + 2 + nameLength, data + size, file.get());

    const auto reading = core::decodePresetFile(file.get(), fileSize, fileHasMore, model);
    if (fileHasMore || fileSize != static_cast<std::size_t>(core::presetFileSize))
        checkRefused(reading);
    else
    {
        checkRead(reading, file.get(), model);
        checkConversion(reading.params, reading.version);
    }
    checkName(fileName);
    return 0;
}
