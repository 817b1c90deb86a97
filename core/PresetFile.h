#pragma once

#include "core/ParameterModel.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace core
{
// A preset file (".pst") is the program as 100 bytes, with no header and no checksum: bytes 0 to
// 87 hold the editable parameters in the device's dump order (DumpOrder.h), bytes 88 to 96 the
// carried parameters 88 to 96, then the preset data version, the model id and the loader flag.
constexpr int presetFileSize = programParamCount;
using PresetImage = std::array<uint8_t, presetFileSize>;
using ProgramBytes = std::array<uint8_t, programParamCount>;
using DumpBytes = std::array<uint8_t, dumpLength>;

// The file a save writes for the program parameters as they are, indexed by parameter number.
PresetImage encodePresetFile(const ProgramBytes& params);

enum class PresetFileVerdict
{
    take,         // made for the current model with this editor's data version
    wrongSize,    // not exactly presetFileSize bytes: refused
    otherModel,   // made for another model than the one the device last reported: refused
    otherVersion, // made with another data version: taken only if the user agrees, converted
};

// What a file read from disk holds, and whether the editor may take it.
struct PresetFileReading
{
    PresetFileVerdict verdict = PresetFileVerdict::wrongSize;
    // The file's data version (byte 97), for the conversion; 0 for a file of the wrong size.
    uint8_t version = 0;
    // What the editor takes, unless the size is wrong: every parameter from its byte, then the
    // dump positions 0 to 97 from theirs, so that parameter 88 ends with byte 96.
    ProgramBytes params{};
    DumpBytes dump{};
};

// Reads the bytes a file gave: bytesRead of them at bytes, and whether the file held more than
// were read. The model and version tests look only at bytes that came from the file.
PresetFileReading decodePresetFile(const uint8_t* bytes, std::size_t bytesRead, bool fileHasMore,
                                   uint8_t currentModelId);

// Brings the parameters of a file made with an older data version in line with this editor's,
// and gives them this editor's version number. A version above it only gets the number.
void convertPresetVersion(ProgramBytes& params, uint8_t fileVersion);

// A preset name holds at most this many characters: the store dialog takes no more, and a preset
// file gives its preset the file name up to its first dot, cut to this length.
constexpr int presetNameLength = 30;
juce::String presetNameFromFileName(const juce::String& fileName);
} // namespace core
