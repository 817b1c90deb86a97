#include "core/PresetFile.h"

#include "core/DumpOrder.h"

#include <algorithm>

namespace core
{
namespace
{
// What the conversion of an older file touches: files of versions 0 to 2 get the woofer
// hi-pass at its default and the hi-pass slope at "No Filt"; files of versions 0 and 1 also get
// both rotors' fast speeds raised.
constexpr uint8_t wooferHiPassDefault = 2;
constexpr uint8_t hiPassSlopeNoFilter = 0;
constexpr int drumFastSpeedParam = 36;
constexpr int hornFastSpeedParam = 58;
constexpr uint8_t fastSpeedRaise = 20;
} // namespace

PresetImage encodePresetFile(const ProgramBytes& params)
{
    PresetImage image = params;
    for (int j = 0; j < editableParamCount; ++j)
        image[static_cast<std::size_t>(j)] = params[dumpOrder[static_cast<std::size_t>(j)]];
    return image;
}

PresetFileReading decodePresetFile(const uint8_t* bytes, std::size_t bytesRead, bool fileHasMore,
                                   uint8_t currentModelId)
{
    PresetFileReading reading;
    if (bytes == nullptr || fileHasMore || bytesRead != static_cast<std::size_t>(presetFileSize))
        return reading;

    reading.version = bytes[paramPresetVersion];
    if (bytes[paramModelId] != currentModelId)
        reading.verdict = PresetFileVerdict::otherModel;
    else if (reading.version != presetDataVersion)
        reading.verdict = PresetFileVerdict::otherVersion;
    else
        reading.verdict = PresetFileVerdict::take;

    std::copy(bytes, bytes + presetFileSize, reading.params.begin());
    std::copy(bytes, bytes + dumpLength, reading.dump.begin());
    applyDumpOrder(reading.params, reading.dump);
    return reading;
}

void convertPresetVersion(ProgramBytes& params, uint8_t fileVersion)
{
    if (fileVersion <= 2)
    {
        params[paramWooferHiPassFreq] = wooferHiPassDefault;
        params[paramHiPassSlope] = hiPassSlopeNoFilter;
    }
    if (fileVersion <= 1)
    {
        // As bytes: a value near the top wraps round, whatever the knob's range.
        params[drumFastSpeedParam] =
            static_cast<uint8_t>(params[drumFastSpeedParam] + fastSpeedRaise);
        params[hornFastSpeedParam] =
            static_cast<uint8_t>(params[hornFastSpeedParam] + fastSpeedRaise);
    }
    params[paramPresetVersion] = presetDataVersion;
}

juce::String presetNameFromFileName(const juce::String& fileName)
{
    return fileName.upToFirstOccurrenceOf(".", false, false).substring(0, presetNameLength);
}
} // namespace core
