/*
 * Checks how the editor turns the device's bytes into control state. On connect, each byte read
 * moves its combo, button, field or knob, and only the crossover slope toggle echoes a changed
 * byte back. refreshControls is checked both without and with notification, along with the
 * header's model and firmware labels. The preset selector's name entries are fed replies directly.
 * The EditorWithDevice tests go through a simulated device on the bus, while the
 * PresetSelectorRefresh tests call the editor's MIDI handler themselves.
 */
#include "core/ChoiceLists.h"
#include "core/DeviceProtocol.h"
#include "core/DumpOrder.h"
#include "core/ParameterModel.h"
#include "tests/gui/support/EditorParts.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <string>
#include <vector>

namespace
{
// A byte the device holds when the editor connects.
struct DeviceByte
{
    // True when param indexes the device's system bytes, false for its program parameters.
    bool system;
    int param;
    uint8_t value;
};

// The device's bytes, read after a connect, move the controls that show them; only the X-over
// slope toggle, which always notifies, echoes a changed byte back.
struct ShownCase : NamedCase<std::string>
{
    std::vector<DeviceByte> bytes;
    // Run after the connect to check the controls that the case's bytes should have moved.
    void (*check)(MainComponent&);
    // Frames the device must have received from the editor after the connect; empty means no echo
    // at all.
    std::vector<Bytes> echoed;
};

// Checks every knob listed in core::userPanelParams, streaming the index so a failure names the
// knob.
void expectUserPanelEnabled(MainComponent& e, bool enabled)
{
    for (int param : core::userPanelParams)
        EXPECT_EQ(e.knobs[param].isEnabled(), enabled) << param;
}

const ShownCase shownCases[] = {
    {"HiPassNoFiltDisablesItsKnob",
     {{false, 86, 0}},
     [](MainComponent& e)
     {
         EXPECT_EQ(e.hiPassSlopeCombo.getText(), "No Filt");
         EXPECT_FALSE(e.knobs[core::paramWooferHiPassFreq].isEnabled());
     },
     {}},
    {"HiPass24dBEnablesItsKnob",
     {{false, 86, 2}},
     [](MainComponent& e)
     {
         EXPECT_EQ(e.hiPassSlopeCombo.getSelectedItemIndex(), 2);
         EXPECT_EQ(e.hiPassSlopeCombo.getText(), "24dB");
         EXPECT_TRUE(e.knobs[core::paramWooferHiPassFreq].isEnabled());
     },
     {}},
    {"HiPassWithoutAnItemShowsNothing",
     {{false, 86, 5}},
     [](MainComponent& e)
     {
         // Value 5 has no item in the slope list, so nothing is selected and the text is empty.
         // The frequency knob stays enabled because, in these cases, only "No Filt" disables it.
         EXPECT_EQ(e.hiPassSlopeCombo.getSelectedItemIndex(), -1);
         EXPECT_EQ(e.hiPassSlopeCombo.getText(), "");
         EXPECT_TRUE(e.knobs[core::paramWooferHiPassFreq].isEnabled());
     },
     {}},
    {"EqSlope12dB",
     {{false, 87, 1}},
     [](MainComponent& e) { EXPECT_EQ(e.eqSlopeCombo.getText(), "12dB"); },
     {}},
    {"RoutingStationary",
     {{false, 82, 2}},
     [](MainComponent& e) { EXPECT_EQ(e.routingCombo.getText(), "Stationary"); },
     {}},
    {"PedalModeDoubleMomentary",
     {{true, 0, 2}},
     [](MainComponent& e) { EXPECT_EQ(pedalMode(e).getText(), "Double Momentary"); },
     {}},
    {"DoubleCcModeTwoRenamesItsFields",
     {{true, 6, 1}},
     [](MainComponent& e)
     {
         EXPECT_EQ(doubleCcMode(e).getText(), "Mode 2");
         EXPECT_EQ(e.systemTitles[3].getText(), "CC Stop Mode");
         EXPECT_EQ(e.systemTitles[4].getText(), "CC Slow-Stop/Fast");
         EXPECT_EQ(e.systemTitles[5].getText(), "CC Brake/Slow/Fast");
     },
     {}},
    {"DoubleCcModeWithoutAnItemReadsAsModeTwo",
     {{true, 6, 5}},
     [](MainComponent& e)
     {
         // Value 5 selects no item, yet the titles take the "Mode 2" wording, as in the case
         // before.
         EXPECT_EQ(doubleCcMode(e).getSelectedItemIndex(), -1);
         EXPECT_EQ(e.systemTitles[3].getText(), "CC Stop Mode");
         EXPECT_EQ(e.systemTitles[4].getText(), "CC Slow-Stop/Fast");
     },
     {}},
    {"SingleCcModeTwoRenamesItsField",
     {{true, 7, 1}},
     [](MainComponent& e)
     {
         EXPECT_EQ(singleCcMode(e).getText(), "Mode 2");
         EXPECT_EQ(e.systemTitles[5].getText(), "CC Slow/Brake/Fast");
         EXPECT_EQ(e.systemTitles[3].getText(), "CC Brake");
     },
     {}},
    {"HalvornOn",
     {{false, 69, 1}},
     [](MainComponent& e) { EXPECT_TRUE(e.halvornButton.getToggleState()); },
     {}},
    {"CenterOn",
     {{false, 78, 1}},
     [](MainComponent& e) { EXPECT_TRUE(e.centerButton.getToggleState()); },
     {}},
    {"XoverSlope12dBIsEchoed",
     {{false, 79, 1}},
     [](MainComponent& e)
     {
         // The toggle's notification writes the byte back into programParams as well as sending
         // it, which is the single echo that this case expects.
         EXPECT_TRUE(e.xoverSlopeButton.getToggleState());
         EXPECT_EQ(e.programParams[core::paramXoverSlope], 1);
     },
     {frames::setParam(79, 1)}},
    {"PresetModeEnablesTheUserPanel",
     {{true, 2, 0}},
     [](MainComponent& e)
     {
         EXPECT_FALSE(e.manualModeButton.getToggleState());
         expectUserPanelEnabled(e, true);
     },
     {}},
    {"ManualModeKeepsTheUserPanelDisabled",
     {{true, 2, 1}},
     [](MainComponent& e) { expectUserPanelEnabled(e, false); },
     {}},
    {"ControllerNumbers",
     {{true, 3, 20}, {true, 4, 21}, {true, 5, 127}},
     [](MainComponent& e)
     {
         EXPECT_EQ(e.doubleCcField1.getText(), "20 CC");
         EXPECT_EQ(e.doubleCcField2.getText(), "21 CC");
         EXPECT_EQ(e.singleCcField.getText(), "127 CC");
     },
     {}},
    {"KnobValueAndText",
     {{false, 5, 64}, {false, 74, 9}},
     [](MainComponent& e)
     {
         EXPECT_EQ(e.knobs[5].getValue(), 64.0);
         EXPECT_EQ(shownText(e.knobs[5]), "1000 Hz");
         EXPECT_EQ(shownText(e.knobs[74]), "10:1");
     },
     {}},
};

class DeviceBytesShown : public EditorWithDevice, public ::testing::WithParamInterface<ShownCase>
{
};

TEST_P(DeviceBytesShown, MoveTheirControlsWhenTheEditorConnects)
{
    const auto& c = GetParam();
    // MANUAL mode, as every build starts, and an empty program, unless the case says otherwise.
    device.setSystemByte(core::sysManualMode, 1);
    // Each byte goes into the simulated device's system or program memory before the editor
    // connects and reads it.
    for (const auto& b : c.bytes)
    {
        if (b.system)
            device.setSystemByte(b.param, b.value);
        else
            device.setProgramParam(b.param, b.value);
    }

    connectToDevice();

    // Runs the case's own expectations, then compares every edit frame the device received with
    // the expected echoes.
    c.check(*editor);
    EXPECT_EQ(editsReceived(), c.echoed);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DeviceBytesShown, ::testing::ValuesIn(shownCases), CaseName());

//==============================================================================
class Refresh : public EditorWithDevice
{
protected:
    void SetUp() override
    {
        // MANUAL mode and a connect, as in DeviceBytesShown. Clearing the device's received list
        // afterwards keeps the connect's traffic out of each test's checks.
        device.setSystemByte(core::sysManualMode, 1);
        connectToDevice();
        device.clearReceived();
    }
};

TEST_F(Refresh, AParameterReplyMovesItsControl)
{
    // dumpOrder maps a dump position to the parameter it carries, so a reply is sent at each
    // position that carries the EQ slope, with value 1.
    for (int position = 0; position < core::dumpLength; ++position)
        if (core::dumpOrder[position] == core::paramEqSlope)
            device.send(frames::paramReply(position, 1));
    // The reply travels over the bus first; its effect on the controls is then applied by handling
    // the posted messages.
    bus->waitUntilDelivered();
    handlePostedMessages();

    EXPECT_EQ(editor->eqSlopeCombo.getText(), "12dB");
    // A reply from the device moves the combo without being sent back as an edit.
    EXPECT_TRUE(editsReceived().empty());
}

TEST_F(Refresh, EchoesAChangedSlopeOnceFromInsideAndNeverTheModeOrTheKnobs)
{
    editor->programParams[core::paramXoverSlope] = 1;
    editor->systemParams[core::sysManualMode] = 0;
    editor->programParams[3] = 10;
    editor->programParams[core::paramEqSlope] = 1;

    // Four values differ from the controls. The slope frame is read before posted messages are
    // handled, which shows that the echo is sent from inside refreshControls.
    editor->refreshControls(juce::dontSendNotification);
    const auto duringTheRefresh = editsReceived();
    handlePostedMessages();

    const std::vector<Bytes> echoes{frames::setParam(79, 1)};
    EXPECT_EQ(duringTheRefresh, echoes);
    EXPECT_EQ(editsReceived(), echoes);
    EXPECT_EQ(editor->knobs[3].getValue(), 10.0);
    // The mode is shown, USER PANEL included, and stays the device's.
    EXPECT_FALSE(editor->manualModeButton.getToggleState());
    expectUserPanelEnabled(*editor, true);

    // A second refresh with the same values changes nothing, so no second echo is added.
    editor->refreshControls(juce::dontSendNotification);
    handlePostedMessages();
    EXPECT_EQ(editsReceived(), echoes);
}

TEST_F(Refresh, WithNotificationTheChangedKnobsReportLaterOneCommandEach)
{
    const int changed[] = {1, 8, 35, 48, 67};
    for (int param : changed)
        editor->programParams[param] = 7;

    // With notification nothing goes out at once; pumpUntil then waits for one frame per changed
    // knob.
    editor->refreshControls(juce::sendNotification);
    EXPECT_TRUE(editsReceived().empty());
    ASSERT_TRUE(pumpUntil([&] { return editsReceived().size() >= 5; }));
    handlePostedMessages();

    std::vector<Bytes> expected;
    for (int param : changed)
        expected.push_back(frames::setParam(param, 7));
    EXPECT_EQ(editsReceived(), expected);

    device.clearReceived();
    // Every knob already shows its value, so this refresh reports nothing.
    editor->refreshControls(juce::sendNotification);
    handlePostedMessages();
    EXPECT_TRUE(editsReceived().empty());
}

TEST_F(Refresh, TheHeaderNamesTheModelAndTheFirmwareWhileConnected)
{
    device.setModel(1);
    device.setFirmware(1, 4);
    // Disconnected, the header shows the demo text whatever the simulated device holds.
    editor->connectDevice(false);
    EXPECT_EQ(editor->modelLabel.getText(), "DEMO VERSION");
    EXPECT_EQ(editor->firmwareLabel.getText(), "Please connect");

    editor->connectDevice(true);
    ASSERT_TRUE(pumpUntil([&] { return editor->modelLabel.getText() == "Tornelle 280"; }));
    EXPECT_EQ(editor->firmwareLabel.getText(), "rel. 1.04");

    // A model id past the list leaves the model as it was; the firmware follows.
    editor->programParams[core::paramModelId] = 7;
    // Only the minor number changes, so the major version of 1 stays and the label reads "rel.
    // 1.05".
    editor->firmwareMinor = 5;
    editor->refreshControls(juce::dontSendNotification);
    EXPECT_EQ(editor->modelLabel.getText(), "Tornelle 280");
    EXPECT_EQ(editor->firmwareLabel.getText(), "rel. 1.05");
}

TEST_F(Refresh, TheFirmwareReleaseHasTwoDecimals)
{
    const std::pair<int, const char*> versions[] = {{104, "rel. 1.04"},
                                                    {110, "rel. 1.10"},
                                                    {5, "rel. 0.05"},
                                                    {199, "rel. 1.99"},
                                                    {200, "rel. 2.00"}};
    for (const auto& [version, text] : versions)
    {
        // The version is a count of hundredths: 104 gives "1.04", 5 gives "0.05" with a leading
        // zero, and 200 gives "2.00".
        editor->showFirmwareVersion(version);
        EXPECT_EQ(editor->firmwareLabel.getText(), text) << version;
    }
}

//==============================================================================
// The preset selector, fed the device's replies directly.
class PresetSelectorRefresh : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    PresetSelectorRefresh()
    {
        startEditor();
        // The input name is set before any reply arrives through receive.
        editor->midiInputName = "Quorvane Tornelle 2 MIDI 1";
    }

    void receive(const Bytes& frame)
    {
        // Calls the handler directly with no source. Handling the posted messages afterwards lets
        // any work it posts reach the selector before the checks.
        editor->handleIncomingMidiMessage(nullptr, toMidi(frame));
        handlePostedMessages();
    }
};

TEST_F(PresetSelectorRefresh, AtStartUpTheFirstNameIsEmptyAndNothingIsSelected)
{
    EXPECT_EQ(core::presetNames.size(), 6);
    EXPECT_EQ(core::presetNames[0], "");
    EXPECT_EQ(editor->presetSelector.getNumItems(), 6);
    EXPECT_EQ(editor->presetSelector.getSelectedItemIndex(), -1);
    EXPECT_EQ(editor->presetSelector.getText(), "");
}

TEST_F(PresetSelectorRefresh, ANameReplyLandsInTheEntryOfTheDumpsSlot)
{
    // Entry 3 is named first, so the dump reply for slot 3 has a name to show when it selects that
    // entry.
    core::presetNames.set(3, "Preset 4");
    receive(frames::programDumpReply(3, {}));
    EXPECT_EQ(editor->presetSelector.getSelectedItemIndex(), 3);
    EXPECT_EQ(editor->presetSelector.getText(), "Preset 4");

    // The name reply carries no slot. It renames the entry of the slot the last dump reply
    // selected, both in core::presetNames and in the selector.
    receive(frames::presetNameReply("Evening"));
    EXPECT_EQ(core::presetNames[3], "Evening");
    EXPECT_EQ(editor->presetSelector.getSelectedItemIndex(), 3);
    EXPECT_EQ(editor->presetSelector.getText(), "Evening");
    EXPECT_EQ(editor->presetSelector.getItemText(3), "Evening");
}
} // namespace
