#pragma once

#include "core/DeviceReplies.h"

#include <array>
#include <cstdint>

namespace core
{
// The MIDI File Dump messages that carry a firmware image to the device's loader: universal
// non-real-time system exclusive (F0 7E), device number 00. The loader's answers (WAIT, CANCEL,
// NAK, ACK) are read in DeviceReplies.h; these are what the editor sends.

constexpr uint8_t fileDumpDeviceNumber = 0x00;
constexpr uint8_t fileDumpSubId = 0x07;
constexpr uint8_t fileDumpHeaderType = 0x01;
constexpr uint8_t fileDumpPacketType = 0x02;
constexpr uint8_t fileDumpSenderId = 0x00;

// A data packet carries at most 84 file bytes: twelve 7-bit groups of 8, 96 bytes on the wire.
constexpr int fileDumpPacketBytes = 84;
constexpr int fileDumpHeaderSize = 15;
// F0 7E 00 07 02, the packet number, the count byte, the encoded bytes, the checksum, F7.
constexpr int fileDumpPacketOverhead = 9;
constexpr int fileDumpPacketMaxSize = fileDumpPacketOverhead + fileDumpPacketBytes + 12;
// The end of the file and the cancel: F0 7E 00, the sub-id, 00, F7.
constexpr int fileDumpShortMessageSize = 6;

// Bytes on the wire for n file bytes in 7-bit groups: n + ceil(n / 7).
constexpr int fileDumpEncodedSize(int fileBytes)
{
    return fileBytes + (fileBytes + 6) / 7;
}

// The header: file type "APP " and the length in four 7-bit bytes, least significant first. No
// file name is sent.
std::array<uint8_t, fileDumpHeaderSize> makeFileDumpHeader(int fileLength);

// A data packet of count (1 to 84) bytes as packet number (0 to 127) into out, which holds
// fileDumpPacketMaxSize bytes; returns the message's size.
int makeFileDumpPacket(uint8_t* out, const uint8_t* data, int count, uint8_t packetNumber);

// The XOR of bytes 1 to length - 3 of a message: from 7E through the byte before the checksum.
uint8_t fileDumpChecksum(const uint8_t* message, int length);

std::array<uint8_t, fileDumpShortMessageSize> makeFileDumpEndOfFile();
std::array<uint8_t, fileDumpShortMessageSize> makeFileDumpCancel();
} // namespace core
