/*
 * Tests the editor's choice boxes and controller-number fields in three parts. ChoiceBoxEdits
 * plays a user picking an item on a connected editor. It checks the one edit frame the device
 * receives, the stored parameter, and the captions or knob state that follow from the pick.
 * PageBoxes and PageFields check where boxes and fields stand and how they are drawn, both at
 * start-up and after buildControls runs again. The PresetSelector tests check that the mouse wheel
 * and a click on the preset selector change nothing and send nothing.
 */
#include "core/DeviceProtocol.h"
#include "core/ParameterModel.h"
#include "tests/gui/support/ChildSearch.h"
#include "tests/gui/support/EditorParts.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A byte the device holds before the editor connects.
struct DeviceByte
{
    // True for a SYSTEM byte, set on the device with setSystemByte; false for a program parameter,
    // set with setProgramParam.
    bool system;
    int param;
    uint8_t value;
};

// One item picked in one box, from the popup, by the user.
struct PickCase : NamedCase<std::string>
{
    // Page whose menu button is clicked before the pick; the test asserts that the editor switched
    // to it.
    Page page;
    // Called with the editor to reach the box under test.
    BoxOf box;
    std::optional<DeviceByte> before;
    int item;
    // The only frame the device may receive from the pick, compared after clearReceived so that
    // earlier traffic is left out.
    Bytes sent;
    // Selects the store, systemParams or programParams, whose entry at param must hold the picked
    // item's index afterwards.
    bool system;
    int param;
    std::vector<std::pair<int, juce::String>> captions; // SYSTEM captions by index
    // Checked only when set: whether the woofer hi-pass frequency knob is enabled after the pick.
    std::optional<bool> wooferHiPassKnobEnabled;
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name << " (item " << c.item << ", sends " << toHex(c.sent) << ")";
}

// Cases with a before byte start the device at that value. The second case re-picks the item
// already selected, and the two "OneAgain" cases go from item 1 back to 0, checking that the
// renamed captions return.
const PickCase pickCases[] = {
    {"PedalModeDoubleLatch",
     systemPage,
     pedalMode,
     {},
     3,
     frames::setSystemParam(0, 3),
     true,
     0,
     {},
     {}},
    {"PedalModeTheItemAlreadySelectedIsSentAgain",
     systemPage,
     pedalMode,
     DeviceByte{true, 0, 3},
     3,
     frames::setSystemParam(0, 3),
     true,
     0,
     {},
     {}},
    {"DoubleCcModeTwoRenamesItsTwoFields",
     systemPage,
     doubleCcMode,
     {},
     1,
     frames::setSystemParam(6, 1),
     true,
     6,
     {{3, "CC Stop Mode"}, {4, "CC Slow-Stop/Fast"}, {5, "CC Brake/Slow/Fast"}},
     {}},
    {"DoubleCcModeOneAgain",
     systemPage,
     doubleCcMode,
     DeviceByte{true, 6, 1},
     0,
     frames::setSystemParam(6, 0),
     true,
     6,
     {{3, "CC Brake"}, {4, "CC Slow/Fast"}},
     {}},
    {"SingleCcModeTwoRenamesItsField",
     systemPage,
     singleCcMode,
     {},
     1,
     frames::setSystemParam(7, 1),
     true,
     7,
     {{5, "CC Slow/Brake/Fast"}, {3, "CC Brake"}, {4, "CC Slow/Fast"}},
     {}},
    {"SingleCcModeOneAgain",
     systemPage,
     singleCcMode,
     DeviceByte{true, 7, 1},
     0,
     frames::setSystemParam(7, 0),
     true,
     7,
     {{5, "CC Brake/Slow/Fast"}},
     {}},
    {"EqSlope12dB", eqPage, eqSlope, {}, 1, frames::setParam(87, 1), false, 87, {}, {}},
    {"RoutingStationary", rotaryPage, routing, {}, 2, frames::setParam(82, 2), false, 82, {}, {}},
    {"HiPassNoFiltDisablesTheFrequencyKnob",
     mainPage,
     hiPassSlope,
     DeviceByte{false, 86, 1},
     0,
     frames::setParam(86, 0),
     false,
     86,
     {},
     false},
    {"HiPass12dBEnablesTheFrequencyKnob",
     mainPage,
     hiPassSlope,
     {},
     1,
     frames::setParam(86, 1),
     false,
     86,
     {},
     true},
};

// The user picks an item in a choice box of a connected editor: the byte is stored and sent to
// the device at once, and what depends on it follows.
class ChoiceBoxEdits : public EditorWithDevice, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(ChoiceBoxEdits, PickingAnItemStoresAndSendsIt)
{
    const auto& c = GetParam();
    if (c.before)
    {
        if (c.before->system)
            device.setSystemByte(c.before->param, c.before->value);
        else
            device.setProgramParam(c.before->param, c.before->value);
    }
    // Device bytes are set before this call, so the editor finds them already in place when it
    // connects.
    connectToDevice();
    auto& box = c.box(*editor);
    // The woofer boxes are the model-1 layout's, which shows them.
    box.setVisible(true);
    showToUser().click(editor->menuButtons[c.page]);
    ASSERT_EQ(editor->currentPage, c.page);
    // Clearing after the page click keeps frames from connecting and switching pages out of the
    // comparison below.
    device.clearReceived();

    ASSERT_TRUE(user->pick(box, c.item));
    // Waits for the first edit frame; the single-element comparison below then also fails if a
    // second one has arrived.
    ASSERT_TRUE(pumpUntil([&] { return !editsReceived().empty(); }));
    // Runs the messages posted in the meantime, so that caption and knob updates following the
    // pick are in place before they are checked.
    handlePostedMessages();

    EXPECT_EQ(editsReceived(), std::vector<Bytes>{c.sent});
    const auto stored =
        c.system ? editor->systemParams[c.param].load() : editor->programParams[c.param].load();
    // The stored value is the item's zero-based index, the same number the frame carries: picking
    // item 3 in pedal mode sends setSystemParam(0, 3).
    EXPECT_EQ(stored, c.item);
    for (const auto& [index, text] : c.captions)
        EXPECT_EQ(editor->systemTitles[index].getText(), text) << index;
    if (c.wooferHiPassKnobEnabled)
        EXPECT_EQ(editor->knobs[core::paramWooferHiPassFreq].isEnabled(),
                  *c.wooferHiPassKnobEnabled);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ChoiceBoxEdits, ::testing::ValuesIn(pickCases), CaseName());

//==============================================================================
// Where each box stands and how it looks, as every build sets it up.
struct BoxCase : NamedCase<std::string>
{
    BoxOf box;
    int page; // -1: the main component itself
    juce::Rectangle<int> bounds;
    juce::StringArray items; // empty: the preset names, which the program rewrites
    bool enabled;
    bool visible;
    juce::uint32 arrow;
    float textHeight;
    // Height of the popup menu font from the box's look and feel; the preset selector keeps the
    // default font's height.
    float popupHeight;
};

// Only the preset selector sits on the main component, and only it is disabled; the hi-pass slope
// and routing boxes are hidden in this layout.
const BoxCase boxCases[] = {
    {"PresetSelector",
     presetSelector,
     -1,
     {15, 95, 285, 38},
     {},
     false,
     true,
     0x00000000u,
     25.0f,
     juce::Font().getHeight()},
    {"HiPassSlope",
     hiPassSlope,
     mainPage,
     {666, 445, 82, 28},
     {"No Filt", "12dB", "24dB"},
     true,
     false,
     0xfff0f0f0u,
     23.0f,
     23.0f},
    {"EqSlope",
     eqSlope,
     eqPage,
     {618, 505, 74, 28},
     {"6dB", "12dB"},
     true,
     true,
     0xfff0f0f0u,
     23.0f,
     23.0f},
    {"Routing",
     routing,
     rotaryPage,
     {863, 540, 102, 28},
     {"Main+Stat", "Main", "Stationary"},
     true,
     false,
     0xfff0f0f0u,
     23.0f,
     23.0f},
    {"PedalMode",
     pedalMode,
     systemPage,
     {253, 131, 242, 28},
     {"Single", "Double Toggle", "Double Momentary", "Double Latch"},
     true,
     true,
     0xfff0f0f0u,
     23.0f,
     23.0f},
    {"DoubleCcMode",
     doubleCcMode,
     systemPage,
     {253, 239, 242, 28},
     {"Mode 1", "Mode 2"},
     true,
     true,
     0xfff0f0f0u,
     23.0f,
     23.0f},
    {"SingleCcMode",
     singleCcMode,
     systemPage,
     {253, 359, 242, 28},
     {"Mode 1", "Mode 2"},
     true,
     true,
     0xfff0f0f0u,
     23.0f,
     23.0f},
};

class PageBoxes : public ::testing::TestWithParam<BoxCase>, protected EditorOnVirtualPorts
{
protected:
    PageBoxes()
    {
        startEditor();
        // Placed in its window, the editor's boxes lay their text out again.
        window.addAndMakeVisible(*editor);
    }
    // Takes the editor out of window before the member and the base are destroyed, so the window
    // no longer lists it as a child.
    ~PageBoxes() override { window.removeAllChildren(); }

    juce::Component window;
};

TEST_P(PageBoxes, StandWithTheirItemsColoursAndFontsAfterEveryBuild)
{
    const auto& c = GetParam();
    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        auto& box = c.box(*editor);
        EXPECT_EQ(box.getParentComponent(), &pageOrHeader(*editor, c.page));
        EXPECT_EQ(box.getBounds(), c.bounds);
        // A box with no listed items is the preset selector, which must hold six entries; their
        // texts are not checked, because the program rewrites them.
        EXPECT_EQ(box.getNumItems(), c.items.isEmpty() ? 6 : c.items.size());
        for (int i = 0; i < c.items.size(); ++i)
        {
            EXPECT_EQ(box.getItemText(i), c.items[i]);
            // Item ids run from 1, one above each index.
            EXPECT_EQ(box.getItemId(i), i + 1);
        }
        EXPECT_EQ(box.isEnabled(), c.enabled);
        EXPECT_EQ(box.isVisible(), c.visible);
        EXPECT_FALSE(box.isTextEditable());
        EXPECT_EQ(box.getJustificationType(), juce::Justification(juce::Justification::left));
        EXPECT_EQ(box.findColour(juce::ComboBox::textColourId).getARGB(), 0xffd1d1d1u);
        EXPECT_EQ(box.findColour(juce::ComboBox::backgroundColourId).getARGB(), 0x30c3a6ffu);
        EXPECT_EQ(box.findColour(juce::ComboBox::outlineColourId).getARGB(), 0xffc8c8c8u);
        EXPECT_EQ(box.findColour(juce::ComboBox::buttonColourId).getARGB(), 0xffc8c8c8u);
        EXPECT_EQ(box.findColour(juce::ComboBox::arrowColourId).getARGB(), c.arrow);
        // The box's text is drawn by its child Label, so the text font is read from that label.
        auto* text = firstChildOfType<juce::Label>(box);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getFont().getHeight(), c.textHeight);
        EXPECT_EQ(dynamic_cast<CBLookAndFeel&>(box.getLookAndFeel()).getPopupMenuFont().getHeight(),
                  c.popupHeight);
        // Rebuilds so that the second pass sees the box as a build leaves it.
        editor->buildControls();
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, PageBoxes, ::testing::ValuesIn(boxCases), CaseName());

TEST(PageFields, TheControllerNumberFieldsStandBesideTheirCaptions)
{
    EditorOnVirtualPorts on;
    auto& editor = on.startEditor();
    // Sets the second double-CC number before rebuilding, so that this field shows "64 CC" while
    // the two others show the stored 0.
    editor.systemParams[core::sysDoubleCcNumber2] = 64;
    editor.buildControls();

    const struct
    {
        NumericLabel* field;
        int y;
        juce::String text;
    } fields[] = {{&editor.doubleCcField1, 275, "0 CC"},
                  {&editor.doubleCcField2, 311, "64 CC"},
                  {&editor.singleCcField, 395, "0 CC"}};
    for (const auto& f : fields)
    {
        SCOPED_TRACE(f.y);
        EXPECT_EQ(f.field->getParentComponent(), &editor.pages[systemPage]);
        // All three fields share x 253 and the 242 by 28 size of the SYSTEM page's choice boxes.
        EXPECT_EQ(f.field->getBounds(), juce::Rectangle<int>(253, f.y, 242, 28));
        EXPECT_EQ(f.field->getText(), f.text);
        EXPECT_EQ(f.field->getFont().getHeight(), 20.0f);
        EXPECT_FALSE(f.field->getFont().isBold());
        EXPECT_EQ(f.field->getJustificationType(),
                  juce::Justification(juce::Justification::centred));
        EXPECT_EQ(f.field->findColour(juce::Label::textColourId).getARGB(), 0xffd1d1d1u);
        EXPECT_EQ(f.field->findColour(juce::Label::outlineColourId).getARGB(), 0xffc8c8c8u);
        // Editing opens on a single click, and leaving the field keeps the typed text.
        EXPECT_TRUE(f.field->isEditableOnSingleClick());
        EXPECT_FALSE(f.field->isEditableOnDoubleClick());
        EXPECT_FALSE(f.field->doesLossOfFocusDiscardChanges());
    }
}

//==============================================================================
class PresetSelector : public EditorWithDevice
{
};

TEST_F(PresetSelector, TheMouseWheelChangesNoBox)
{
    connectToDevice();
    // Switches to the SYSTEM page, so the pedal mode box is showing when the wheel turns.
    showToUser().click(editor->menuButtons[systemPage]);
    device.clearReceived();

    user->turnWheel(pedalMode(*editor));
    user->turnWheel(editor->presetSelector);
    // Gives any change driven by the wheel 100 ms to show up as an edit.
    pumpFor(100);

    EXPECT_EQ(pedalMode(*editor).getSelectedItemIndex(), 0);
    EXPECT_TRUE(editsReceived().empty());
}

TEST_F(PresetSelector, NeverOpensAndChangesNothing)
{
    // Slot 2 is named "Warm Hall", so after connecting, the selector shows that name with index 2
    // selected.
    device.setCurrentSlot(2);
    device.setPresetName("Warm Hall");
    connectToDevice();
    auto& selector = editor->presetSelector;
    ASSERT_EQ(selector.getText(), "Warm Hall");
    device.clearReceived();

    showToUser().click(selector);
    pumpFor(200);

    EXPECT_FALSE(selector.isPopupActive());
    // A count of one means the click added no popup window to the desktop.
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), 1);
    EXPECT_EQ(selector.getSelectedItemIndex(), 2);
    EXPECT_TRUE(editsReceived().empty());
}
} // namespace
