#include "editor/core/DeviceProtocol.h"
#include "editor/core/ParameterModel.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using BoxOf = CustomComboBox& (*)(MainComponent&);

// A byte the device holds before the editor connects.
struct DeviceByte
{
    bool system;
    int param;
    uint8_t value;
};

// One item picked in one box, from the popup, by the user.
struct PickCase
{
    std::string name;
    Page page;
    BoxOf box;
    std::optional<DeviceByte> before;
    int item;
    Bytes sent;
    bool system;
    int param;
    std::vector<std::pair<int, juce::String>> captions; // SYSTEM captions by index
    std::optional<bool> wooferHiPassKnobEnabled;
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name << " (item " << c.item << ", sends " << toHex(c.sent) << ")";
}

Bytes setSystem(int index, int value)
{
    return frames::command(core::cmdSetSystemParam, index, value);
}

CustomComboBox& pedalMode(MainComponent& e)
{
    return e.systemCombos[0];
}
CustomComboBox& doubleCcMode(MainComponent& e)
{
    return e.systemCombos[1];
}
CustomComboBox& singleCcMode(MainComponent& e)
{
    return e.systemCombos[2];
}
CustomComboBox& eqSlope(MainComponent& e)
{
    return e.eqSlopeCombo;
}
CustomComboBox& routing(MainComponent& e)
{
    return e.routingCombo;
}
CustomComboBox& hiPassSlope(MainComponent& e)
{
    return e.hiPassSlopeCombo;
}

const PickCase pickCases[] = {
    {"PedalModeDoubleLatch", systemPage, pedalMode, {}, 3, setSystem(0, 3), true, 0, {}, {}},
    {"DoubleCcModeTwoRenamesItsTwoFields",
     systemPage,
     doubleCcMode,
     {},
     1,
     setSystem(6, 1),
     true,
     6,
     {{3, "CC Stop Mode"}, {4, "CC Slow-Stop/Fast"}, {5, "CC Brake/Slow/Fast"}},
     {}},
    {"DoubleCcModeOneAgain",
     systemPage,
     doubleCcMode,
     DeviceByte{true, 6, 1},
     0,
     setSystem(6, 0),
     true,
     6,
     {{3, "CC Brake"}, {4, "CC Slow/Fast"}},
     {}},
    {"SingleCcModeTwoRenamesItsField",
     systemPage,
     singleCcMode,
     {},
     1,
     setSystem(7, 1),
     true,
     7,
     {{5, "CC Slow/Brake/Fast"}, {3, "CC Brake"}, {4, "CC Slow/Fast"}},
     {}},
    {"SingleCcModeOneAgain",
     systemPage,
     singleCcMode,
     DeviceByte{true, 7, 1},
     0,
     setSystem(7, 0),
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
    connectToDevice();
    auto& box = c.box(*editor);
    // The woofer boxes are the model-1 layout's, which shows them.
    box.setVisible(true);
    showToUser().click(editor->menuButtons[c.page]);
    ASSERT_EQ(editor->currentPage, c.page);
    device.clearReceived();

    user->withFocusRetries([&] { return user->pick(box, c.item); });
    ASSERT_TRUE(pumpUntil([&] { return !editsReceived().empty(); }, 2000));
    pumpFor(50);

    EXPECT_EQ(editsReceived(), std::vector<Bytes>{c.sent});
    const auto stored =
        c.system ? editor->systemParams[c.param].load() : editor->programParams[c.param].load();
    EXPECT_EQ(stored, c.item);
    for (const auto& [index, text] : c.captions)
        EXPECT_EQ(editor->systemTitles[index].getText(), text) << index;
    if (c.wooferHiPassKnobEnabled)
        EXPECT_EQ(editor->knobs[core::paramWooferHiPassFreq].isEnabled(),
                  *c.wooferHiPassKnobEnabled);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ChoiceBoxEdits, ::testing::ValuesIn(pickCases), CaseName());

class PresetSelector : public EditorWithDevice
{
};

TEST_F(PresetSelector, NeverOpensAndChangesNothing)
{
    device.setCurrentSlot(2);
    device.setPresetName("Warm Hall");
    connectToDevice();
    auto& selector = editor->presetSelector;
    ASSERT_EQ(selector.getText(), "Warm Hall");
    device.clearReceived();

    showToUser().click(selector);
    pumpFor(200);

    EXPECT_FALSE(selector.isPopupActive());
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), 1);
    EXPECT_EQ(selector.getSelectedItemIndex(), 2);
    EXPECT_TRUE(editsReceived().empty());
}
} // namespace
