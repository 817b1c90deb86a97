#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace core
{
// The ".bin" firmware file: any bytes, sent to the device unchanged. The editor reads only the
// release that follows the marker "VersionMa:ACPU" near its start.

// The most a firmware file may hold, and the size of the editor's image buffer.
constexpr int firmwareImageCapacity = 512000;

// The marker's last byte lies within the file's first 2048 bytes.
constexpr int releaseMarkerScanLimit = 2048;
constexpr char releaseMarker[] = "VersionMa:ACPU";
constexpr int releaseMarkerLength = 14;

struct FirmwareRelease
{
    int major = 0;
    int minor = 0;

    bool operator==(const FirmwareRelease& other) const
    {
        return major == other.major && minor == other.minor;
    }
};

// Looks for the marker in the first 2048 of the size bytes at image, the only bytes that came
// from the file, and reads the release after it: two bytes skipped, three digits of the major,
// one byte skipped, three digits of the minor. A byte that breaks a partial match is not tried
// as the start of a new one. The digits are not checked: each byte counts as (byte - 48) times
// its weight. Nothing when the marker is not there, or when a digit would lie past the file's
// end.
std::optional<FirmwareRelease> findFirmwareRelease(const uint8_t* image, int size);

// The firmware file chosen for an upload: its bytes, how many of them came from the file, and its
// name. Only a new firmware selection writes it, all three together, so that an upload sends and
// names the file whose release the user confirmed, whatever else the file dialogs open meanwhile.
struct FirmwareSelection final
{
    FirmwareSelection() = default;

    // Takes count bytes (at most the capacity) and the file's name; the rest of the image
    // becomes 0.
    void take(const uint8_t* bytes, int count, const juce::String& fileName);

    // Made with the selection and never replaced: the input thread reads its address for the
    // upload's progress. Nothing reads it before the first selection; until then it stays
    // unwritten, and a buffer this large comes from the system as pages that take no memory
    // until they are written.
    const std::unique_ptr<uint8_t[]> firmwareImage{new uint8_t[firmwareImageCapacity]};
    std::atomic<int> firmwareSize{0}; // input thread reads
    // Without its folder, as the "Loading File" alert shows it.
    juce::String loadedFileName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FirmwareSelection)
};

// A release or firmware version (major x 100 + minor) as the user reads it: the version / 100
// in single precision with exactly two decimals, so 105 gives "1.05" and 210 gives "2.10".
juce::String releaseText(int version);
} // namespace core
