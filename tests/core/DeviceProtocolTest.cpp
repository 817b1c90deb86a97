/*
 * Tests the wire encoding: 7-bit groups, where a header byte carries the top bit of up to seven
 * data bytes (first byte in bit 6), the four-byte command frame, and the preset name message with
 * its 40-byte field. Expected frames come from the test helpers.
 */
#include "core/DeviceProtocol.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
Bytes packAll(const Bytes& in)
{
    // One header byte is added per started group of seven; for example, 8 bytes need 8 + 2 = 10.
    // The 0xAA fill makes any byte left unwritten stand out.
    Bytes out(in.size() + (in.size() + 6) / 7, 0xAA);
    const int written = core::pack7BitGroups(out.data(), in.data(), static_cast<int>(in.size()));
    EXPECT_EQ(written, static_cast<int>(out.size()));
    return out;
}

TEST(SevenBitGroups, EncodingLeadsEachGroupWithItsHighBitsFirstByteInBit6)
{
    EXPECT_EQ(packAll({'a', 'b', 'c'}), (Bytes{0x00, 0x61, 0x62, 0x63}));
    EXPECT_EQ(packAll({0xE9}), (Bytes{0x40, 0x69}));
    // First group: the top bits of 0x80, 0xFF and 0x90, at positions 0, 2 and 5, land in header
    // bits 6, 4 and 1, giving 0x52. The eighth byte, 0xC3, opens a second group with header 0x40
    // and data 0x43.
    EXPECT_EQ(packAll({0x80, 0x01, 0xFF, 0x7F, 0x00, 0x90, 0x41, 0xC3}),
              (Bytes{0x52, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x10, 0x41, 0x40, 0x43}));
}

TEST(SevenBitGroups, SevenBytesMakeOneGroupAndEightMakeTwo)
{
    const Bytes seven{0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87};
    EXPECT_EQ(packAll(seven), (Bytes{0x7F, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}));

    Bytes eight = seven;
    eight.push_back(0xFF);
    const auto packed = packAll(eight);
    ASSERT_EQ(packed.size(), 10u);
    EXPECT_EQ(packed[8], 0x40); // only header bit 6 in use
    EXPECT_EQ(packed[9], 0x7F);
}

TEST(SevenBitGroups, PackWritesOnlyItsGroup)
{
    const uint8_t in[3] = {0xFF, 0x00, 0x80};
    uint8_t out[6] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    // Three input bytes write the header and three data bytes. 0xFF sets bit 6 and 0x80 sets bit
    // 4, giving header 0x50; the bytes after stay 0xAA.
    core::pack7BitGroup(out, in, 3);
    EXPECT_EQ(Bytes(out, out + 6), (Bytes{0x50, 0x7F, 0x00, 0x00, 0xAA, 0xAA}));
}

TEST(SevenBitGroups, DecodingAZeroHeaderReturnsTheDataUnchanged)
{
    const uint8_t group[8] = {0x00, 0x01, 0x22, 0x33, 0x44, 0x55, 0x66, 0x7F};
    uint8_t out[7] = {};
    core::unpack7BitGroup(out, group, 7);
    EXPECT_EQ(Bytes(out, out + 7), (Bytes{0x01, 0x22, 0x33, 0x44, 0x55, 0x66, 0x7F}));
}

TEST(SevenBitGroups, DecodingPutsEachHeaderBitBackOnItsByte)
{
    const uint8_t first[8] = {0x52, 0x00, 0x01, 0x7F, 0x7F, 0x00, 0x10, 0x41};
    uint8_t out[7] = {};
    core::unpack7BitGroup(out, first, 7);
    EXPECT_EQ(Bytes(out, out + 7), (Bytes{0x80, 0x01, 0xFF, 0x7F, 0x00, 0x90, 0x41}));

    const uint8_t second[2] = {0x40, 0x43};
    // A one-byte group: header bit 6 puts the top bit back on 0x43, giving 0xC3.
    core::unpack7BitGroup(out, second, 1);
    EXPECT_EQ(out[0], 0xC3);
}

TEST(SevenBitGroups, RoundTripEveryByteAtEveryRunLength)
{
    for (int count = 1; count <= 7; ++count)
    {
        for (int value = 0; value < 256; ++value)
        {
            // Each position of the run takes every value, next to different neighbours.
            uint8_t in[7];
            for (int k = 0; k < count; ++k)
                in[k] = static_cast<uint8_t>(value + 37 * k);

            uint8_t group[8];
            core::pack7BitGroup(group, in, count);
            for (int k = 0; k <= count; ++k)
                ASSERT_LT(group[k], 0x80) << "count " << count << " value " << value;
            // With count bytes, only header bits 6 down to 7 - count are used. For example, count
            // 3 leaves the mask 0x0F, which must be zero.
            EXPECT_EQ(group[0] & ((1 << (7 - count)) - 1), 0) << "unused header bits set";

            uint8_t back[7] = {};
            core::unpack7BitGroup(back, group, count);
            ASSERT_EQ(Bytes(back, back + count), Bytes(in, in + count))
                << "count " << count << " value " << value;
        }
    }
}

TEST(DeviceCommand, FramesIndexAndValueInSevenBitHalves)
{
    struct Case
    {
        uint8_t command;
        int index;
        int value;
        Bytes expected;
    };
    // Index and value are each split into their high and low seven bits. For example, 130 becomes
    // 0x01, 0x02, and 300 becomes 0x02, 0x2C (2 × 128 + 44).
    const Case cases[] = {
        {core::cmdSetProgramParam, 65, 52, frames::device({0x08, 0x00, 0x41, 0x00, 0x34})},
        {core::cmdSetSystemParam, 3, 64, frames::device({0x0E, 0x00, 0x03, 0x00, 0x40})},
        {core::cmdStatusRequest, 0, 1, frames::device({0x01, 0x00, 0x00, 0x00, 0x01})},
        {core::cmdStorePreset, 0, 5, frames::device({0x0B, 0x00, 0x00, 0x00, 0x05})},
        {core::cmdRequestData, 0, 0, frames::device({0x11, 0x00, 0x00, 0x00, 0x00})},
        {core::cmdSetProgramParam, 130, 127, frames::device({0x08, 0x01, 0x02, 0x00, 0x7F})},
        {core::cmdSetProgramParam, 16383, 300, frames::device({0x08, 0x7F, 0x7F, 0x02, 0x2C})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(core::makeDeviceCommand(c.command, c.index, c.value)), c.expected)
            << "command " << int(c.command) << " index " << c.index << " value " << c.value;

    // What identifies this device's family on the wire, written out once.
    EXPECT_EQ(core::familyByte, 0x1E);
}

// Command 0D for the slot: the name field as given, zeros to the field's end.
Bytes nameMessage(uint8_t slot, const Bytes& field)
{
    // Command 0x0D, a zero byte and the slot open the body. Zeros fill it to presetNameMessageSize
    // - 4; the four bytes left out are the frame's F0, maker and family bytes, and F7.
    Bytes body{0x0D, 0x00, slot};
    body.insert(body.end(), field.begin(), field.end());
    body.resize(core::presetNameMessageSize - 4, 0x00);
    return frames::device(body);
}

TEST(PresetNameMessage, CarriesTheNameInSevenBitGroups)
{
    // The eight characters make a group of seven, "Preset ", and a group of one, "2"; both have
    // header 0, since no byte has its top bit set.
    EXPECT_EQ(Bytes(core::makePresetNameMessage(1, "Preset 2")),
              nameMessage(1, {0x00, 0x50, 0x72, 0x65, 0x73, 0x65, 0x74, 0x20, 0x00, 0x32}));
}

TEST(PresetNameMessage, AnEmptyNameSendsFortyZeroBytes)
{
    EXPECT_EQ(Bytes(core::makePresetNameMessage(0, {})), nameMessage(0, {}));
}

TEST(PresetNameMessage, ThirtyFiveCharactersFillTheFieldAndMoreAreCut)
{
    const juce::String name35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";
    ASSERT_EQ(name35.length(), 35);

    // 35 characters make five full groups of 8 bytes, which is the whole 40-byte field. The slot
    // sits at byte 5 and the field starts at byte 6.
    const auto full = core::makePresetNameMessage(5, name35);
    ASSERT_EQ(full.size(), 47u);
    EXPECT_EQ(full[5], 5);
    EXPECT_EQ(full[46], 0xF7);
    for (int g = 0; g < 5; ++g)
    {
        EXPECT_EQ(full[6 + 8 * g], 0x00) << "header of group " << g;
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(full[6 + 8 * g + 1 + k], static_cast<uint8_t>(name35[7 * g + k]));
    }

    // Characters beyond 35 are dropped, so the message is unchanged.
    EXPECT_EQ(core::makePresetNameMessage(5, name35 + "X"), full);
    EXPECT_EQ(core::makePresetNameMessage(5, name35 + "XYZ0123456789"), full);
}

TEST(PresetNameMessage, CharactersAreNarrowedToTheirLowByte)
{
    // U+00E9 travels with its top bit in the header; U+0141 loses its high byte (0x41 'A').
    const juce::String name = juce::String::charToString(0xE9) + juce::String::charToString(0x141);
    EXPECT_EQ(Bytes(core::makePresetNameMessage(2, name)), nameMessage(2, {0x40, 0x69, 0x41}));
}
} // namespace
