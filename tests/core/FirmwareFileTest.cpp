#include "core/FirmwareFile.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
// A file of size bytes (0x11 throughout) with the given texts written at their positions.
struct Placed
{
    int at;
    std::string text;
};

Bytes fileWith(int size, std::initializer_list<Placed> texts)
{
    Bytes file(static_cast<std::size_t>(size), 0x11);
    for (const auto& t : texts)
        for (std::size_t i = 0; i < t.text.size(); ++i)
            file.at(static_cast<std::size_t>(t.at) + i) = static_cast<uint8_t>(t.text[i]);
    return file;
}

const std::string marker = "VersionMa:ACPU";
// Two skipped bytes, the major, one skipped byte, the minor.
const std::string release105 = marker + "xx001y005";

struct ScanCase : NamedCase<>
{
    Bytes file;
    // How many of the file's bytes were read; the rest of the buffer is not the file's.
    int readBytes;
    std::optional<core::FirmwareRelease> expected;
};

class ReleaseScan : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(ReleaseScan, FindsTheReleaseAfterTheMarker)
{
    const auto& c = GetParam();
    EXPECT_EQ(core::findFirmwareRelease(c.file.data(), c.readBytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseScan,
    ::testing::Values(
        ScanCase{"MarkerAtTheStart", fileWith(100, {{0, release105}}), 100,
                 core::FirmwareRelease{1, 5}},
        ScanCase{"TwoDigitFieldsOfThreeDigits", fileWith(100, {{30, marker + "..210.999"}}), 100,
                 core::FirmwareRelease{210, 999}},
        // The last marker byte at 2047 is within the first 2048 bytes; its digits lie beyond.
        ScanCase{"MarkerEndingAt2047", fileWith(3000, {{2034, marker + "  002 010"}}), 3000,
                 core::FirmwareRelease{2, 10}},
        ScanCase{"MarkerEndingAt2048", fileWith(3000, {{2035, marker + "  002 010"}}), 3000,
                 std::nullopt},
        // A byte that breaks a partial match is not tried as a new start.
        ScanCase{"MarkerAfterV", fileWith(100, {{0, "V" + release105}}), 100, std::nullopt},
        ScanCase{"MarkerAfterVers", fileWith(100, {{0, "Vers" + release105}}), 100, std::nullopt},
        ScanCase{"LaterMarkerAfterAMissedOne",
                 fileWith(200, {{0, "Vers" + marker + "xx009y009"}, {100, release105}}), 200,
                 core::FirmwareRelease{1, 5}},
        // Each digit byte counts as (byte - 48) times its weight; a blank counts as -16.
        ScanCase{"NonDigitsCounted", fileWith(100, {{0, marker + "xx 1 y0:0"}}), 100,
                 core::FirmwareRelease{-1606, 100}},
        ScanCase{"NoMarker", fileWith(4000, {}), 4000, std::nullopt},
        ScanCase{"EmptyFile", Bytes(64, 0x00), 0, std::nullopt},
        // Only the bytes read count: what the buffer holds beyond them is not the file's.
        ScanCase{"MarkerCutByTheFileEnd", fileWith(100, {{0, release105}}), 10, std::nullopt},
        ScanCase{"LastDigitBeyondTheFileEnd", fileWith(100, {{0, release105}}), 22, std::nullopt},
        ScanCase{"LastDigitIsTheFileEnd", fileWith(100, {{0, release105}}), 23,
                 core::FirmwareRelease{1, 5}}),
    CaseName());

TEST(ReleaseText, IsTheVersionOverAHundredWithTwoDecimals)
{
    struct Case
    {
        int version;
        const char* text;
    };
    for (const auto& c : {Case{105, "1.05"}, Case{210, "2.10"}, Case{104, "1.04"}, Case{99, "0.99"},
                          Case{200, "2.00"}, Case{12345, "123.45"}})
        EXPECT_EQ(core::releaseText(c.version), c.text) << c.version;
}

TEST(FirmwareSelection, ANewFileReplacesTheWholeImageItsSizeAndName)
{
    core::FirmwareSelection selection;
    const auto* image = selection.firmwareImage.get();
    const Bytes first(3000, 0xAA);
    selection.take(first.data(), 3000, "first.bin");

    const Bytes second(200, 0x55);
    selection.take(second.data(), 200, "second.bin");
    EXPECT_EQ(selection.firmwareSize, 200);
    EXPECT_EQ(selection.loadedFileName, "second.bin");
    EXPECT_EQ(Bytes(image, image + 200), second);
    // Nothing of the earlier file is left behind the new one.
    EXPECT_EQ(Bytes(image + 200, image + 3000), Bytes(2800, 0));
    EXPECT_EQ(selection.firmwareImage.get(), image);

    // More than an image holds is cut to the image.
    const Bytes tooLarge(core::firmwareImageCapacity + 10, 0x33);
    selection.take(tooLarge.data(), static_cast<int>(tooLarge.size()), "large.bin");
    EXPECT_EQ(selection.firmwareSize, core::firmwareImageCapacity);
    EXPECT_EQ(image[core::firmwareImageCapacity - 1], 0x33);
}
} // namespace
