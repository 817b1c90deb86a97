#pragma once

#include "core/ParameterModel.h"
#include "tests/support/Bytes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <initializer_list>

// Every device frame the tests send, expect or play the device with is built here, from core's
// own builders and constants: the manufacturer id and the family byte are never spelled out.
namespace frames
{
// F0, the manufacturer id, the family byte, the body, F7: a device message whose every byte
// after the family byte the caller spells out.
Bytes device(const Bytes& body);
Bytes device(std::initializer_list<uint8_t> body);

// F0 7E, the device number, the sub-id, the data, F7: a MIDI File Dump message.
Bytes fileDump(uint8_t deviceNumber, uint8_t subId, std::initializer_list<uint8_t> data);
// The loader's answer (WAIT, CANCEL, NAK or ACK) with its data byte.
Bytes handshake(uint8_t subId, uint8_t data, uint8_t deviceNumber = 0x00);

// The first keptBytes bytes of a frame (F0 counted), ended with F7.
Bytes cut(Bytes frame, int keptBytes);

//==============================================================================
// What the editor sends, by core's own builders.
Bytes command(uint8_t command, int index, int value);
Bytes setParam(int index, int value);
Bytes setSystemParam(int index, int value);
Bytes statusRequest();
Bytes dataRequest();
Bytes presetName(uint8_t slot, const juce::String& name);

//==============================================================================
// What the device answers.
Bytes statusReply(uint8_t lowestEditorVersion, uint8_t modelId, uint8_t firmwareMajor,
                  uint8_t firmwareMinor, bool loaderMode = false);
// Position and value each as a one-byte 7-bit group.
Bytes paramReply(int position, int value);
Bytes programDumpReply(uint8_t slot, const std::array<uint8_t, core::dumpLength>& program);
// The name field holds the first 35 of these bytes in 7-bit groups, zeros after them.
Bytes presetNameReply(const Bytes& nameBytes);
// Each character as its low 8 bits.
Bytes presetNameReply(const juce::String& name);
Bytes systemDumpReply(const std::array<uint8_t, core::systemParamCount>& system);
} // namespace frames
