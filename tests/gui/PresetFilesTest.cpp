/*
 * Drives the preset file actions of an editor with no device through the LOAD and SAVE buttons,
 * feeding the dialogs queued answers. After each action it checks the program bytes, preset name,
 * dialog folder, alerts and outgoing messages. Every fixture test starts from a random program the
 * controls can show, named "Before", with a firmware file chosen, and SetUp clears what it sent,
 * so any later message comes from the action under test. Parameterised cases cover refused files
 * and files of older preset versions. A last fixture loads next to the simulated device to see
 * which commands reach it.
 */
#include "core/KnobTable.h"
#include "core/PresetFile.h"
#include "core/RadiusRule.h"
#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/gui/support/ScreenUser.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// A program that every control can show as it is: each knob within its range, the toggles 0 or
// 1, the radius pair valid, and the carried bytes anything.
core::ProgramBytes programWithinTheControls(juce::Random& random, uint8_t model)
{
    // Every byte starts random so the bytes no control shows also vary; the writes below overwrite
    // the shown ones and must come after this loop.
    core::ProgramBytes params{};
    for (auto& b : params)
        b = static_cast<uint8_t>(random.nextInt(256));
    // nextInt excludes its bound, so a row with maxValue 10 gets a value from 0 to 10.
    for (const auto& row : core::knobTable)
        params[row.param] = static_cast<uint8_t>(random.nextInt(row.maxValue + 1));
    for (int toggle : {core::paramHalvorn, core::paramCenter, core::paramXoverSlope})
        params[static_cast<size_t>(toggle)] = static_cast<uint8_t>(random.nextInt(2));
    params[core::radiusParam] = 0;
    params[core::micRadiusParam] = 100;
    // The current version keeps a load of this program from raising the version question that
    // PresetVersions tests; the model byte lets refusal cases build a file of another instrument.
    params[core::paramPresetVersion] = core::presetDataVersion;
    params[core::paramModelId] = model;
    params[core::paramLoaderMode] = 0;
    return params;
}

// Copies the program out as a value, so it can be compared after the editor has changed.
core::ProgramBytes paramsOf(const MainComponent& editor)
{
    core::ProgramBytes params{};
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = editor.programParams[i];
    return params;
}

// Compared after a refused load to show the dump bytes were not touched.
Bytes dumpOf(const MainComponent& editor)
{
    Bytes dump;
    for (const auto& b : editor.dumpBytes)
        dump.push_back(b);
    return dump;
}

// Puts a program into the editor as a device reply would, controls included.
void showProgram(MainComponent& editor, const core::ProgramBytes& params)
{
    for (size_t i = 0; i < params.size(); ++i)
        editor.programParams[i] = params[i];
    // dontSendNotification keeps the controls' listeners from being told, so the program simply
    // becomes what the controls already show.
    editor.refreshControls(juce::dontSendNotification);
}

void setManualMode(MainComponent& editor, bool on)
{
    editor.systemParams[core::sysManualMode] = on ? 1 : 0;
    // Unlike showProgram, the toggle notifies, so the editor reacts to the mode change as after a
    // click.
    editor.manualModeButton.setToggleState(on, juce::sendNotification);
}

// The SAVE and LOAD actions of an editor without a device, with files in a folder of the test's
// home. The output is open so that what would reach a device is seen.
class PresetFilesTest : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    void SetUp() override
    {
        startEditor();
        user = std::make_unique<ScreenUser>(*editor);
        // Opened before any action, so sent() can see what later actions would send.
        openOutput();
        folder.createDirectory();
        setManualMode(*editor, false);
        showProgram(*editor, programWithinTheControls(random, 0));
        editor->presetName = "Before";
        // The file chosen for a firmware upload, which no preset file replaces.
        const uint8_t image[] = {1, 2, 3};
        editor->firmwareSelection.take(image, 3, "update.bin");
        // Messages posted during setup run now, and clearSent drops what they sent, so a test's
        // sent() holds only its own action's output.
        handlePostedMessages();
        clearSent();
    }

    // Clicks LOAD and chooses the file; the knobs' reports are handled before it returns.
    void load(const juce::File& file)
    {
        // Queued before the click because the dialog takes its answer when it opens; with nothing
        // queued the dialog yields no file, which the cancelling test relies on.
        dialogs->openAnswers.push_back(file);
        user->click(editor->loadPresetButton);
        handlePostedMessages();
    }

    // Clicks SAVE and chooses the file.
    void save(const juce::File& file)
    {
        dialogs->saveAnswers.push_back(file);
        user->click(editor->savePresetButton);
        handlePostedMessages();
    }

    juce::File presetFile(const juce::String& name, const core::ProgramBytes& params)
    {
        const auto file = folder.getChildFile(name);
        // EXPECT rather than ASSERT, so a failed write marks the test failed but the file is still
        // returned.
        EXPECT_TRUE(writeBytes(file, core::encodePresetFile(params)));
        return file;
    }

    // A fixed seed, so every run builds the same programs.
    juce::Random random{42};
    const juce::File folder = home.folder().getChildFile("presets");
    AlertWatcher alerts;
    ModalWatchdog watchdog;
    std::unique_ptr<ScreenUser> user;
};

TEST_F(PresetFilesTest, SavingWithoutADeviceWritesTheProgramInDumpOrder)
{
    const auto params = paramsOf(*editor);
    const auto file = folder.getChildFile("Warm.Lead.pst");
    save(file);

    // The bytes that core encodes for the program, spot-checked where the order turns.
    const auto saved = bytesOf(file);
    // Beyond matching core's encoding, the spot checks show that the file order is not the
    // parameter order: file byte 4 holds parameter 6 and byte 8 holds parameter 53, while the
    // version and model bytes sit at their parameter indices.
    EXPECT_EQ(saved, Bytes(core::encodePresetFile(params)));
    ASSERT_EQ(saved.size(), 100u);
    EXPECT_EQ(saved[4], params[6]);
    EXPECT_EQ(saved[8], params[53]);
    EXPECT_EQ(saved[core::paramPresetVersion], 3);
    EXPECT_EQ(saved[core::paramModelId], 0);

    // The name is the file name up to its first dot: "Warm.Lead.pst" gives "Warm".
    EXPECT_EQ(editor->presetName, "Warm");
    EXPECT_EQ(editor->firmwareSelection.loadedFileName, "update.bin");
    // The program is what the controls showed: the refresh reports no change.
    EXPECT_EQ(paramsOf(*editor), params);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(PresetFilesTest, ASaveThatFailsKeepsTheNameAndRefreshesNothing)
{
    // A byte the knobs do not show yet: a refresh would bring knob 1 to it.
    editor->programParams[1] = static_cast<uint8_t>(editor->knobs[1].getValue() == 0 ? 1 : 0);

    // The folder "missing" is never created, so writing into it fails.
    save(folder.getChildFile("missing").getChildFile("Warm.pst"));

    EXPECT_EQ(alerts.count("File not saved"), 1);
    EXPECT_EQ(editor->presetName, "Before");
    EXPECT_EQ(editor->firmwareSelection.loadedFileName, "update.bin");
    // The knob still differs from its byte, so the failed save did not refresh the controls.
    EXPECT_NE(editor->knobs[1].getValue(), editor->programParams[1]);
}

TEST_F(PresetFilesTest, AProgramSavedAndLoadedAgainIsRestoredWithoutAQuestion)
{
    const auto saved = paramsOf(*editor);
    save(folder.getChildFile("Round.pst"));

    // A different program in between, so the load has to restore every byte rather than leave it
    // in place.
    showProgram(*editor, programWithinTheControls(random, 0));
    load(folder.getChildFile("Round.pst"));

    const auto loaded = paramsOf(*editor);
    // A load copies byte 96 of the file into parameter 88, so after the round trip parameter 88
    // equals the saved byte 96, not the saved byte 88.
    for (int i = 0; i < core::programParamCount; ++i)
        EXPECT_EQ(loaded[i], i == 88 ? saved[96] : saved[i]) << "parameter " << i;
    for (const auto& row : core::knobTable)
        EXPECT_EQ(editor->knobs[row.param].getValue(), saved[row.param]) << int(row.param);
    EXPECT_EQ(editor->presetName, "Round");
    // The saved file carries the current version, so no question is asked.
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(PresetFilesTest, TheFileNameGivesThePresetName)
{
    const auto params = paramsOf(*editor);
    load(presetFile("Warm.Lead.pst", params));
    EXPECT_EQ(editor->presetName, "Warm");

    // 40 characters and no dot: the name keeps the first 30.
    load(presetFile("abcdefghijklmnopqrstuvwxyz0123456789ABCD", params));
    EXPECT_EQ(editor->presetName, "abcdefghijklmnopqrstuvwxyz0123");
}

TEST_F(PresetFilesTest, WithManualOnTheUserPanelKeepsItsKnobs)
{
    setManualMode(*editor, true);
    const auto before = paramsOf(*editor);
    auto file = before;
    for (const auto& row : core::knobTable)
        file[row.param] = static_cast<uint8_t>(row.maxValue - before[row.param]);
    file[core::radiusParam] = 0;
    file[core::micRadiusParam] = 100;

    load(presetFile("Manual.pst", file));

    // Knobs listed in core::userPanelParams keep their values while manual mode is on; every other
    // knob takes the file's.
    const std::set<int> userPanel(std::begin(core::userPanelParams),
                                  std::end(core::userPanelParams));
    for (const auto& row : core::knobTable)
        EXPECT_EQ(editor->programParams[row.param],
                  userPanel.count(row.param) != 0 ? before[row.param] : file[row.param])
            << int(row.param);
}

// Why a load is refused: the file has the wrong size, it was made for another model, or the path
// cannot be read as a file.
enum class Refusal
{
    size,
    otherModel,
    unreadable
};

struct RefusalCase : NamedCase<>
{
    Refusal refusal;
    int fileSize;        // for a refusal by size
    uint8_t fileModel;   // for another model
    uint8_t editorModel; // the model the device last reported
    const char* title;
};

class PresetRefusals : public PresetFilesTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(PresetRefusals, ChangeNothingButTheDialogFolder)
{
    const auto& c = GetParam();
    // The editor's own model byte is what a file's model byte must match.
    editor->programParams[core::paramModelId] = c.editorModel;
    const auto params = paramsOf(*editor);
    const auto dump = dumpOf(*editor);

    // A file that would change every knob, were it taken.
    auto other = programWithinTheControls(random, c.fileModel);
    for (const auto& row : core::knobTable)
        other[row.param] = static_cast<uint8_t>(params[row.param] == 0 ? 1 : 0);
    const auto image = core::encodePresetFile(other);
    const auto file = folder.getChildFile("sub").getChildFile("Refused.pst");
    switch (c.refusal)
    {
    case Refusal::size:
    {
        Bytes bytes(image.begin(), image.end());
        // Longer files are padded with 0x01 and shorter ones cut, so only the length differs from
        // a valid image; 99 and 101 show the check is exact at 100.
        bytes.resize(static_cast<size_t>(c.fileSize), 0x01);
        ASSERT_TRUE(writeBytes(file, bytes));
        break;
    }
    case Refusal::otherModel:
        ASSERT_TRUE(writeBytes(file, Bytes(image)));
        break;
    case Refusal::unreadable:
        // A directory stands where the file should be, so the path exists but cannot be read,
        // which gives "Preset not loaded".
        ASSERT_TRUE(file.createDirectory());
        break;
    }
    // Points the dialog folder elsewhere first, so the last check shows that the refusal moved it.
    editor->currentDirectory = home.folder().getFullPathName();

    load(file);

    ASSERT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(alerts.seen[0].title, juce::String(c.title));
    EXPECT_EQ(alerts.seen[0].buttons, 1);
    if (c.refusal == Refusal::otherModel)
        EXPECT_EQ(alerts.seen[0].message, "You are loading a preset made with a different "
                                          "instrument.\t\t\t\nPlease load another preset.");
    else
        EXPECT_TRUE(alerts.seen[0].message.contains(file.getFullPathName()))
            << alerts.seen[0].message;

    // A refusal takes nothing in: program, dump, name, firmware choice and outgoing messages all
    // stay as before.
    EXPECT_EQ(paramsOf(*editor), params);
    EXPECT_EQ(dumpOf(*editor), dump);
    EXPECT_EQ(editor->presetName, "Before");
    EXPECT_EQ(editor->firmwareSelection.loadedFileName, "update.bin");
    EXPECT_TRUE(sent().empty());
    // The next dialog opens where the refused file lies.
    EXPECT_EQ(editor->currentDirectory, file.getParentDirectory().getFullPathName());
}

// The model cases refuse a model 1 file on model 0 and a model 0 file on model 2, so the file's
// model must equal the editor's in either direction.
INSTANTIATE_TEST_SUITE_P(
    Files, PresetRefusals,
    ::testing::Values(
        RefusalCase{"Empty", Refusal::size, 0, 0, 0, "Preset not valid"},
        RefusalCase{"OneByteShort", Refusal::size, 99, 0, 0, "Preset not valid"},
        RefusalCase{"OneByteOver", Refusal::size, 101, 0, 0, "Preset not valid"},
        RefusalCase{"OneMegabyte", Refusal::size, 1 << 20, 0, 0, "Preset not valid"},
        RefusalCase{"OtherModel", Refusal::otherModel, 100, 1, 0, "Preset Incompatibility"},
        RefusalCase{"Model0FileOnModel2", Refusal::otherModel, 100, 0, 2, "Preset Incompatibility"},
        RefusalCase{"Unreadable", Refusal::unreadable, 0, 0, 0, "Preset not loaded"}),
    CaseName());

TEST_F(PresetFilesTest, TheNextRunOpensTheDialogsWhereTheLastPresetWasLoaded)
{
    const auto elsewhere = home.folder().getChildFile("elsewhere");
    const auto file = elsewhere.getChildFile("There.pst");
    ASSERT_TRUE(writeBytes(file, core::encodePresetFile(paramsOf(*editor))));
    load(file);

    // A fresh editor, as on the next run. Its loadPresetFile request is the second one recorded
    // and must start in the folder of the last loaded file.
    user.reset();
    startEditor();
    editor->loadPresetFile();

    ASSERT_EQ(dialogs->requests.size(), 2u);
    EXPECT_EQ(dialogs->requests.back().startFolder, elsewhere);
}

TEST_F(PresetFilesTest, CancellingTheDialogShowsNothingAndChangesNothing)
{
    const auto params = paramsOf(*editor);
    const auto folderBefore = editor->currentDirectory;

    // No answer is queued, so the dialog returns no file.
    user->click(editor->loadPresetButton);
    handlePostedMessages();

    EXPECT_EQ(paramsOf(*editor), params);
    EXPECT_EQ(editor->currentDirectory, folderBefore);
    EXPECT_EQ(editor->presetName, "Before");
    EXPECT_TRUE(alerts.seen.empty());
    EXPECT_TRUE(sent().empty());
}

struct VersionCase : NamedCase<>
{
    uint8_t version;
    const char* answer;
    // Parameters 85, 86, 36 and 58 afterwards; the file held 9, 1, 50 and 30.
    uint8_t wooferHiPass, hiPassSlope, drumFastSpeed, hornFastSpeed;
};

class PresetVersions : public PresetFilesTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(PresetVersions, AskFirstAndConvertOnlyOnConfirm)
{
    const auto& c = GetParam();
    const auto before = paramsOf(*editor);
    auto file = programWithinTheControls(random, 0);
    file[85] = 9;
    file[86] = 1;
    file[36] = 50;
    file[58] = 30;
    // Only the version byte marks the file as old; the four bytes set above show what the
    // conversion changes.
    file[core::paramPresetVersion] = c.version;
    // The watcher presses this button on the two-button question.
    alerts.answerWith = c.answer;

    load(presetFile("Old.pst", file));

    ASSERT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(alerts.seen[0].title, "Preset Incompatibility");
    EXPECT_EQ(alerts.seen[0].message,
              "You are loading a preset made with a different firmware version.\t\t\t\nThis will "
              "modify some parameters.\t\t\t\nAre you sure you want to continue?");
    EXPECT_EQ(alerts.seen[0].buttons, 2);

    if (juce::String(c.answer) == "Cancel")
    {
        EXPECT_EQ(paramsOf(*editor), before);
        EXPECT_EQ(editor->presetName, "Before");
        EXPECT_EQ(editor->firmwareSelection.loadedFileName, "update.bin");
        EXPECT_TRUE(sent().empty());
        return;
    }

    // On confirm, byte 96 goes to 88 as on any load, the four bytes take the case's values, and
    // the version byte becomes current.
    auto expected = file;
    expected[88] = file[96];
    expected[85] = c.wooferHiPass;
    expected[86] = c.hiPassSlope;
    expected[36] = c.drumFastSpeed;
    expected[58] = c.hornFastSpeed;
    expected[core::paramPresetVersion] = core::presetDataVersion;
    EXPECT_EQ(Bytes(paramsOf(*editor)), Bytes(expected));
    EXPECT_EQ(editor->knobs[36].getValue(), c.drumFastSpeed);
    EXPECT_EQ(editor->presetName, "Old");
}

// Versions 0 and 1 rewrite all four bytes (85 to 2, 86 to 0, 36 to 70, 58 to 50), version 2 only
// the first two, and version 7 none, yet each version asks. Cancelled cases return before the
// expected bytes are used.
INSTANTIATE_TEST_SUITE_P(
    Files, PresetVersions,
    ::testing::Values(VersionCase{"Version0Confirmed", 0, "Confirm", 2, 0, 70, 50},
                      VersionCase{"Version1Confirmed", 1, "Confirm", 2, 0, 70, 50},
                      VersionCase{"Version2Confirmed", 2, "Confirm", 2, 0, 50, 30},
                      VersionCase{"Version7Confirmed", 7, "Confirm", 9, 1, 50, 30},
                      VersionCase{"Version0Cancelled", 0, "Cancel", 0, 0, 0, 0},
                      VersionCase{"Version1Cancelled", 1, "Cancel", 0, 0, 0, 0},
                      VersionCase{"Version2Cancelled", 2, "Cancel", 0, 0, 0, 0},
                      VersionCase{"Version7Cancelled", 7, "Cancel", 0, 0, 0, 0}),
    CaseName());

// Loading next to the simulated device: what changed reaches it as the user's own edits.
class PresetFileOnDevice : public EditorWithDevice
{
};

TEST_F(PresetFileOnDevice, SendsOneCommandPerChangedKnobAndNothingForTheSameFileAgain)
{
    // The editor's program then carries the current version, so the file written from it loads
    // without the version question.
    device.setProgramByte(core::paramPresetVersion, core::presetDataVersion);
    connectToDevice();
    const auto folder = home.folder().getChildFile("presets");
    const auto current = paramsOf(*editor);
    ASSERT_FALSE(editor->manualModeButton.getToggleState());

    auto changed = current;
    // Each of these knobs is flipped between 0 and another value, so each one changes.
    const std::vector<int> knobsToChange = {1, 8, 20, 43, 71};
    std::vector<Bytes> expected;
    for (int param : knobsToChange)
    {
        ASSERT_NE(editor->paramDescriptors[param].displayTable, nullptr) << param;
        changed[static_cast<size_t>(param)] = static_cast<uint8_t>(current[param] == 0 ? 1 : 0);
        // The device must receive one setParam frame per changed knob, in this order.
        expected.push_back(frames::setParam(param, changed[param]));
    }
    const auto file = folder.getChildFile("Five.pst");
    ASSERT_TRUE(writeBytes(file, core::encodePresetFile(changed)));
    showToUser();
    device.clearReceived();

    // The second round loads the same file again; the program already equals it, so no edit goes
    // out.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "first load" : "same file again");
        dialogs->openAnswers.push_back(file);
        user->click(editor->loadPresetButton);
        handlePostedMessages();

        EXPECT_EQ(editsReceived(), round == 0 ? expected : std::vector<Bytes>{});
        device.clearReceived();
    }
    EXPECT_TRUE(alerts.seen.empty());
}
} // namespace
