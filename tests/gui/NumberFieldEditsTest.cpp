/*
 * Tests how the three controller-number fields on the SYSTEM page take a typed number in a
 * connected editor. Each case sets the device's three numbers, opens the SYSTEM page, types into
 * one field and Return, then compares the frames the device received, the refusal alerts, and the
 * numbers both shown and stored. A number another field already shows is refused with an alert. A
 * number above 127 is clamped before that comparison, and retyping the number already shown sends
 * nothing. Two further tests check that repeated numbers from the device are shown without
 * complaint, and that a change made off the SYSTEM page goes nowhere.
 */
#include "core/DeviceProtocol.h"
#include "core/ParameterModel.h"
#include "tests/gui/support/EditorParts.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <array>
#include <string>
#include <vector>

namespace
{
const juce::String refusedTitle("Control Change not valid");
const juce::String refusedMessage("Please select another CC value because the selected is used.");

// The controller numbers the three fields start with, from the device.
using Numbers = std::array<uint8_t, 3>;

// Reads the fields in the same order as stored() and the case tables, so the arrays compare
// directly.
Numbers shown(MainComponent& e)
{
    return {static_cast<uint8_t>(e.doubleCcField1.getValue()),
            static_cast<uint8_t>(e.doubleCcField2.getValue()),
            static_cast<uint8_t>(e.singleCcField.getValue())};
}

Numbers stored(MainComponent& e)
{
    return {e.systemParams[core::sysDoubleCcNumber1], e.systemParams[core::sysDoubleCcNumber2],
            e.systemParams[core::sysSingleCcNumber]};
}

// A number typed into one field and taken over with Return.
struct TypedCase : NamedCase<std::string>
{
    Numbers start;
    FieldOf field;
    juce::String keys;
    std::vector<Bytes> sent;
    bool refused;
    // The fields and the system parameters must agree after the edit; on a refusal both keep the
    // start numbers.
    Numbers after; // shown and stored
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name << " (types " << c.keys << ")";
}

// The case whose single field starts at 127 shows that clamping comes before the duplicate check:
// 300 becomes 127, which the single field already shows, so it is refused. Each accepted edit is
// one setSystemParam frame whose index differs per field (3, 4 or 5 here).
const TypedCase typedCases[] = {
    {"ANumberAnotherFieldShowsIsRefused", {64, 65, 66}, doubleCc1, "65", {}, true, {64, 65, 66}},
    {"AFreeNumberIsSent",
     {64, 65, 66},
     doubleCc1,
     "67",
     {frames::setSystemParam(3, 67)},
     false,
     {67, 65, 66}},
    {"TheSecondFieldSendsItsOwnParameter",
     {64, 65, 66},
     doubleCc2,
     "1",
     {frames::setSystemParam(4, 1)},
     false,
     {64, 1, 66}},
    {"TheSingleFieldRefusesADoubleFieldsNumber",
     {64, 65, 66},
     singleCc,
     "64",
     {},
     true,
     {64, 65, 66}},
    {"TheSingleFieldTakesAFreeNumber",
     {64, 65, 66},
     singleCc,
     "0",
     {frames::setSystemParam(5, 0)},
     false,
     {64, 65, 0}},
    {"ANumberAboveTheRangeIsSentAs127",
     {64, 65, 66},
     doubleCc2,
     "200",
     {frames::setSystemParam(4, 127)},
     false,
     {64, 127, 66}},
    {"ANumberAboveTheRangeIsComparedAs127",
     {64, 65, 127},
     doubleCc1,
     "300",
     {},
     true,
     {64, 65, 127}},
    {"TheNumberTheFieldShowsSendsNothing", {64, 65, 66}, singleCc, "66", {}, false, {64, 65, 66}},
};

// The user types a controller number into a field of the SYSTEM page of a connected editor.
class NumberFieldEdits : public EditorWithDevice, public ::testing::WithParamInterface<TypedCase>
{
protected:
    void connectWith(const Numbers& numbers)
    {
        device.setSystemByte(core::sysDoubleCcNumber1, numbers[0]);
        device.setSystemByte(core::sysDoubleCcNumber2, numbers[1]);
        device.setSystemByte(core::sysSingleCcNumber, numbers[2]);
        connectToDevice();
        // The page is opened through its menu button, as a user would. The last test shows that a
        // change made while another page is shown is dropped.
        showToUser().click(editor->menuButtons[systemPage]);
        ASSERT_EQ(editor->currentPage, systemPage);
    }
};

TEST_P(NumberFieldEdits, ATypedNumberIsTakenOverUnlessAnotherFieldShowsIt)
{
    const auto& c = GetParam();
    connectWith(c.start);
    auto& field = c.field(*editor);

    // Drops what the connection sent, so the comparison below sees only what the edit sends.
    device.clearReceived();
    ASSERT_TRUE(user->typeInto(field, c.keys));
    handlePostedMessages();

    EXPECT_EQ(editsReceived(), c.sent);
    EXPECT_EQ(alerts.count(refusedTitle), c.refused ? 1 : 0);
    if (c.refused)
        EXPECT_EQ(alerts.seen.at(0).message, refusedMessage);
    EXPECT_EQ(shown(*editor), c.after);
    EXPECT_EQ(stored(*editor), c.after);
    // Even after a refusal or a clamp, the text is rebuilt from the value, so "300" or "65" never
    // stays on screen.
    EXPECT_EQ(field.getText(), juce::String(field.getValue()) + " CC");
}

INSTANTIATE_TEST_SUITE_P(Fields, NumberFieldEdits, ::testing::ValuesIn(typedCases), CaseName());

class NumberFields : public EditorWithDevice
{
};

// The duplicate check covers typed numbers only: three equal numbers from the device are shown as
// they are, with no alert.
TEST_F(NumberFields, TheDevicesNumbersAreShownAsTheyAreEvenWhenTheyRepeat)
{
    for (int param : {core::sysDoubleCcNumber1, core::sysDoubleCcNumber2, core::sysSingleCcNumber})
        device.setSystemByte(param, 20);
    connectToDevice();

    EXPECT_EQ(shown(*editor), (Numbers{20, 20, 20}));
    for (auto* field : {&editor->doubleCcField1, &editor->doubleCcField2, &editor->singleCcField})
        EXPECT_EQ(field->getText(), "20 CC");
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(NumberFields, AChangeReportedWhileAnotherPageIsShownIsNeitherStoredNorSent)
{
    connectToDevice();
    showToUser().click(editor->menuButtons[eqPage]);
    device.clearReceived();

    // Changes the value with a notification, as an edit would, while the EQ page is shown. The
    // stored parameter must stay 0 and the device must receive nothing.
    editor->doubleCcField1.setValue(70, juce::sendNotification);
    handlePostedMessages();

    EXPECT_EQ(editor->systemParams[core::sysDoubleCcNumber1], 0);
    EXPECT_TRUE(editsReceived().empty());
    EXPECT_TRUE(alerts.seen.empty());
}
} // namespace
