/*
 * Builds the File Dump messages the editor sends to the loader: the header, numbered data packets,
 * and the six-byte end-of-file and cancel messages. A packet takes its encoded bytes from
 * pack7BitGroups, then gets its count byte, checksum and F7 placed from that encoded length.
 */
#include "core/FileDump.h"

#include "core/DeviceProtocol.h"

namespace core
{
namespace
{
std::array<uint8_t, fileDumpShortMessageSize> shortMessage(uint8_t subId)
{
    return {0xF0, fileDumpId, fileDumpDeviceNumber, subId, 0x00, 0xF7};
}
} // namespace

std::array<uint8_t, fileDumpHeaderSize> makeFileDumpHeader(int fileLength)
{
    // Unsigned, so the shifts split the length cleanly into 7-bit groups: 512000 gives the bytes
    // 00 20 1F 00.
    const auto length = static_cast<uint32_t>(fileLength);
    return {0xF0,
            fileDumpId,
            fileDumpDeviceNumber,
            fileDumpSubId,
            fileDumpHeaderType,
            fileDumpSenderId,
            'A',
            'P',
            'P',
            ' ',
            static_cast<uint8_t>(length & 0x7F),
            static_cast<uint8_t>((length >> 7) & 0x7F),
            static_cast<uint8_t>((length >> 14) & 0x7F),
            static_cast<uint8_t>((length >> 21) & 0x7F),
            0xF7};
}

int makeFileDumpPacket(uint8_t* out, const uint8_t* data, int count, uint8_t packetNumber)
{
    out[0] = 0xF0;
    out[1] = fileDumpId;
    out[2] = fileDumpDeviceNumber;
    out[3] = fileDumpSubId;
    out[4] = fileDumpPacketType;
    out[5] = static_cast<uint8_t>(packetNumber & 0x7F);
    const int encoded = pack7BitGroups(out + 7, data, count);
    out[6] = static_cast<uint8_t>(encoded - 1);
    const int size = encoded + fileDumpPacketOverhead;
    // The checksum is written only after every byte it covers. With 96 encoded bytes the message
    // is 105 long, so the checksum goes at out[103] and F7 at out[104].
    out[size - 2] = fileDumpChecksum(out, size);
    out[size - 1] = 0xF7;
    return size;
}

uint8_t fileDumpChecksum(const uint8_t* message, int length)
{
    uint8_t sum = 0;
    for (int i = 1; i <= length - 3; ++i)
        sum = static_cast<uint8_t>(sum ^ message[i]);
    return sum;
}

std::array<uint8_t, fileDumpShortMessageSize> makeFileDumpEndOfFile()
{
    return shortMessage(fileDumpEndOfFile);
}

std::array<uint8_t, fileDumpShortMessageSize> makeFileDumpCancel()
{
    return shortMessage(fileDumpCancel);
}
} // namespace core
