#pragma once

#include "tests/support/Bytes.h"

// Firmware files for tests: size pseudo-random bytes (every byte value, top bits included),
// the same for the same size. When the file has room for it, the release marker and the given
// release (major x 100 + minor) stand near its start: at byte 100, or at 0 in a file shorter
// than 123 bytes.
Bytes firmwareFile(int size, int release = 207);

// Whether firmwareFile(size) carries a release.
bool firmwareFileHasRelease(int size);
