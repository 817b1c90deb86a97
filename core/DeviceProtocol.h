#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace core
{
// Byte 1 of every device message, sent and received: the SysEx manufacturer id. 0x7D is the id
// MIDI sets aside for non-commercial and educational use: it belongs to no manufacturer, so these
// messages borrow no one's id.
constexpr uint8_t manufacturerId = 0x7D;

// Byte 2 of every device message: the device family.
constexpr uint8_t familyByte = 0x1E;

// Command codes (byte 3 of a device command).
constexpr uint8_t cmdStatusRequest = 0x01;
constexpr uint8_t cmdPrepareUpload = 0x07;
constexpr uint8_t cmdSetProgramParam = 0x08;
constexpr uint8_t cmdStorePreset = 0x0B;
constexpr uint8_t cmdSetPresetName = 0x0D;
constexpr uint8_t cmdSetSystemParam = 0x0E;
constexpr uint8_t cmdRequestData = 0x11;

constexpr int deviceCommandSize = 9;
constexpr int presetNameMessageSize = 47;
// The name field of the preset-name message: 40 bytes of 7-bit groups hold 35 characters.
constexpr int presetNameFieldSize = 40;
constexpr int maxPresetNameLength = 35;

// Writes command, index and value into bytes 3 to 7 of a 9-byte command frame. Index and value
// travel as two 7-bit bytes each, high first; the high byte is not masked, the callers never
// pass more than 127.
void fillDeviceCommand(uint8_t* frame, uint8_t command, int index, int value);

// A whole 9-byte device command: F0, manufacturer id, family, command, index, value, F7.
std::array<uint8_t, deviceCommandSize> makeDeviceCommand(uint8_t command, int index, int value);

// The 47-byte message that names a preset slot: the name's first 35 characters, each narrowed
// to its low 8 bits, in 7-bit groups, the rest of the 40-byte field zero.
std::array<uint8_t, presetNameMessageSize> makePresetNameMessage(uint8_t slot,
                                                                 const juce::String& name);

// 7-bit groups carry 8-bit bytes in system-exclusive data: a run of count (1 to 7) bytes becomes
// a header byte holding their top bits (bit 6 for the first byte) followed by their low 7 bits.
// pack writes count + 1 bytes to out; unpack reads count + 1 bytes from in.
void pack7BitGroup(uint8_t* out, const uint8_t* in, int count);
void unpack7BitGroup(uint8_t* out, const uint8_t* in, int count);

// Encodes count bytes as consecutive groups of up to 7; returns the number of bytes written
// (count + ceil(count / 7)).
int pack7BitGroups(uint8_t* out, const uint8_t* in, int count);
} // namespace core
