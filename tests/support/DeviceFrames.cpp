/*
 * Builds raw frames for the tests: device messages wrapped in F0, the manufacturer id, the family
 * byte and F7, File Dump messages, cut-short frames, and the replies a device would send. Messages
 * from the editor side come from core's own builders, so tests compare against exactly what the
 * editor sends. Reply bodies are laid out here from core's reply codes and packing helpers.
 */
#include "tests/support/DeviceFrames.h"

#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"

namespace frames
{
Bytes device(const Bytes& body)
{
    Bytes frame{0xF0, core::manufacturerId, core::familyByte};
    frame.insert(frame.end(), body.begin(), body.end());
    frame.push_back(0xF7);
    return frame;
}

Bytes device(std::initializer_list<uint8_t> body)
{
    return device(Bytes(body));
}

Bytes fileDump(uint8_t deviceNumber, uint8_t subId, std::initializer_list<uint8_t> data)
{
    Bytes frame{0xF0, core::fileDumpId, deviceNumber, subId};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(0xF7);
    return frame;
}

Bytes handshake(uint8_t subId, uint8_t data, uint8_t deviceNumber)
{
    return fileDump(deviceNumber, subId, {data});
}

// A keptBytes of zero or less, or of at least the frame's size, returns the frame unchanged.
// Otherwise a 9-byte frame cut to 5 keeps F0 and the next four bytes and gains F7, six bytes in
// all.
Bytes cut(Bytes frame, int keptBytes)
{
    if (keptBytes > 0 && keptBytes < static_cast<int>(frame.size()))
    {
        frame.resize(static_cast<std::size_t>(keptBytes));
        frame.push_back(0xF7);
    }
    return frame;
}

Bytes command(uint8_t command, int index, int value)
{
    return core::makeDeviceCommand(command, index, value);
}

Bytes setParam(int index, int value)
{
    return command(core::cmdSetProgramParam, index, value);
}

Bytes setSystemParam(int index, int value)
{
    return command(core::cmdSetSystemParam, index, value);
}

Bytes statusRequest()
{
    return command(core::cmdStatusRequest, 0, 1);
}

Bytes dataRequest()
{
    return command(core::cmdRequestData, 0, 0);
}

Bytes presetName(uint8_t slot, const juce::String& name)
{
    return core::makePresetNameMessage(slot, name);
}

Bytes statusReply(uint8_t lowestEditorVersion, uint8_t modelId, uint8_t firmwareMajor,
                  uint8_t firmwareMinor, bool loaderMode)
{
    // The loader flag goes out as 1 or 0 in the last body byte.
    return device({core::replyStatus, lowestEditorVersion, 0x00, modelId, firmwareMajor,
                   firmwareMinor, static_cast<uint8_t>(loaderMode ? 1 : 0)});
}

Bytes paramReply(int position, int value)
{
    const auto positionByte = static_cast<uint8_t>(position);
    const auto valueByte = static_cast<uint8_t>(value);
    // After the reply code, the body holds two bytes for each one-byte group, at offsets 1 and 3.
    Bytes body{core::replyProgramParam, 0, 0, 0, 0};
    core::pack7BitGroup(body.data() + 1, &positionByte, 1);
    core::pack7BitGroup(body.data() + 3, &valueByte, 1);
    return device(body);
}

Bytes programDumpReply(uint8_t slot, const std::array<uint8_t, core::dumpLength>& program)
{
    // The reply code, a zero byte and the slot, followed by the program bytes as they are, in dump
    // order.
    Bytes body{core::replyProgramDump, 0x00, slot};
    body.insert(body.end(), program.begin(), program.end());
    return device(body);
}

Bytes presetNameReply(const Bytes& nameBytes)
{
    // Longer names are cut to the maximum and shorter ones are padded with zeros; the whole padded
    // buffer is packed, so the field is always the same length.
    uint8_t plain[core::maxPresetNameLength] = {};
    std::copy_n(nameBytes.begin(),
                std::min(nameBytes.size(), static_cast<std::size_t>(core::maxPresetNameLength)),
                plain);

    Bytes body{core::replyPresetName, 0x00, 0x00};
    // The field is zero-filled to its packed size before packing writes into it.
    body.resize(body.size() + core::presetNameFieldSize, 0x00);
    core::pack7BitGroups(body.data() + 3, plain, core::maxPresetNameLength);
    return device(body);
}

Bytes presetNameReply(const juce::String& name)
{
    Bytes nameBytes;
    for (int i = 0; i < name.length(); ++i)
        nameBytes.push_back(static_cast<uint8_t>(name[i] & 0xFF));
    return presetNameReply(nameBytes);
}

Bytes systemDumpReply(const std::array<uint8_t, core::systemParamCount>& system)
{
    // The reply code and two zero bytes, followed by the system values unpacked.
    Bytes body{core::replySystemDump, 0x00, 0x00};
    body.insert(body.end(), system.begin(), system.end());
    return device(body);
}
} // namespace frames
