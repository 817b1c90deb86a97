/*
 * Tests the builders of file-dump messages: the header announcing a file and its length, the data
 * packets, and the end-of-file and cancel messages. Each packet turns its bytes into 7-bit form,
 * with a leading byte carrying the top bits of up to seven following bytes. It ends with an XOR
 * checksum, so every byte between F0 and F7 stays below 0x80.
 */
#include "core/FileDump.h"
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
Bytes packet(const Bytes& data, uint8_t number)
{
    // Any byte the builder leaves unwritten inside the returned size would show as 0xAA.
    Bytes out(core::fileDumpPacketMaxSize, 0xAA);
    const int size =
        core::makeFileDumpPacket(out.data(), data.data(), static_cast<int>(data.size()), number);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

TEST(FileDumpHeader, AnnouncesFileTypeAppAndTheLengthLeastSignificantFirst)
{
    // The length goes out in 7-bit groups, lowest first: 200 = 0x48 + 0x01 * 128.
    EXPECT_EQ(Bytes(core::makeFileDumpHeader(200)),
              (Bytes{0xF0, 0x7E, 0x00, 0x07, 0x01, 0x00, 0x41, 0x50, 0x50, 0x20, 0x48, 0x01, 0x00,
                     0x00, 0xF7}));

    const Bytes large = core::makeFileDumpHeader(123456);
    EXPECT_EQ(Bytes(large.begin() + 10, large.begin() + 14), (Bytes{0x40, 0x44, 0x07, 0x00}));
    const Bytes largest = core::makeFileDumpHeader(512000);
    EXPECT_EQ(Bytes(largest.begin() + 10, largest.begin() + 14), (Bytes{0x00, 0x20, 0x1F, 0x00}));
}

TEST(FileDumpPacket, HoldsItsNumberCountSevenBitDataAndChecksumInOrder)
{
    // 0xAB loses its top bit and becomes 0x2B. That bit appears as 0x10 in the leading byte
    // because 0xAB is the third byte of its group.
    EXPECT_EQ(packet({0x12, 0x34, 0xAB}, 5), (Bytes{0xF0, 0x7E, 0x00, 0x07, 0x02, 0x05, 0x03, 0x10,
                                                    0x12, 0x34, 0x2B, 0x60, 0xF7}));
}

TEST(FileDumpPacket, CountByteIsTheEncodedSizeLessOne)
{
    struct Case
    {
        int bytes;
        uint8_t countByte;
        std::size_t wireSize;
    };
    // The encoded size is the byte count plus one per started group of seven, and the wire adds
    // nine bytes of framing. For example, 8 bytes encode to 10, with count 9 and 19 bytes on the
    // wire; 84 bytes encode to 96, with count 0x5F and 105 bytes.
    for (const auto& c : {Case{1, 0x01, 11}, Case{7, 0x07, 17}, Case{8, 0x09, 19},
                          Case{32, 0x24, 46}, Case{84, 0x5F, 105}})
    {
        SCOPED_TRACE(c.bytes);
        const auto p = packet(Bytes(static_cast<std::size_t>(c.bytes), 0xFF), 0);
        EXPECT_EQ(p.size(), c.wireSize);
        EXPECT_EQ(p[6], c.countByte);
        EXPECT_EQ(core::fileDumpEncodedSize(c.bytes), c.countByte + 1);
    }
    EXPECT_EQ(core::fileDumpPacketMaxSize, 105);
}

TEST(FileDumpPacket, ChecksumMakesTheXorFrom7EThroughItselfZero)
{
    Bytes data;
    for (int i = 0; i < 84; ++i)
        data.push_back(static_cast<uint8_t>(i * 37 + 11));
    for (uint8_t number : {0, 1, 77, 127})
    {
        const auto p = packet(data, number);
        uint8_t all = 0;
        for (std::size_t i = 1; i + 1 < p.size(); ++i)
            all = static_cast<uint8_t>(all ^ p[i]);
        EXPECT_EQ(all, 0) << int(number);
        EXPECT_EQ(core::fileDumpChecksum(p.data(), static_cast<int>(p.size())), p[p.size() - 2]);
        EXPECT_LT(p[p.size() - 2], 0x80);
    }
}

TEST(FileDumpPacket, EveryByteAfterF0IsSevenBitAndTheNumberWraps)
{
    // 131 wraps to 3, the packet number modulo 128.
    const auto p = packet(Bytes(84, 0xFF), 128 + 3);
    EXPECT_EQ(p[5], 3);
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        EXPECT_LT(p[i], 0x80) << i;
}

TEST(FileDumpShortMessages, EndOfFileAndCancel)
{
    EXPECT_EQ(Bytes(core::makeFileDumpEndOfFile()), (Bytes{0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7}));
    EXPECT_EQ(Bytes(core::makeFileDumpCancel()), (Bytes{0xF0, 0x7E, 0x00, 0x7D, 0x00, 0xF7}));
}
} // namespace
