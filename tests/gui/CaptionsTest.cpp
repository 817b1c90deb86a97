/*
 * Checks every fixed caption on the editor's pages and header against a table of cases. Each
 * CaptionCase names a label by group and index, and labelOf maps that pair onto the editor member
 * it stands for. The parameterised Captions test checks parent, visibility, text, bounds,
 * justification, font and colour. It then calls buildControls and checks again, so each case must
 * hold both at start-up and after a rebuild. The CaptionBuild tests cover what the table cannot:
 * the filter icons beside the band titles, a title that stays hidden, and captions rebuilt after
 * knobs move or layout flags change.
 */
#include "editor/EmbeddedImages.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
enum class Style
{
    sectionTitle, // bold, 20
    caption,      // plain, 20
    header        // "Arial" bold, 15
};

// One fixed text of the pages as every build sets it up, at its place in the full layout.
struct CaptionCase : NamedCase<std::string>
{
    std::string group; // the editor's label array, or a single label
    // Position within the group; the single labels are returned by labelOf without using it.
    int index;
    int page; // -1: the main component itself
    juce::String text;
    juce::Rectangle<int> bounds;
    Style style;
    juce::Justification justification;
};

// Lets gtest print a failing case by its name, group, index and expected text.
void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.group << " " << c.index << ": \"" << c.text << "\")";
}

// Any group not matched by the checks above yields firmwareLabel, and index is read only for the
// five array groups.
juce::Label& labelOf(MainComponent& e, const std::string& group, int index)
{
    if (group == "mainTitles")
        return e.mainTitles[index];
    if (group == "eqTitles")
        return e.eqTitles[index];
    if (group == "eqBandTitles")
        return e.eqBandTitles[index];
    if (group == "rotaryTitles")
        return e.rotaryTitles[index];
    if (group == "systemTitles")
        return e.systemTitles[index];
    if (group == "slopeLabel")
        return e.slopeLabel;
    if (group == "modelLabel")
        return e.modelLabel;
    return e.firmwareLabel;
}

// Justification values used by the table, compared against each label's getJustificationType().
const auto centred = juce::Justification(juce::Justification::centred);
const auto left = juce::Justification(juce::Justification::left);
const auto right = juce::Justification(juce::Justification::right);

// Builds an EQ band title whose box starts 10 right of the band's knob column, at y 140, 95 by 60,
// as a plain left-justified caption; band(3, "EQ1", 323) expects bounds {333, 140, 95, 60} on the
// EQ page.
CaptionCase band(int i, const char* title, int knobX)
{
    return {"EqBand" + std::to_string(i), "eqBandTitles", i,   eqPage, title,
            {knobX + 10, 140, 95, 60},    Style::caption, left};
}

// Builds a SYSTEM page caption: every one sits at x 40, 190 by 60, left-justified, and differs
// only in index, text, style and y.
CaptionCase system(int i, const char* name, const char* text, Style style, int y)
{
    return {name, "systemTitles", i, systemPage, text, {40, y, 190, 60}, style, left};
}

// Listed by page; on the SYSTEM page the entries run top to bottom by y, so indices 6, 3, 4, 7 and
// 5 appear out of order.
const CaptionCase captionCases[] = {
    {"Model", "modelLabel", 0, -1, "DEMO VERSION", {872, 42, 140, 15}, Style::header, right},
    {"Firmware",
     "firmwareLabel",
     0,
     -1,
     "Please connect",
     {872, 57, 140, 15},
     Style::header,
     right},
    {"Input", "mainTitles", 0, mainPage, "INPUT", {60, 125, 285, 40}, Style::sectionTitle, centred},
    {"UserPanel",
     "mainTitles",
     1,
     mainPage,
     "USER PANEL",
     {368, 125, 593, 40},
     Style::sectionTitle,
     centred},
    {"Xover", "mainTitles", 2, mainPage, "X-OVER", {781, 340, 190, 40}, Style::sectionTitle, left},
    {"Levels",
     "mainTitles",
     3,
     mainPage,
     "LEVELS",
     {60, 340, 285, 40},
     Style::sectionTitle,
     centred},
    {"BassEnhancer",
     "mainTitles",
     4,
     mainPage,
     "BASS ENHANCER",
     {368, 340, 380, 40},
     Style::sectionTitle,
     centred},
    {"Woofer", "eqTitles", 0, eqPage, "WOOFER", {15, 90, 285, 60}, Style::sectionTitle, centred},
    {"Horn", "eqTitles", 1, eqPage, "HORN", {323, 90, 380, 60}, Style::sectionTitle, centred},
    {"Pedal", "eqTitles", 2, eqPage, "PEDAL", {726, 90, 285, 60}, Style::sectionTitle, centred},
    {"Slope", "slopeLabel", 0, eqPage, "Slope", {608, 446, 95, 60}, Style::caption, centred},
    band(0, "EQ1", 15),
    band(1, "EQ2", 110),
    band(2, "EQ3", 205),
    band(3, "EQ1", 323),
    band(4, "EQ2", 418),
    band(5, "EQ3", 513),
    band(6, "EQ4", 608),
    band(7, "EQ1", 726),
    band(8, "EQ2", 821),
    band(9, "EQ3", 916),
    {"RotaryMain",
     "rotaryTitles",
     0,
     rotaryPage,
     "MAIN",
     {15, 80, 190, 60},
     Style::sectionTitle,
     centred},
    {"AmModulation",
     "rotaryTitles",
     1,
     rotaryPage,
     "AM MODULATION",
     {418, 80, 285, 60},
     Style::sectionTitle,
     centred},
    {"Microphone",
     "rotaryTitles",
     2,
     rotaryPage,
     "MICROPHONE",
     {821, 80, 190, 60},
     Style::sectionTitle,
     centred},
    {"HornSpeed",
     "rotaryTitles",
     3,
     rotaryPage,
     "HORN SPEED",
     {15, 275, 380, 60},
     Style::sectionTitle,
     centred},
    {"DrumSpeed",
     "rotaryTitles",
     4,
     rotaryPage,
     "DRUM SPEED",
     {418, 275, 380, 60},
     Style::sectionTitle,
     centred},
    {"DrumMode",
     "rotaryTitles",
     5,
     rotaryPage,
     "DRUM MODE",
     {821, 410, 190, 60},
     Style::sectionTitle,
     centred},
    {"HornMode",
     "rotaryTitles",
     6,
     rotaryPage,
     "HORN MODE",
     {821, 275, 190, 60},
     Style::sectionTitle,
     centred},
    system(0, "SystemParams", "SYSTEM PARAMS", Style::sectionTitle, 80),
    system(1, "RotaryPedalMode", "Rotary Pedal Mode", Style::caption, 116),
    system(2, "ControlChanges", "CONTROL CHANGES", Style::sectionTitle, 188),
    system(6, "DoubleCcMode", "Double CC Mode", Style::caption, 224),
    system(3, "CcBrake", "CC Brake", Style::caption, 260),
    system(4, "CcSlowFast", "CC Slow/Fast", Style::caption, 296),
    system(7, "SingleCcMode", "Single CC Mode", Style::caption, 344),
    system(5, "CcBrakeSlowFast", "CC Brake/Slow/Fast", Style::caption, 380),
};

// Each case gets a freshly started editor from this constructor.
class Captions : public ::testing::TestWithParam<CaptionCase>, protected EditorOnVirtualPorts
{
protected:
    Captions() { startEditor(); }
};

TEST_P(Captions, StandWithTheirTextFontAndColourAfterEveryBuild)
{
    const auto& c = GetParam();
    // Pass 0 checks the layout from start-up; pass 1 checks the one rebuilt by buildControls at
    // the end of pass 0.
    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        auto& label = labelOf(*editor, c.group, c.index);
        EXPECT_EQ(label.getParentComponent(), &pageOrHeader(*editor, c.page));
        EXPECT_TRUE(label.isVisible());
        EXPECT_EQ(label.getText(), c.text);
        EXPECT_EQ(label.getBounds(), c.bounds);
        EXPECT_EQ(label.getJustificationType(), c.justification);

        const auto font = label.getFont();
        // Header style is 15 high and the two others are 20; only the caption style is plain, the
        // rest bold.
        EXPECT_EQ(font.getHeight(), c.style == Style::header ? 15.0f : 20.0f);
        EXPECT_EQ(font.isBold(), c.style != Style::caption);
        if (c.style == Style::header)
            EXPECT_EQ(font.getTypefaceName(), "Arial");
        // Colour depends on the label, not the style: the model and firmware labels each have
        // their own, and every other caption shares one.
        const auto colour = c.group == "modelLabel"      ? 0xfff0f0f0u
                            : c.group == "firmwareLabel" ? 0xffa0a0a0u
                                                         : 0xffd1d1d1u;
        EXPECT_EQ(label.findColour(juce::Label::textColourId).getARGB(), colour);

        // Rebuilding here makes the next pass check the same label after a build, as happens when
        // the editor connects.
        editor->buildControls();
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, Captions, ::testing::ValuesIn(captionCases), CaseName());

// A freshly started editor for each non-parameterised test.
class CaptionBuild : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    CaptionBuild() { startEditor(); }
};

TEST_F(CaptionBuild, EachBandShowsItsFilterIconAtTheRightOfItsTitle)
{
    // The same knob columns the band cases pass to band().
    const int knobX[] = {15, 110, 205, 323, 418, 513, 608, 726, 821, 916};
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        auto& icon = editor->eqBandIcons[i];
        EXPECT_EQ(icon.getParentComponent(), &editor->pages[eqPage]);
        EXPECT_TRUE(icon.isVisible());
        // The icon starts at the knob column and is 85 by 60, so it overlaps the title box, which
        // begins 10 to its right.
        EXPECT_EQ(icon.getBounds(), juce::Rectangle<int>(knobX[i], 140, 85, 60));
        // Only band 6 uses the shelf image; every other band uses the bell.
        const auto image = embeddedImage(i == 6 ? "shelfH_filter" : "bell_filter");
        EXPECT_EQ(icon.getImage(), image);
        // Drawn at its own size at the right edge of its box, centred vertically.
        const auto drawn = icon.getImagePlacement().appliedTo(image.getBounds().toFloat(),
                                                              icon.getBounds().toFloat());
        // For a 34 by 24 image in an 85 by 60 box: x = knobX + 85 - 34 = knobX + 51, and y = 140 +
        // (60 - 24) / 2 = 158.
        EXPECT_EQ(drawn, juce::Rectangle<float>(knobX[i] + 51.0f, 158.0f, 34.0f, 24.0f));
    }
}

TEST_F(CaptionBuild, TheWoofersTitleIsNotPartOfTheFullLayout)
{
    // Neither at start-up nor at the build of a connect, when the hi-pass slope box that
    // would end it stands in place.
    for (int build = 0; build < 2; ++build)
    {
        // Index 5 is the woofer's title, and it must stay hidden on both passes.
        EXPECT_FALSE(editor->mainTitles[5].isVisible()) << build;
        editor->buildControls();
    }
}

TEST_F(CaptionBuild, TitlesFollowTheKnobsAndTheLayoutFlagsWhenBuiltAgain)
{
    // The builder takes the knobs where it finds them, and the flags as they are.
    for (int k = 0; k < 8; ++k)
    {
        // Two runs of eight knobs, 57 to 64 and 35 to 42, each shifted 95 right and 95 up.
        for (int first : {57, 35})
        {
            auto& knob = editor->knobs[first + k];
            knob.setTopLeftPosition(knob.getX() + 95, knob.getY() - 95);
        }
    }
    // With this flag cleared, the third EQ title reads MASTER after buildCaptions, as checked
    // below.
    editor->rotarySimLayout = false;
    editor->buildCaptions();

    // The full layout has these titles at (15, 275) and (418, 275); the moved knobs shift them by
    // the same +95, -95, giving 110, 180 and 513, 180.
    EXPECT_EQ(editor->rotaryTitles[3].getBounds(), juce::Rectangle<int>(110, 180, 380, 60));
    EXPECT_EQ(editor->rotaryTitles[4].getBounds(), juce::Rectangle<int>(513, 180, 380, 60));
    EXPECT_EQ(editor->eqTitles[2].getText(), "MASTER");

    editor->drumModeLayout = false;
    editor->buildCaptions();
    // With drumModeLayout also cleared, the third EQ title changes again, and the sixth rotary
    // title gets a new text too.
    EXPECT_EQ(editor->eqTitles[2].getText(), "STATIC");
    EXPECT_EQ(editor->rotaryTitles[5].getText(), "LINE OUT ROUTING");
}
} // namespace
