/*
 * Checks how the editor loads and saves its three settings: the MIDI input index, the MIDI output
 * index and the current directory. It covers first-run defaults, the round trip between runs, keys
 * in any letter case, an index that is not a number, and files that cannot be parsed. It also
 * covers files whose nesting or self-referring entity must not be parsed, and the common file that
 * fills keys the user's file lacks. writeSettings and readSettings build and read the
 * PROPERTIES/VALUE XML that the tests place and inspect. ScopedCommonSettings guards the
 * machine-wide file around the serial tests.
 */
#include "core/SettingsOptions.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{
// Each test starts and stops the editor itself: it reads the settings as it starts and writes
// them as it ends.
class Settings : public ::testing::Test, protected EditorOnVirtualPorts
{
};

// Writes one VALUE element per key, holding its name and val attributes. It creates the parent
// folder first, so it works in a fresh temporary home.
void writeSettings(const juce::File& file, const juce::StringPairArray& values)
{
    juce::XmlElement root("PROPERTIES");
    for (const auto& key : values.getAllKeys())
    {
        auto* entry = root.createNewChildElement("VALUE");
        entry->setAttribute("name", key);
        entry->setAttribute("val", values[key]);
    }
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE(root.writeTo(file));
}

// Gives an empty set when the file is missing or does not parse, so a missing key then reads as an
// empty string.
juce::StringPairArray readSettings(const juce::File& file)
{
    juce::StringPairArray values;
    if (auto xml = juce::parseXML(file))
        for (auto* entry : xml->getChildWithTagNameIterator("VALUE"))
            values.set(entry->getStringAttribute("name"), entry->getStringAttribute("val"));
    return values;
}

// The file common to all users lives outside the home folder. A test that needs it writes it
// only where it may, and puts back what was there.
class ScopedCommonSettings final
{
public:
    // existed is initialised from file, which works because file is declared before it. A file
    // that exists has its bytes kept in previous before any test writes it.
    ScopedCommonSettings() : file(commonOptions().getDefaultFile()), existed(file.existsAsFile())
    {
        if (existed)
            file.loadFileAsData(previous);
    }

    // Puts the old bytes back, or deletes a file that this test created.
    ~ScopedCommonSettings()
    {
        if (existed)
            file.replaceWithData(previous.getData(), previous.getSize());
        else
            file.deleteFile();
    }

    bool writable() const
    {
        // Creating the folder may fail, or the folder may be read-only; either way the serial test
        // skips.
        return file.getParentDirectory().createDirectory().wasOk() &&
               file.getParentDirectory().hasWriteAccess();
    }

    const juce::File file;

private:
    static juce::PropertiesFile::Options commonOptions()
    {
        // The editor's own storage options with commonToAllUsers set, which makes getDefaultFile
        // name the machine-wide file instead of the user's.
        auto options = core::settingsStorageOptions();
        options.commonToAllUsers = true;
        return options;
    }

    const bool existed;
    juce::MemoryBlock previous;
};

TEST_F(Settings, FirstRunGivesTheDefaultsAndTheEndWritesAllThreeKeys)
{
    // A first run needs no user file; the test's temporary home starts without one.
    ASSERT_FALSE(home.userSettingsFile().exists());
    startEditor();
    EXPECT_EQ(editor->midiInputIndex, -1);
    EXPECT_EQ(editor->midiOutputIndex, -1);
    EXPECT_EQ(editor->currentDirectory,
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
    // Stopping the editor writes all three keys, including the default values it started with.
    stopEditor();

    const auto saved = readSettings(home.userSettingsFile());
    EXPECT_EQ(saved["MidiInputIndex"], "-1");
    EXPECT_EQ(saved["MidiOutputIndex"], "-1");
    EXPECT_EQ(saved["CurrentDirectory"], home.folder().getChildFile("Documents").getFullPathName());
}

TEST_F(Settings, ValuesAreReadBackOnTheNextRun)
{
    const auto folder = home.folder().getChildFile("presets");
    startEditor();
    // Values set in memory during one run are written at its end and read at the next start.
    editor->midiInputIndex = 2;
    editor->midiOutputIndex = 4;
    editor->currentDirectory = folder.getFullPathName();
    stopEditor();

    startEditor();
    EXPECT_EQ(editor->midiInputIndex, 2);
    EXPECT_EQ(editor->midiOutputIndex, 4);
    EXPECT_EQ(editor->currentDirectory, folder.getFullPathName());
}

TEST_F(Settings, KeysAreFoundWhateverTheirLetterCase)
{
    juce::StringPairArray values;
    // Keys in all lower case or all upper case still fill the fields.
    values.set("midiinputindex", "3");
    values.set("MIDIOUTPUTINDEX", "7");
    values.set("currentdirectory", "/somewhere/else");
    writeSettings(home.userSettingsFile(), values);

    startEditor();
    EXPECT_EQ(editor->midiInputIndex, 3);
    EXPECT_EQ(editor->midiOutputIndex, 7);
    EXPECT_EQ(editor->currentDirectory, "/somewhere/else");
}

TEST_F(Settings, AnIndexThatIsNotANumberReadsAsZero)
{
    juce::StringPairArray values;
    values.set("MidiInputIndex", "abc");
    writeSettings(home.userSettingsFile(), values);

    startEditor();
    // "abc" gives 0 rather than the default, while the key that is absent keeps its default of -1.
    EXPECT_EQ(editor->midiInputIndex, 0);
    EXPECT_EQ(editor->midiOutputIndex, -1);
}

struct UnreadableCase : NamedCase<>
{
    const char* content;
};

// Lets gtest print a case with its file content, so a failing case shows what was read.
void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name << " \"" << c.content << "\"";
}

class UnreadableSettings : public ::testing::TestWithParam<UnreadableCase>,
                           protected EditorOnVirtualPorts
{
};

TEST_P(UnreadableSettings, GiveTheDefaults)
{
    home.userSettingsFile().getParentDirectory().createDirectory();
    // The raw text replaces the file, so these cases hold content that writeSettings could never
    // produce.
    ASSERT_TRUE(home.userSettingsFile().replaceWithText(GetParam().content));

    startEditor();
    EXPECT_EQ(editor->midiInputIndex, -1);
    EXPECT_EQ(editor->midiOutputIndex, -1);
    EXPECT_EQ(editor->currentDirectory,
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSettings,
                         ::testing::Values(UnreadableCase{"Empty", ""},
                                           UnreadableCase{"NotXml", "not xml at all <<<"},
                                           UnreadableCase{"CutShort", "<PROPERTIES><VALUE name="}),
                         CaseName());

// The framework's XML reader recurses once per level and once per entity it expands: files like
// these overflowed its stack and ended the program at every start, whether the user's or the
// common one. The nested ones are made here: about 90 KB with 30,000 open levels, larger than
// any settings file; and 60 KB with 20,000, small enough to be read.
juce::String deeplyNestedSettings(int levels)
{
    juce::String text("<PROPERTIES>");
    // Each "<a>" takes three bytes, plus the twelve bytes of "<PROPERTIES>". 30,000 levels take
    // 90,012 bytes, which the 16 spare bytes cover. The tags are never closed.
    text.preallocateBytes(static_cast<size_t>(levels) * 3 + 16);
    for (int i = 0; i < levels; ++i)
        text << "<a>";
    return text;
}

struct UnsafeCase : NamedCase<>
{
    // Built only when the case runs, so the large strings are not made while the case list is put
    // together.
    std::function<juce::String()> content;
};

class UnsafeSettings : public ::testing::TestWithParam<UnsafeCase>, protected EditorOnVirtualPorts
{
};

TEST_P(UnsafeSettings, GiveTheDefaultsAndAreReplacedAtTheEnd)
{
    home.userSettingsFile().getParentDirectory().createDirectory();
    ASSERT_TRUE(home.userSettingsFile().replaceWithText(GetParam().content()));

    startEditor();
    EXPECT_EQ(editor->midiInputIndex, -1);
    EXPECT_EQ(editor->midiOutputIndex, -1);
    EXPECT_EQ(editor->currentDirectory,
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
    // After the defaults are read, the end of the run must overwrite the unsafe file with one that
    // readSettings can parse.
    editor->midiInputIndex = 3;
    stopEditor();
    EXPECT_EQ(readSettings(home.userSettingsFile())["MidiInputIndex"], "3");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnsafeSettings,
    ::testing::Values(
        UnsafeCase{"ThirtyThousandLevels", [] { return deeplyNestedSettings(30000); }},
        UnsafeCase{"TwentyThousandLevels", [] { return deeplyNestedSettings(20000); }},
        UnsafeCase{"SelfReferringEntity",
                   []
                   {
                       // The entity's value begins with a reference to itself, so expanding it
                       // never reaches an end.
                       return juce::String("<!DOCTYPE PROPERTIES [<!ENTITY a \"&a;x\">]>\n"
                                           "<PROPERTIES><VALUE name=\"CurrentDirectory\" "
                                           "val=\"&a;\"/></PROPERTIES>\n");
                   }}),
    CaseName());

// The file common to all users is the machine's: its tests run alone. The user's file holds
// only "MidiInputIndex" 1; the common file is read for the keys the user's file lacks, unless it
// cannot be read safely, and it is never written.
struct CommonCase : NamedCase<>
{
    // Writes the common file before the user's file is written and the editor starts.
    std::function<void(const juce::File&)> writeCommon;
    // Compared as text with the editor's output index after the start.
    const char* outputIndex; // as read at the start
    juce::String directory;  // as read at the start; empty: the user's documents folder
};

class SerialSettings : public ::testing::TestWithParam<CommonCase>, protected EditorOnVirtualPorts
{
};

TEST_P(SerialSettings, FillWhatTheUsersFileLacksAndAreNeverWritten)
{
    // Created before anything writes the common file, so its destructor restores the machine's
    // file even when a case fails.
    ScopedCommonSettings common;
    if (!common.writable())
        GTEST_SKIP() << "the common settings folder is not writable here";

    GetParam().writeCommon(common.file);
    // Read once more after the editor stops, to show that the editor never writes the common file.
    const auto commonBefore = common.file.loadFileAsString();
    juce::StringPairArray userValues;
    userValues.set("MidiInputIndex", "1");
    writeSettings(home.userSettingsFile(), userValues);

    startEditor();
    // The user's own value wins over anything in the common file.
    EXPECT_EQ(editor->midiInputIndex, 1);
    EXPECT_EQ(juce::String(editor->midiOutputIndex), GetParam().outputIndex);
    EXPECT_EQ(
        editor->currentDirectory,
        GetParam().directory.isNotEmpty()
            ? GetParam().directory
            : juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
    // A change made during the run goes only into the user's file at the end.
    editor->midiOutputIndex = 6;
    stopEditor();
    EXPECT_EQ(common.file.loadFileAsString(), commonBefore);
    const auto saved = readSettings(home.userSettingsFile());
    EXPECT_EQ(saved["MidiInputIndex"], "1");
    EXPECT_EQ(saved["MidiOutputIndex"], "6");
}

INSTANTIATE_TEST_SUITE_P(SerialCommonFile, SerialSettings,
                         ::testing::Values(CommonCase{"KeysMissingForTheUserAreTakenFromIt",
                                                      [](const juce::File& file)
                                                      {
                                                          juce::StringPairArray values;
                                                          // The user's file lacks both of these keys, so the
                                                          // editor takes them from here.
                                                          values.set("MidiOutputIndex", "5");
                                                          values.set("CurrentDirectory",
                                                                     "/shared/folder");
                                                          writeSettings(file, values);
                                                      },
                                                      "5", "/shared/folder"},
                                           CommonCase{"DeeplyNestedIsNotRead",
                                                      [](const juce::File& file) {
                                                          // The editor does not read a nested common file: the
                                                          // output index stays -1 and the directory falls back
                                                          // to the documents folder.
                                                          ASSERT_TRUE(file.replaceWithText(
                                                              deeplyNestedSettings(30000)));
                                                      },
                                                      "-1",
                                                      {}}),
                         CaseName());
} // namespace
