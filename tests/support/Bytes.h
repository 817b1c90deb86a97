#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A byte frame as tests build, compare and print it: GoogleTest shows it in hex
// ("F0 7D 1E 01 00 00 00 01 F7") instead of as characters.
struct Bytes : std::vector<uint8_t>
{
    using std::vector<uint8_t>::vector;
    Bytes() = default;
    Bytes(std::vector<uint8_t> bytes) : std::vector<uint8_t>(std::move(bytes)) {}
    template <std::size_t N>
    Bytes(const std::array<uint8_t, N>& bytes) : std::vector<uint8_t>(bytes.begin(), bytes.end())
    {
    }
};

// Upper-case hex bytes separated by blanks.
std::string toHex(const uint8_t* data, std::size_t size);
std::string toHex(const Bytes& bytes);
void PrintTo(const Bytes& bytes, std::ostream* os);

Bytes bytesOf(const juce::MidiMessage& message);
std::vector<Bytes> bytesOf(const std::vector<juce::MidiMessage>& messages);
juce::MidiMessage toMidi(const Bytes& bytes);

// A file's whole content (nothing for a file that cannot be read), and a file made to hold
// exactly the bytes, its folder created if need be; false when it could not be written.
Bytes bytesOf(const juce::File& file);
bool writeBytes(const juce::File& file, const Bytes& bytes);
