/*
 * Builds the outgoing system-exclusive messages and moves bytes into and out of 7-bit groups.
 * Command frames and the preset-name message start with the same F0, manufacturer and family
 * bytes. The name message packs its text through pack7BitGroups, which cuts the input into runs
 * for pack7BitGroup.
 */
#include "core/DeviceProtocol.h"

#include <algorithm>

namespace core
{
void fillDeviceCommand(uint8_t* frame, uint8_t command, int index, int value)
{
    const auto index16 = static_cast<uint16_t>(index);
    const auto value16 = static_cast<uint16_t>(value);
    frame[3] = command;
    // Example: index 5 is sent as 0x00 then 0x05, and value 100 as 0x00 then 0x64.
    frame[4] = static_cast<uint8_t>(index16 >> 7);
    frame[5] = static_cast<uint8_t>(index16 & 0x7F);
    frame[6] = static_cast<uint8_t>(value16 >> 7);
    frame[7] = static_cast<uint8_t>(value16 & 0x7F);
}

std::array<uint8_t, deviceCommandSize> makeDeviceCommand(uint8_t command, int index, int value)
{
    // Bytes 3 to 7 start at zero and are filled in by fillDeviceCommand.
    std::array<uint8_t, deviceCommandSize> frame{0xF0, manufacturerId, familyByte, 0, 0, 0, 0, 0,
                                                 0xF7};
    fillDeviceCommand(frame.data(), command, index, value);
    return frame;
}

std::array<uint8_t, presetNameMessageSize> makePresetNameMessage(uint8_t slot,
                                                                 const juce::String& name)
{
    std::array<uint8_t, presetNameMessageSize> message{};
    message[0] = 0xF0;
    message[1] = manufacturerId;
    message[2] = familyByte;
    message[3] = cmdSetPresetName;
    message[4] = 0x00;
    message[5] = slot;
    message[presetNameMessageSize - 1] = 0xF7;

    // At most 35 characters make five full groups of eight bytes. That exactly fills the 40-byte
    // field from byte 6 to byte 45, with F7 at byte 46.
    const int length = std::min(name.length(), maxPresetNameLength);
    uint8_t narrowed[maxPresetNameLength] = {};
    for (int i = 0; i < length; ++i)
        narrowed[i] = static_cast<uint8_t>(name[i] & 0xFF);

    pack7BitGroups(message.data() + 6, narrowed, length);
    return message;
}

void pack7BitGroup(uint8_t* out, const uint8_t* in, int count)
{
    uint8_t header = 0;
    for (int k = 0; k < count; ++k)
    {
        // Example: 0xE9 as the first byte sets header bit 6 and stores 0x69.
        if ((in[k] & 0x80) != 0)
            header = static_cast<uint8_t>(header | (1 << (6 - k)));
        out[k + 1] = static_cast<uint8_t>(in[k] & 0x7F);
    }
    out[0] = header;
}

void unpack7BitGroup(uint8_t* out, const uint8_t* in, int count)
{
    const uint8_t header = in[0];
    for (int k = 0; k < count; ++k)
    {
        const bool high = (header & (1 << (6 - k))) != 0;
        out[k] = static_cast<uint8_t>(in[k + 1] | (high ? 0x80 : 0x00));
    }
}

int pack7BitGroups(uint8_t* out, const uint8_t* in, int count)
{
    int written = 0;
    for (int start = 0; start < count; start += 7)
    {
        // Example: ten bytes make runs of 7 and 3, which write 8 + 4 = 12 bytes.
        const int run = std::min(7, count - start);
        pack7BitGroup(out + written, in + start, run);
        written += run + 1;
    }
    return written;
}
} // namespace core
