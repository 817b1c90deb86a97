/*
 * Checks the preset file codec. Encoding writes the editable parameters in dump order and then the
 * remaining ones at their own index; decoding reverses that and judges the file by its size, then
 * its model, then its version. Older versions are raised by convertPresetVersion, and a preset's
 * name comes from its file name. distinctProgram gives each byte its own value, so a byte in the
 * wrong place is caught.
 */
#include "core/PresetFile.h"

#include "core/DumpOrder.h"
#include "tests/support/Bytes.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Verdict = core::PresetFileVerdict;

// A program whose every byte differs from its neighbours', so that a byte in the wrong place
// shows.
core::ProgramBytes distinctProgram()
{
    core::ProgramBytes params{};
    for (int i = 0; i < core::programParamCount; ++i)
        params[static_cast<size_t>(i)] = static_cast<uint8_t>(200 - i);
    // These two bytes are overwritten so that the program reads as a current model-1 program; they
    // are the only ones not set by the pattern.
    params[core::paramPresetVersion] = core::presetDataVersion;
    params[core::paramModelId] = 1;
    return params;
}

TEST(PresetFile, EncodingWritesTheEditableParametersInDumpOrderThenTheRestByNumber)
{
    const auto params = distinctProgram();
    const auto image = core::encodePresetFile(params);

    // Two spot checks of the dump order: file byte 4 holds parameter 6 and byte 8 holds parameter
    // 53.
    EXPECT_EQ(image[4], params[6]);
    EXPECT_EQ(image[8], params[53]);
    for (int j = 0; j < core::editableParamCount; ++j)
        EXPECT_EQ(image[j], params[core::dumpOrder[j]]) << "byte " << j;
    // Past the editable count, file byte i is parameter i, up to presetFileSize.
    for (int i = core::editableParamCount; i < core::presetFileSize; ++i)
        EXPECT_EQ(image[i], params[i]) << "byte " << i;
}

TEST(PresetFile, DecodingAnEncodedProgramRestoresItOverManyRandomPrograms)
{
    // The fixed seed makes all 500 rounds repeat the same way on each run.
    juce::Random random(0x5eed);
    for (int round = 0; round < 500; ++round)
    {
        core::ProgramBytes params{};
        for (auto& b : params)
            b = static_cast<uint8_t>(random.nextInt(256));
        params[core::paramPresetVersion] = core::presetDataVersion;
        // The same model is passed as the current one below, so every round must be taken.
        const auto model = static_cast<uint8_t>(random.nextInt(3));
        params[core::paramModelId] = model;

        const auto image = core::encodePresetFile(params);
        // Passing false for more data says the image was read whole.
        const auto reading = core::decodePresetFile(image.data(), image.size(), false, model);

        ASSERT_EQ(reading.verdict, Verdict::take) << "round " << round;
        for (int i = 0; i < core::programParamCount; ++i)
        {
            // The nine carried positions all land on parameter 88; the last one wins.
            const auto expected = i == 88 ? params[96] : params[i];
            ASSERT_EQ(reading.params[i], expected) << "round " << round << ", parameter " << i;
        }
        // The decoded dump must equal the file's first dumpLength bytes, its dump-ordered head.
        EXPECT_EQ(Bytes(reading.dump),
                  Bytes(std::vector<uint8_t>(image.begin(), image.begin() + core::dumpLength)))
            << "round " << round;
    }
}

struct CheckCase : NamedCase<>
{
    int bytesRead;
    bool fileHasMore;
    uint8_t fileVersion;
    uint8_t fileModel;
    uint8_t currentModel;
    Verdict verdict;
};

class PresetFileCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(PresetFileCheckTest, TakesOnlyAWholeFileOfTheCurrentModelAndAsksAboutAnotherVersion)
{
    const auto& c = GetParam();
    // Exactly the bytes the file gave, so that a look past them would read outside the buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(c.bytesRead), 0x11);
    // The version and model bytes are written only when the buffer is long enough to hold them;
    // shorter buffers stay all 0x11.
    if (c.bytesRead > core::paramModelId)
    {
        bytes[core::paramPresetVersion] = c.fileVersion;
        bytes[core::paramModelId] = c.fileModel;
    }

    const auto reading =
        core::decodePresetFile(bytes.data(), bytes.size(), c.fileHasMore, c.currentModel);

    EXPECT_EQ(reading.verdict, c.verdict);
    // The file's version is reported for every verdict except wrongSize.
    if (c.verdict != Verdict::wrongSize)
        EXPECT_EQ(reading.version, c.fileVersion);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PresetFileCheckTest,
    ::testing::Values(CheckCase{"Whole", 100, false, 3, 0, 0, Verdict::take},
                      CheckCase{"WholeOfModel2", 100, false, 3, 2, 2, Verdict::take},
                      CheckCase{"Empty", 0, false, 3, 0, 0, Verdict::wrongSize},
                      CheckCase{"OneByteShort", 99, false, 3, 0, 0, Verdict::wrongSize},
                      CheckCase{"OneByteOver", 100, true, 3, 0, 0, Verdict::wrongSize},
                      CheckCase{"OtherModel", 100, false, 3, 1, 0, Verdict::otherModel},
                      // The model is asked first: a file of another model is never converted.
                      CheckCase{"OtherModelAndVersion", 100, false, 1, 2, 0, Verdict::otherModel},
                      CheckCase{"Version0", 100, false, 0, 0, 0, Verdict::otherVersion},
                      CheckCase{"Version1", 100, false, 1, 0, 0, Verdict::otherVersion},
                      CheckCase{"Version2", 100, false, 2, 1, 1, Verdict::otherVersion},
                      CheckCase{"Version7", 100, false, 7, 0, 0, Verdict::otherVersion}),
    CaseName());

struct ConversionCase : NamedCase<>
{
    uint8_t version;
    uint8_t wooferHiPass;  // parameter 85 afterwards
    uint8_t hiPassSlope;   // parameter 86 afterwards
    uint8_t drumFastSpeed; // parameter 36 afterwards
    uint8_t hornFastSpeed; // parameter 58 afterwards
};

class PresetConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(PresetConversionTest, RaisesAnOlderFileToThisVersionAndTouchesNothingElse)
{
    const auto& c = GetParam();
    auto params = distinctProgram();
    // These starting values make each possible conversion step change a byte that can be seen.
    params[85] = 9;
    params[86] = 1;
    params[36] = 50;
    params[58] = 250; // raised by 20 it wraps round as a byte
    params[core::paramPresetVersion] = c.version;
    auto expected = params;
    expected[85] = c.wooferHiPass;
    expected[86] = c.hiPassSlope;
    expected[36] = c.drumFastSpeed;
    expected[58] = c.hornFastSpeed;
    expected[core::paramPresetVersion] = core::presetDataVersion;

    // Converts in place and stamps presetDataVersion, whatever the starting version.
    core::convertPresetVersion(params, c.version);

    EXPECT_EQ(Bytes(params), Bytes(expected));
}

INSTANTIATE_TEST_SUITE_P(Versions, PresetConversionTest,
                         ::testing::Values(ConversionCase{"Version0", 0, 2, 0, 70, 14},
                                           ConversionCase{"Version1", 1, 2, 0, 70, 14},
                                           ConversionCase{"Version2", 2, 2, 0, 50, 250},
                                           ConversionCase{"Version3", 3, 9, 1, 50, 250},
                                           ConversionCase{"Version7", 7, 9, 1, 50, 250},
                                           ConversionCase{"Version255", 255, 9, 1, 50, 250}),
                         CaseName());

struct NameCase : NamedCase<>
{
    const char* fileName;
    const char* presetName;
};

class PresetNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PresetNameTest, IsTheFileNameUpToItsFirstDotAndAtMost30Characters)
{
    // The name is cut at the first dot and then to 30 characters; blanks are kept and a leading
    // dot leaves an empty name.
    EXPECT_EQ(core::presetNameFromFileName(GetParam().fileName),
              juce::String(GetParam().presetName));
}

INSTANTIATE_TEST_SUITE_P(
    FileNames, PresetNameTest,
    ::testing::Values(NameCase{"FirstDotEndsIt", "Warm.Lead.pst", "Warm"},
                      NameCase{"NoDot", "Organ", "Organ"},
                      NameCase{"FortyWithoutADot", "abcdefghijklmnopqrstuvwxyz0123456789ABCD",
                               "abcdefghijklmnopqrstuvwxyz0123"},
                      NameCase{"ThirtyOneBeforeTheDot", "abcdefghijklmnopqrstuvwxyz01234.pst",
                               "abcdefghijklmnopqrstuvwxyz0123"},
                      NameCase{"DotFirst", ".pst", ""},
                      NameCase{"BlanksKept", " Slow Swirl .pst", " Slow Swirl "}),
    CaseName());
} // namespace
