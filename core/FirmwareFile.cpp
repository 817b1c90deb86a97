/*
 * Holds the chosen firmware image, reads the release named after a marker near the image's start,
 * and writes versions as the user sees them.
 */
#include "core/FirmwareFile.h"

#include <algorithm>

namespace core
{
namespace
{
int threeDigits(const uint8_t* digits)
{
    // 48 is the code of '0', and the weights 100, 10 and 1 make the characters '1', '0', '5' read
    // as 105. A non-digit byte still counts.
    return 100 * (digits[0] - 48) + 10 * (digits[1] - 48) + (digits[2] - 48);
}
} // namespace

void FirmwareSelection::take(const uint8_t* bytes, int count, const juce::String& fileName)
{
    const int kept = std::clamp(count, 0, firmwareImageCapacity);
    std::copy_n(bytes, kept, firmwareImage.get());
    // Zeroing the rest means no byte of an earlier, longer file stays past the new file's end.
    std::fill(firmwareImage.get() + kept, firmwareImage.get() + firmwareImageCapacity, uint8_t{0});
    firmwareSize = kept;
    loadedFileName = fileName;
}

std::optional<FirmwareRelease> findFirmwareRelease(const uint8_t* image, int size)
{
    const int scanned = std::min(std::max(size, 0), releaseMarkerScanLimit);
    int matched = 0;
    int pos = 0;
    while (matched < releaseMarkerLength && pos < scanned)
    {
        matched = image[pos] == static_cast<uint8_t>(releaseMarker[matched]) ? matched + 1 : 0;
        ++pos;
    }
    if (matched < releaseMarkerLength)
        return std::nullopt;

    // pos is just past the marker; the minor's last digit is its ninth byte after it.
    if (pos + 9 > size)
        return std::nullopt;
    return FirmwareRelease{threeDigits(image + pos + 2), threeDigits(image + pos + 6)};
}

juce::String releaseText(int version)
{
    return juce::String(static_cast<float>(version) / 100.0f, 2);
}
} // namespace core
