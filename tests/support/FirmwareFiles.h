#pragma once

#include "tests/support/Bytes.h"
#include "tests/support/CaseNames.h"

#include <string>
#include <vector>

// Firmware files for tests: size pseudo-random bytes (every byte value, top bits included),
// the same for the same size. When the file has room for it, the release marker and the given
// release (major x 100 + minor) stand near its start: at byte 100, or at 0 in a file shorter
// than 123 bytes.
Bytes firmwareFile(int size, int release = 207);

// Whether firmwareFile(size) carries a release.
bool firmwareFileHasRelease(int size);

// The sizes a whole upload is tried with: one byte, one packet, one packet and one byte, three
// packets (the last one short), packet numbers up to 127, and the largest file.
struct UploadSize : NamedCase<>
{
    int size;
};
extern const std::vector<UploadSize> uploadSizes;

// What the simulated loader logs of a file of size bytes sent once and whole: the header, every
// packet, the end.
std::vector<std::string> loaderLogOfWholeFile(int size);
