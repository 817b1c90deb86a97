#include "core/DeviceProtocol.h"
#include "core/DisplayTables.h"
#include "core/DumpOrder.h"
#include "core/KnobTable.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace
{
// Each model's layout, applied by the editor from the status of a simulated device of that
// model. What a layout changes is read as the difference between the controls as a build
// leaves them and as the layout leaves them; everything not listed stays as the build left it.
using State = std::map<std::string, std::string>;

std::string place(int x, int y, int w, int h)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + ")";
}

std::string place(juce::Rectangle<int> r)
{
    return place(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// A knob caption: top-aligned when raised.
std::string captionPlace(int x, int y, int w, int h, bool top)
{
    return place(x, y, w, h) + (top ? " top" : "");
}

std::string shown(bool visible)
{
    return visible ? "shown" : "hidden";
}

std::string range(int max, int doubleClick, const char* table)
{
    return "0-" + std::to_string(max) + ", double-click " + std::to_string(doubleClick) + ", " +
           table;
}

void addControl(State& s, const std::string& name, const juce::Component& c)
{
    s[name + " place"] = place(c.getBounds());
    s[name + " shown"] = shown(c.isVisible());
}

// A hidden title's place and text show nowhere, and no frame reads them while it is hidden.
void addTitles(State& s, const std::string& name, const juce::Label* labels, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto key = name + "[" + std::to_string(i) + "]";
        s[key + " shown"] = shown(labels[i].isVisible());
        if (!labels[i].isVisible())
            continue;
        s[key + " place"] = place(labels[i].getBounds());
        s[key + " text"] = labels[i].getText().toStdString();
    }
}

// Every place, visibility, text and range a layout may touch.
State layoutState(const MainComponent& e)
{
    State s;
    for (const auto& row : core::knobTable)
    {
        const auto k = std::to_string(row.param);
        const auto& knob = e.knobs[row.param];
        const auto& record = e.paramDescriptors[row.param];
        addControl(s, "knob " + k, knob);
        s["knob " + k + " range"] = range(
            static_cast<int>(knob.getMaximum()), static_cast<int>(knob.getDoubleClickReturnValue()),
            record.displayTable == core::semitoneTable.data() ? "semitones"
            : record.displayTable == row.table                ? "own table"
                                                              : "another table");
        const auto& caption = e.knobCaptions[row.param];
        const auto b = caption.getBounds();
        s["caption " + k + " place"] =
            captionPlace(b.getX(), b.getY(), b.getWidth(), b.getHeight(),
                         caption.getJustificationType() == juce::Justification::centredTop);
        s["caption " + k + " text"] = caption.getText().toStdString();
    }
    addTitles(s, "mainTitles", e.mainTitles, 6);
    addTitles(s, "eqTitles", e.eqTitles, 3);
    addTitles(s, "rotaryTitles", e.rotaryTitles, 8);
    addTitles(s, "eqBandTitles", e.eqBandTitles, 10);
    addControl(s, "hiPassSlopeCombo", e.hiPassSlopeCombo);
    addControl(s, "routingCombo", e.routingCombo);
    addControl(s, "eqSlopeCombo", e.eqSlopeCombo);
    addControl(s, "halvornButton", e.halvornButton);
    addControl(s, "centerButton", e.centerButton);
    addControl(s, "xoverSlopeButton", e.xoverSlopeButton);
    return s;
}

// What differs in after, with its value there.
State changes(const State& before, const State& after)
{
    State changed;
    for (const auto& [key, value] : after)
    {
        const auto found = before.find(key);
        if (found == before.end() || found->second != value)
            changed[key] = value;
    }
    return changed;
}

// A one-line caption as the attachment places it above a knob at (x, y): the knob's width and
// 28 high (one line of the 20-high font); a raised one 10 px higher and top-aligned.
std::string oneLineCaptionAbove(int x, int y)
{
    return captionPlace(x, y - 28, 95, 28, false);
}

std::string raisedCaptionAbove(int x, int y, int height, int extraRaise = 0)
{
    return captionPlace(x, y - 38 - extraRaise, 95, height, true);
}

State model0Changes()
{
    State c;
    for (int k : {49, 50, 54, 74, 71})
        c["knob " + std::to_string(k) + " shown"] = "hidden";
    // Knob 85, the slope box and the WOOFERS title are hidden by the build already.
    c["mainTitles[4] shown"] = "hidden";
    return c;
}

State model1Changes()
{
    State c;
    // The USER PANEL row from x 368: static volume, then the tone knobs, each 118 px right.
    c["knob 0 place"] = place(368, 215, 95, 95);
    c["caption 0 place"] = raisedCaptionAbove(368, 215, 40);
    c["caption 0 text"] = "Static\nVolume";
    const int toneKnobs[][2] = {{3, 486}, {5, 581}, {4, 676}, {6, 771}};
    for (const auto& [k, x] : toneKnobs)
    {
        c["knob " + std::to_string(k) + " place"] = place(x, 215, 95, 95);
        c["caption " + std::to_string(k) + " place"] = raisedCaptionAbove(x, 215, 60);
    }
    // The woofer level stays where it is as the speaker level.
    c["caption 71 text"] = "Speaker\nLevel";

    c["mainTitles[4] text"] = "STATIC INPUT";
    c["mainTitles[4] place"] = place(368, 340, 190, 40);
    c["mainTitles[5] text"] = "WOOFERS";
    c["mainTitles[5] place"] = place(581, 340, 167, 40);
    c["mainTitles[5] shown"] = "shown";
    c["eqTitles[2] text"] = "STATIC";
    c["rotaryTitles[5] text"] = "LINE OUT ROUTING";
    c["rotaryTitles[5] place"] = place(821, 480, 190, 60);
    c["rotaryTitles[7] text"] = "DRUM MODE";
    c["rotaryTitles[7] place"] = place(821, 380, 190, 60);
    c["rotaryTitles[7] shown"] = "shown";
    c["halvornButton place"] = place(873, 440, 82, 42);
    c["centerButton place"] = place(873, 335, 82, 42);

    for (int k : {49, 50, 54, 74, 46})
        c["knob " + std::to_string(k) + " shown"] = "hidden";
    for (int k : {80, 81, 83, 85})
        c["knob " + std::to_string(k) + " shown"] = "shown";
    c["hiPassSlopeCombo shown"] = "shown";
    c["routingCombo shown"] = "shown";
    for (int k : core::semitoneKnobs)
        c["knob " + std::to_string(k) + " range"] = range(79, 38, "semitones");
    return c;
}

State model2Changes()
{
    State c;
    for (int k : {0, 46, 44, 45, 43, 65, 68, 66, 67})
        c["knob " + std::to_string(k) + " shown"] = "hidden";
    c["centerButton shown"] = "hidden";
    c["halvornButton shown"] = "hidden";

    // The two rotor groups, 95 px right and up; their one-line captions follow the knobs, the
    // two-line ones are raised from where the moves put them.
    const int rotors[][3] = {{57, 110, 270}, {58, 110, 405}, {59, 205, 270}, {60, 395, 270},
                             {61, 300, 270}, {62, 205, 405}, {63, 395, 405}, {64, 300, 405},
                             {35, 513, 270}, {36, 513, 405}, {37, 608, 270}, {38, 798, 270},
                             {39, 703, 270}, {40, 608, 405}, {41, 798, 405}, {42, 703, 405}};
    for (const auto& [k, x, y] : rotors)
    {
        c["knob " + std::to_string(k) + " place"] = place(x, y, 95, 95);
        const bool twoLines = k == 35 || k == 36 || k == 57 || k == 58;
        c["caption " + std::to_string(k) + " place"] =
            twoLines ? raisedCaptionAbove(x, y, 60) : oneLineCaptionAbove(x, y);
    }
    c["knob 71 place"] = place(60, 430, 95, 95);
    c["caption 71 place"] = raisedCaptionAbove(60, 430, 60);
    // Every other two-line caption was raised by the build already and goes 10 px higher.
    for (const auto& row : core::knobTable)
        if (juce::String(row.caption).containsChar('\n') &&
            c.count("caption " + std::to_string(row.param) + " place") == 0)
            c["caption " + std::to_string(row.param) + " place"] =
                raisedCaptionAbove(row.x, row.y, 60, 10);

    // The titles over the rotor groups follow the moved knobs; the others go with their frames.
    c["rotaryTitles[3] place"] = place(110, 180, 380, 60);
    c["rotaryTitles[4] place"] = place(513, 180, 380, 60);
    for (int i : {0, 1, 2, 5, 6})
        c["rotaryTitles[" + std::to_string(i) + "] shown"] = "hidden";
    c["eqTitles[2] text"] = "MASTER";

    for (int k : core::semitoneKnobs)
        c["knob " + std::to_string(k) + " range"] = range(79, 38, "semitones");
    c["knob 49 range"] = range(8, 3, "own table");
    c["knob 54 range"] = range(30, 15, "own table");
    return c;
}

struct LayoutCase : NamedCase<>
{
    uint8_t model;
    State (*changes)();
};

class ModelLayoutTest : public EditorWithDevice, public ::testing::WithParamInterface<LayoutCase>
{
protected:
    // The controls as every build after the first leaves them (the first finds the hi-pass
    // slope box unplaced, which the WOOFERS title is placed from).
    State fullLayout()
    {
        startEditor();
        editor->buildControls();
        return layoutState(*editor);
    }

    // Status replies as the device sends one every second.
    void repeatStatus(int times)
    {
        for (int i = 0; i < times; ++i)
            device.send(device.statusReply());
        bus->waitUntilDelivered();
        handlePostedMessages();
    }
};

TEST_P(ModelLayoutTest, TheFirstStatusAppliesTheModelsLayoutOnceAndAReconnectStartsAgain)
{
    const auto& c = GetParam();
    const auto full = fullLayout();
    device.setModel(c.model);

    connectToDevice();
    const auto laidOut = layoutState(*editor);
    EXPECT_EQ(changes(full, laidOut), c.changes());

    // A status every second changes nothing more: no knob drifts.
    repeatStatus(3);
    EXPECT_EQ(changes(laidOut, layoutState(*editor)), State{});

    // A reconnect builds the full layout, which stands until the first status.
    device.setSilent(true);
    editor->connectDevice(true);
    ASSERT_TRUE(editor->connected);
    EXPECT_EQ(changes(full, layoutState(*editor)), State{});

    device.setSilent(false);
    repeatStatus(1);
    handlePostedMessages();
    EXPECT_EQ(changes(laidOut, layoutState(*editor)), State{});
}

INSTANTIATE_TEST_SUITE_P(Models, ModelLayoutTest,
                         ::testing::Values(LayoutCase{"Model0", 0, model0Changes},
                                           LayoutCase{"Model1", 1, model1Changes},
                                           LayoutCase{"Model2", 2, model2Changes}),
                         CaseName());

// A device of another model connected after a model 1 device in the same run.
struct SecondModelCase : NamedCase<>
{
    uint8_t model;
};

class AfterModel1Test : public EditorWithDevice,
                        public ::testing::WithParamInterface<SecondModelCase>
{
};

TEST_P(AfterModel1Test, ShowsNoStrayDrumModeTitle)
{
    device.setModel(1);
    connectToDevice();
    ASSERT_TRUE(editor->rotaryTitles[7].isVisible());

    editor->connectDevice(false);
    device.setModel(GetParam().model);
    editor->connectDevice(true);
    ASSERT_TRUE(pumpUntil([&] { return !editor->awaitingFirstStatus; }));
    bus->waitUntilDelivered();
    handlePostedMessages();

    EXPECT_FALSE(editor->rotaryTitles[7].isVisible());
    EXPECT_EQ(editor->rotaryTitles[5].getText(), "DRUM MODE");
}

INSTANTIATE_TEST_SUITE_P(SecondModels, AfterModel1Test,
                         ::testing::Values(SecondModelCase{"Model0", 0},
                                           SecondModelCase{"Model2", 2}),
                         CaseName());

// Under the model 1 and model 2 layouts the third EQ group's frequencies step in semitones.
class SemitoneKnobsTest : public EditorWithDevice,
                          public ::testing::WithParamInterface<SecondModelCase>
{
protected:
    static int positionOf(int param)
    {
        for (int j = 0; j < core::dumpLength; ++j)
            if (core::dumpOrder[j] == param)
                return j;
        return -1;
    }
};

TEST_P(SemitoneKnobsTest, ShowTheSemitoneTableAndHoldLargerValuesAtItsTop)
{
    // The device's program: 440 Hz for knob 29, and for knob 31 a value the semitone range
    // cannot hold, which the editor also had before the layout.
    device.setProgramByte(positionOf(29), 24);
    device.setProgramByte(positionOf(31), 100);
    device.setModel(GetParam().model);
    startEditor();
    editor->programParams[31] = 100;
    device.plugIn();
    ASSERT_TRUE(pumpUntil([&] { return editor->connected && !editor->awaitingFirstStatus; }));
    bus->waitUntilDelivered();
    handlePostedMessages();
    pumpFor(50);

    EXPECT_EQ(shownText(editor->knobs[29]), "440 Hz");
    EXPECT_EQ(editor->knobs[31].getValue(), 79.0);
    EXPECT_EQ(editor->programParams[31], 100);
    EXPECT_EQ(shownText(editor->knobs[31]), "10550 Hz");
    EXPECT_EQ(editor->paramDescriptors[31].maxValue, 127.0f);
    // Limited without notification: nothing went back to the device.
    EXPECT_THAT(device.receivedCommands(core::cmdSetProgramParam), ::testing::IsEmpty());

    // A double-click sets 990 Hz, and the device hears it.
    auto& knob = editor->knobs[30];
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> centre(47.0f, 47.0f);
    const auto now = juce::Time::getCurrentTime();
    knob.mouseDoubleClick(juce::MouseEvent(source, centre, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob,
                                           &knob, now, centre, now, 2, false));
    EXPECT_EQ(editor->programParams[30], 38);
    EXPECT_EQ(shownText(knob), "990 Hz");
    ASSERT_TRUE(
        pumpUntil([&] { return !device.receivedCommands(core::cmdSetProgramParam).empty(); }));
    EXPECT_EQ(device.receivedCommands(core::cmdSetProgramParam),
              std::vector<Bytes>{frames::setParam(30, 38)});
}

INSTANTIATE_TEST_SUITE_P(Models, SemitoneKnobsTest,
                         ::testing::Values(SecondModelCase{"Model1", 1},
                                           SecondModelCase{"Model2", 2}),
                         CaseName());
} // namespace
