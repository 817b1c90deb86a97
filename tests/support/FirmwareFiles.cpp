/*
 * Builds repeatable test firmware images, stamping a release text that the simulated loader's
 * releaseIn reads back. It also predicts the loader log of a whole upload.
 */
#include "tests/support/FirmwareFiles.h"

#include <cstdio>
#include <string>

namespace
{
constexpr int markerAndRelease = 23; // "VersionMa:ACPU", 2, 3 digits, 1, 3 digits
} // namespace

bool firmwareFileHasRelease(int size)
{
    return size >= markerAndRelease;
}

Bytes firmwareFile(int size, int release)
{
    Bytes file(static_cast<std::size_t>(size));
    // The seed depends on size, so one size always gives the same bytes. Each linear congruential
    // step gives its top byte to the file.
    uint32_t x = 0x2545F491u + static_cast<uint32_t>(size);
    for (auto& b : file)
    {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }

    if (!firmwareFileHasRelease(size))
        return file;
    char text[markerAndRelease + 1];
    // Release 207 writes "VersionMa:ACPU  002.007": major 2 and minor 7, each padded to three
    // digits, 23 characters in all.
    std::snprintf(text, sizeof(text), "VersionMa:ACPU  %03d.%03d", release / 100, release % 100);
    // Files of 123 bytes or more get the text at byte 100. Files of 23 to 122 bytes get it at byte
    // 0.
    const std::size_t at = size >= 100 + markerAndRelease ? 100 : 0;
    for (std::size_t i = 0; i < markerAndRelease; ++i)
        file[at + i] = static_cast<uint8_t>(text[i]);
    return file;
}

const std::vector<UploadSize> uploadSizes{{"OneByte", 1},
                                          {"OnePacket", 84},
                                          {"OnePacketAndOneByte", 85},
                                          {"ThreePackets", 200},
                                          {"PacketNumbersUpTo127", 10752},
                                          {"Largest", 512000}};

std::vector<std::string> loaderLogOfWholeFile(int size)
{
    std::vector<std::string> log{"header " + std::to_string(size)};
    // There is one packet per 84 bytes, rounded up, and the numbers go modulo 128. So 200 bytes
    // give packets 0, 1 and 2, and 512000 bytes give 6096 packets whose numbers wrap.
    for (int i = 0; i < (size + 83) / 84; ++i)
        log.push_back("packet " + std::to_string(i % 128));
    log.push_back("end");
    return log;
}
