/*
 * Tests the check that judges a settings file's raw text before the framework's reader sees it.
 * Parameterised cases feed text straight to checkSettingsText and compare the verdict at the size
 * limit, at the nesting limit, for markup that opens no level and for entity declarations. Two
 * more tests work through files in a temporary home. checkSettingsFile reports a missing file as
 * absent and otherwise judges the bytes it holds. guardSettingsStorage deletes an unsafe user file
 * and keeps the storage options pointing at the same place.
 */
#include "core/SettingsFileCheck.h"
#include "core/SettingsOptions.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Joins times copies of piece, reserving the whole length first so the loop never regrows the
// string; repeat("<a>", 3) gives "<a><a><a>".
std::string repeat(const std::string& piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A settings file nested to the given depth below its root, with a value at the bottom.
std::string nested(int levels)
{
    // PROPERTIES counts as one open level, so only levels - 1 elements are added inside it:
    // nested(3) opens PROPERTIES, a, a, and the self-closing VALUE at the bottom adds none.
    return "<PROPERTIES>" + repeat("<a>", levels - 1) + "<VALUE name=\"x\" val=\"1\"/>" +
           repeat("</a>", levels - 1) + "</PROPERTIES>";
}

// The first braced value of each case is its name, which CaseName() turns into the test's suffix.
struct TextCase : NamedCase<>
{
    std::string text;
    core::SettingsFileVerdict verdict;
};

class SettingsTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(SettingsTextTest, Verdict)
{
    const auto& c = GetParam();
    // The text goes in as a pointer and a length, so the check reads exactly size bytes; the Empty
    // case passes a length of zero.
    EXPECT_EQ(core::checkSettingsText(c.text.data(), c.text.size()), c.verdict);
}

const std::string written = R"(<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="CurrentDirectory" val="/home/user/Documents"/>
  <VALUE name="MidiInputIndex" val="-1"/>
  <VALUE name="MidiOutputIndex" val="-1"/>
</PROPERTIES>
)";

using V = core::SettingsFileVerdict;

// Empty and non-XML text count as readable, so the check only looks for the listed hazards and
// leaves malformed text to the reader. Each "<a>" is 3 bytes: 20000 of them make about 60 KB,
// which is under the size limit but too deep. 30000 make about 90 KB, which is both too large and
// too deep, and they are reported as tooLarge, so size is judged before depth. An internal ENTITY
// declaration and an external SYSTEM document type both give declaresEntities.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsTextTest,
    ::testing::Values(
        TextCase{"AsTheFrameworkWritesIt", written, V::readable},
        TextCase{"Empty", "", V::readable}, TextCase{"NotXml", "not xml at all <<<", V::readable},
        TextCase{"NestedToTheLimit", nested(core::maxSettingsNesting), V::readable},
        TextCase{"NestedOneLevelTooDeep", nested(core::maxSettingsNesting + 1), V::nestedTooDeeply},
        // About 60 KB: small enough, and deep enough to crash the framework's reader.
        TextCase{"TwentyThousandOpenLevels", "<PROPERTIES>" + repeat("<a>", 20000),
                 V::nestedTooDeeply},
        TextCase{"ThirtyThousandOpenLevels", "<PROPERTIES>" + repeat("<a>", 30000), V::tooLarge},
        TextCase{"JustLargerThanTheLimit", std::string(core::maxSettingsFileSize + 1, ' '),
                 V::tooLarge},
        TextCase{"JustAtTheLimit", std::string(core::maxSettingsFileSize, ' '), V::readable},
        TextCase{"SelfClosingElementsOpenNoLevel",
                 "<PROPERTIES>" + repeat("<VALUE name=\"a\" val=\"b\"/>", 100) + "</PROPERTIES>",
                 V::readable},
        TextCase{"TagsInsideValuesCommentsAndCdataOpenNoLevel",
                 "<PROPERTIES><VALUE name=\"x\" val=\"" + repeat("a>b", 40) + "\"/><!--" +
                     repeat("<a>", 40) + "--><![CDATA[" + repeat("<a>", 40) + "]]>" +
                     "<VALUE name='y' val='" + repeat("<a>", 40) + "'/></PROPERTIES>",
                 V::readable},
        TextCase{"EntitiesDeclared",
                 "<!DOCTYPE PROPERTIES [<!ENTITY a \"&a;&a;\">]><PROPERTIES>&a;</PROPERTIES>",
                 V::declaresEntities},
        TextCase{"ExternalDocumentType",
                 "<!DOCTYPE PROPERTIES SYSTEM \"/etc/passwd\"><PROPERTIES/>", V::declaresEntities}),
    CaseName());

// One file is rewritten between checks, so each call must judge the file's current bytes rather
// than an earlier result.
TEST(SettingsFileCheck, AFileIsJudgedByItsBytesAndAMissingOneIsAbsent)
{
    ScopedTemporaryHome home;
    const auto file = home.folder().getChildFile("x.settings");
    EXPECT_EQ(core::checkSettingsFile(file), core::SettingsFileVerdict::absent);

    ASSERT_TRUE(file.replaceWithText(written));
    EXPECT_EQ(core::checkSettingsFile(file), core::SettingsFileVerdict::readable);
    ASSERT_TRUE(file.replaceWithText("<PROPERTIES>" + repeat("<a>", 30000)));
    EXPECT_EQ(core::checkSettingsFile(file), core::SettingsFileVerdict::tooLarge);
    ASSERT_TRUE(file.replaceWithText("<PROPERTIES>" + repeat("<a>", 20000)));
    EXPECT_EQ(core::checkSettingsFile(file), core::SettingsFileVerdict::nestedTooDeeply);
}

// The unsafe file is removed, yet the result stays usable, and its options still resolve to that
// same user file.
TEST(SettingsFileCheck, AnUnsafeUserFileIsRemovedAndTheStorageStaysWhereItWas)
{
    ScopedTemporaryHome home;
    const auto options = core::settingsStorageOptions();
    const auto file = home.userSettingsFile();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(file.replaceWithText("<PROPERTIES>" + repeat("<a>", 20000)));

    const auto guarded = core::guardSettingsStorage(options);
    EXPECT_TRUE(guarded.usable);
    EXPECT_FALSE(file.exists());
    auto userOptions = guarded.options;
    // Clearing commonToAllUsers selects the per-user default file, which is the one written and
    // removed above.
    userOptions.commonToAllUsers = false;
    EXPECT_EQ(userOptions.getDefaultFile(), file);
}
} // namespace
