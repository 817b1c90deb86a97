/*
 * Converts between byte frames, hex text, MIDI messages and files for the tests.
 */
#include "tests/support/Bytes.h"

#include <cstdio>

std::string toHex(const uint8_t* data, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
    {
        // Room for two hex digits and the terminator.
        char byte[4];
        std::snprintf(byte, sizeof(byte), "%02X", data[i]);
        // A blank goes only between bytes, so {0xF0, 0x7F} gives "F0 7F" and no bytes give an
        // empty string.
        if (i > 0)
            text += ' ';
        text += byte;
    }
    return text;
}

std::string toHex(const Bytes& bytes)
{
    return toHex(bytes.data(), bytes.size());
}

// GoogleTest picks this overload for Bytes, so failures show bracketed hex.
void PrintTo(const Bytes& bytes, std::ostream* os)
{
    *os << "[" << toHex(bytes) << "]";
}

Bytes bytesOf(const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    return Bytes(raw, raw + message.getRawDataSize());
}

std::vector<Bytes> bytesOf(const std::vector<juce::MidiMessage>& messages)
{
    std::vector<Bytes> result;
    for (const auto& message : messages)
        result.push_back(bytesOf(message));
    return result;
}

juce::MidiMessage toMidi(const Bytes& bytes)
{
    return juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size()));
}

Bytes bytesOf(const juce::File& file)
{
    juce::MemoryBlock data;
    // A failed read gives no bytes, the same result as an empty file.
    if (!file.loadFileAsData(data))
        return {};
    const auto* begin = static_cast<const uint8_t*>(data.getData());
    return Bytes(begin, begin + data.getSize());
}

bool writeBytes(const juce::File& file, const Bytes& bytes)
{
    if (!file.getParentDirectory().createDirectory())
        return false;
    // replaceWithData deletes the file when given no bytes.
    if (bytes.empty())
        return file.deleteFile() && file.create().wasOk();
    return file.replaceWithData(bytes.data(), bytes.size());
}
