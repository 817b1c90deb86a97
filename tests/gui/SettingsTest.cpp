#include "editor/MainComponent.h"
#include "editor/core/SettingsOptions.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<MainComponent> makeEditor()
{
    auto bus = std::make_shared<VirtualMidiBus>();
    return std::make_unique<MainComponent>(bus->createPortSystem(),
                                           std::make_unique<ScriptedFileDialogs>());
}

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
    ScopedCommonSettings() : file(commonOptions().getDefaultFile()), existed(file.existsAsFile())
    {
        if (existed)
            file.loadFileAsData(previous);
    }

    ~ScopedCommonSettings()
    {
        if (existed)
            file.replaceWithData(previous.getData(), previous.getSize());
        else
            file.deleteFile();
    }

    bool writable() const
    {
        return file.getParentDirectory().createDirectory().wasOk() &&
               file.getParentDirectory().hasWriteAccess();
    }

    const juce::File file;

private:
    static juce::PropertiesFile::Options commonOptions()
    {
        auto options = core::settingsStorageOptions();
        options.commonToAllUsers = true;
        return options;
    }

    const bool existed;
    juce::MemoryBlock previous;
};

TEST(Settings, FirstRunGivesTheDefaultsAndTheEndWritesAllThreeKeys)
{
    ScopedTemporaryHome home;
    ASSERT_FALSE(home.userSettingsFile().exists());
    {
        auto editor = makeEditor();
        EXPECT_EQ(editor->midiInputIndex, -1);
        EXPECT_EQ(editor->midiOutputIndex, -1);
        EXPECT_EQ(
            editor->currentDirectory,
            juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
    }
    const auto saved = readSettings(home.userSettingsFile());
    EXPECT_EQ(saved["MidiInputIndex"], "-1");
    EXPECT_EQ(saved["MidiOutputIndex"], "-1");
    EXPECT_EQ(saved["CurrentDirectory"], home.folder().getChildFile("Documents").getFullPathName());
}

TEST(Settings, ValuesAreReadBackOnTheNextRun)
{
    ScopedTemporaryHome home;
    const auto folder = home.folder().getChildFile("presets");
    {
        auto editor = makeEditor();
        editor->midiInputIndex = 2;
        editor->midiOutputIndex = 4;
        editor->currentDirectory = folder.getFullPathName();
    }
    auto editor = makeEditor();
    EXPECT_EQ(editor->midiInputIndex, 2);
    EXPECT_EQ(editor->midiOutputIndex, 4);
    EXPECT_EQ(editor->currentDirectory, folder.getFullPathName());
}

TEST(Settings, KeysAreFoundWhateverTheirLetterCase)
{
    ScopedTemporaryHome home;
    juce::StringPairArray values;
    values.set("midiinputindex", "3");
    values.set("MIDIOUTPUTINDEX", "7");
    values.set("currentdirectory", "/somewhere/else");
    writeSettings(home.userSettingsFile(), values);

    auto editor = makeEditor();
    EXPECT_EQ(editor->midiInputIndex, 3);
    EXPECT_EQ(editor->midiOutputIndex, 7);
    EXPECT_EQ(editor->currentDirectory, "/somewhere/else");
}

TEST(Settings, AnIndexThatIsNotANumberReadsAsZero)
{
    ScopedTemporaryHome home;
    juce::StringPairArray values;
    values.set("MidiInputIndex", "abc");
    writeSettings(home.userSettingsFile(), values);

    auto editor = makeEditor();
    EXPECT_EQ(editor->midiInputIndex, 0);
    EXPECT_EQ(editor->midiOutputIndex, -1);
}

TEST(Settings, AnUnreadableFileGivesTheDefaults)
{
    for (const char* content : {"", "not xml at all <<<", "<PROPERTIES><VALUE name="})
    {
        SCOPED_TRACE(content);
        ScopedTemporaryHome home;
        home.userSettingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE(home.userSettingsFile().replaceWithText(content));

        auto editor = makeEditor();
        EXPECT_EQ(editor->midiInputIndex, -1);
        EXPECT_EQ(editor->midiOutputIndex, -1);
        EXPECT_EQ(
            editor->currentDirectory,
            juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
    }
}

TEST(SerialSettings, AKeyMissingForTheUserIsTakenFromTheCommonFileWhichIsNeverWritten)
{
    ScopedTemporaryHome home;
    ScopedCommonSettings common;
    if (!common.writable())
        GTEST_SKIP() << "the common settings folder is not writable here";

    juce::StringPairArray commonValues;
    commonValues.set("MidiOutputIndex", "5");
    commonValues.set("CurrentDirectory", "/shared/folder");
    writeSettings(common.file, commonValues);
    const auto commonBefore = common.file.loadFileAsString();

    juce::StringPairArray userValues;
    userValues.set("MidiInputIndex", "1");
    writeSettings(home.userSettingsFile(), userValues);

    {
        auto editor = makeEditor();
        EXPECT_EQ(editor->midiInputIndex, 1);
        EXPECT_EQ(editor->midiOutputIndex, 5);
        EXPECT_EQ(editor->currentDirectory, "/shared/folder");
        editor->midiOutputIndex = 6;
    }
    EXPECT_EQ(common.file.loadFileAsString(), commonBefore);
    EXPECT_EQ(readSettings(home.userSettingsFile())["MidiOutputIndex"], "6");
}
} // namespace
