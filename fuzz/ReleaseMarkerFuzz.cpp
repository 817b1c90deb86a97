// The release-marker scan of a ".bin" firmware file, on any bytes in a buffer exactly as long as
// the file, so that a scan or a digit read past the file is caught. A release is found only
// where the marker ends within the first 2048 bytes with its digits inside the file, and no byte
// past those changes what is found. A marker after bytes that hold no "V" (none of them can
// begin a partial match) is always found, with the release its digits spell, and the release
// reads as the user sees it: major.minor with two decimals.
//
// Input: the file's bytes; the first also places the marker of the second check.
#include "core/FirmwareFile.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace
{
constexpr int digitsAfterMarker = 9;
// The last byte the scan and the digits after a marker can reach, plus one.
constexpr int reach = core::releaseMarkerScanLimit + digitsAfterMarker;

std::optional<core::FirmwareRelease> scanExactly(const uint8_t* bytes, int size)
{
    const auto file = std::make_unique<uint8_t[]>(static_cast<std::size_t>(size));
    std::copy(bytes, bytes + size, file.get());
    return core::findFirmwareRelease(file.get(), size);
}

int threeDigits(const uint8_t* d)
{
    return 100 * (d[0] - '0') + 10 * (d[1] - '0') + (d[2] - '0');
}

// Whether some marker ending within the scan has its digits inside the file and spells this
// release.
bool markerFor(const uint8_t* file, int size, const core::FirmwareRelease& found)
{
    const int scanned = std::min(size, core::releaseMarkerScanLimit);
    for (int at = 0; at + core::releaseMarkerLength <= scanned; ++at)
    {
        if (std::memcmp(file + at, core::releaseMarker, core::releaseMarkerLength) != 0)
            continue;
        const int after = at + core::releaseMarkerLength;
        if (after + digitsAfterMarker <= size && threeDigits(file + after + 2) == found.major &&
            threeDigits(file + after + 6) == found.minor)
            return true;
    }
    return false;
}

void checkReleaseText(int version)
{
    const auto expected =
        juce::String(version / 100) + "." + juce::String(version % 100).paddedLeft('0', 2);
    fuzzCheck(core::releaseText(version) == expected, "a release not shown as major.minor");
}

// The marker after bytes without a "V", then two bytes, three digits, a byte, three digits.
void checkPlacedMarker(const uint8_t* data, int size)
{
    const int before =
        std::min({size, data[0] * 8, core::releaseMarkerScanLimit - core::releaseMarkerLength});
    FuzzInput file(data, data + before);
    std::replace(file.begin(), file.end(), uint8_t{'V'}, uint8_t{'v'});
    file.insert(file.end(), core::releaseMarker, core::releaseMarker + core::releaseMarkerLength);
    uint8_t digits[digitsAfterMarker];
    for (int i = 0; i < digitsAfterMarker; ++i)
    {
        const uint8_t b = before + i < size ? data[before + i] : 0;
        digits[i] = i == 0 || i == 1 || i == 5 ? b : static_cast<uint8_t>('0' + b % 10);
    }
    file.insert(file.end(), digits, digits + digitsAfterMarker);
    file.insert(file.end(), data + std::min(size, before + digitsAfterMarker), data + size);

    const auto found = scanExactly(file.data(), static_cast<int>(file.size()));
    const auto number = [&](int at)
    { return juce::String::fromUTF8(reinterpret_cast<const char*>(digits + at), 3).getIntValue(); };
    fuzzCheck(found && found->major == number(2) && found->minor == number(6),
              "a marker after bytes that cannot begin it, not found or misread");
    checkReleaseText(found->major * 100 + found->minor);
}

std::vector<FuzzInput> seeds()
{
    const auto withMarker = [](int at, const char* release, int size)
    {
        FuzzInput file(static_cast<std::size_t>(size), 0xA5);
        std::memcpy(file.data() + at, core::releaseMarker, core::releaseMarkerLength);
        std::memcpy(file.data() + at + core::releaseMarkerLength, release, std::strlen(release));
        return file;
    };
    auto brokenStart = withMarker(100, "  001 005", 200);
    std::memcpy(brokenStart.data() + 96, "Vers", 4);
    return {
        withMarker(0, "  001 005", 23),
        withMarker(100, "  002 010", 600),
        withMarker(core::releaseMarkerScanLimit - core::releaseMarkerLength, "  104 000", 2100),
        withMarker(core::releaseMarkerScanLimit - core::releaseMarkerLength + 1, "  104 000", 2100),
        withMarker(0, "  001 00", 22),
        brokenStart,
        FuzzInput(3000, 0x00),
    };
}
} // namespace

static const FuzzTarget target{seeds};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 8192)
        return 0;
    const int length = static_cast<int>(size);

    const auto found = scanExactly(data, length);
    fuzzCheck(!found || markerFor(data, length, *found),
              "a release found without its marker within reach");
    if (length > reach)
        fuzzCheck(scanExactly(data, reach) == found, "a byte past the scan's reach mattered");
    if (found && found->major >= 0 && found->minor >= 0)
        checkReleaseText(found->major * 100 + found->minor);

    checkPlacedMarker(data, length);
    return 0;
}
