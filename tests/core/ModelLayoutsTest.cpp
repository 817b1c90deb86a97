/*
 * Checks the per-model layout data: where knobs land after a model's moves, the bounds of the
 * titles that span controls, the title that takes a moved control's former height, raised
 * captions, and the semitone table. afterMoves rebuilds a model's places from the full layout, so
 * each test starts from the same base. Another test makes sure that every knob a layout names has
 * a knob-table row.
 */
#include "core/ModelLayouts.h"
#include "core/KnobTable.h"
#include "tests/support/CaseNames.h"
#include "tests/support/PagePlaces.h"

#include <gtest/gtest.h>

namespace
{
using core::Box;

// The places after a layout's knob and button moves, made on the full layout in their order.
PagePlaces afterMoves(int model)
{
    const auto& layout = core::modelLayout(model);
    auto places = PagePlaces::fullLayout();
    // All knob moves are applied first and then all control moves, each as a dx/dy offset from the
    // control's current place.
    for (const auto& m : layout.knobMoves)
        places.move(core::knob(m.knob), m.dx, m.dy);
    for (const auto& m : layout.controlMoves)
        places.move(m.control, m.dx, m.dy);
    return places;
}

struct KnobPlaceCase : NamedCase<>
{
    int model;
    int knob;
    int x, y;
};

class ModelLayoutKnobPlaces : public ::testing::TestWithParam<KnobPlaceCase>
{
};

TEST_P(ModelLayoutKnobPlaces, EveryMoveEndsWhereTheModelWantsTheKnob)
{
    const auto& c = GetParam();
    // Every knob box is 95 by 95, so each case gives only the top-left corner. Under model 2 the
    // horn knobs stand at x 110, 205, 300 and 395, each step one knob width, in rows at y 270 and
    // 405.
    EXPECT_EQ(afterMoves(c.model).boundsOf(core::knob(c.knob)), (Box{c.x, c.y, 95, 95}));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ModelLayoutKnobPlaces,
    ::testing::Values(
        // Model 1: the static volume at the head of the USER PANEL row, the tone knobs after it.
        KnobPlaceCase{"Model1StaticVolume", 1, 0, 368, 215},
        KnobPlaceCase{"Model1LowGain", 1, 3, 486, 215},
        KnobPlaceCase{"Model1MidFreq", 1, 5, 581, 215},
        KnobPlaceCase{"Model1MidGain", 1, 4, 676, 215},
        KnobPlaceCase{"Model1HighGain", 1, 6, 771, 215},
        KnobPlaceCase{"Model1VolumeStays", 1, 48, 866, 215},
        KnobPlaceCase{"Model1SpeakerLevelStays", 1, 71, 155, 430},
        // Model 2: both rotor groups up and right, the woofer level where the rotary level was.
        KnobPlaceCase{"Model2HornSlow", 2, 57, 110, 270},
        KnobPlaceCase{"Model2HornFast", 2, 58, 110, 405},
        KnobPlaceCase{"Model2HornStopSlow", 2, 59, 205, 270},
        KnobPlaceCase{"Model2HornStopFast", 2, 60, 395, 270},
        KnobPlaceCase{"Model2HornSlowFast", 2, 61, 300, 270},
        KnobPlaceCase{"Model2HornSlowStop", 2, 62, 205, 405},
        KnobPlaceCase{"Model2HornFastStop", 2, 63, 395, 405},
        KnobPlaceCase{"Model2HornFastSlow", 2, 64, 300, 405},
        KnobPlaceCase{"Model2DrumSlow", 2, 35, 513, 270},
        KnobPlaceCase{"Model2DrumFast", 2, 36, 513, 405},
        KnobPlaceCase{"Model2DrumStopSlow", 2, 37, 608, 270},
        KnobPlaceCase{"Model2DrumStopFast", 2, 38, 798, 270},
        KnobPlaceCase{"Model2DrumSlowFast", 2, 39, 703, 270},
        KnobPlaceCase{"Model2DrumSlowStop", 2, 40, 608, 405},
        KnobPlaceCase{"Model2DrumFastStop", 2, 41, 798, 405},
        KnobPlaceCase{"Model2DrumFastSlow", 2, 42, 703, 405},
        KnobPlaceCase{"Model2WooferLevel", 2, 71, 60, 430},
        KnobPlaceCase{"Model0MovesNothing", 0, 71, 155, 430}),
    CaseName());

TEST(ModelLayouts, Model1TitlesSpanTheirControls)
{
    const auto& layout = core::modelLayout(1);
    const auto places = afterMoves(1);
    // Guards the fixed three-step loop below from reading past the spans.
    ASSERT_EQ(layout.titleSpans.size(), 3u);

    const struct
    {
        core::ControlRef title;
        const char* text;
        Box bounds;
    } expected[] = {
        {core::mainTitle(4), "STATIC INPUT", {368, 340, 190, 40}},
        {core::mainTitle(5), "WOOFERS", {581, 340, 167, 40}},
        {core::rotaryTitle(7), "DRUM MODE", {821, 380, 190, 60}},
    };
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& span = layout.titleSpans[i];
        EXPECT_EQ(span.title, expected[i].title) << i;
        EXPECT_STREQ(span.text, expected[i].text);
        // Spans are measured on the places after the moves, not on the full layout, so they follow
        // the moved knobs.
        EXPECT_EQ(core::titleSpanBounds(span, places), expected[i].bounds) << span.text;
    }
}

TEST(ModelLayouts, Model1RaisesTheDrumModeToggleAndPutsTheRoutingTitleInItsPlace)
{
    const auto& layout = core::modelLayout(1);
    const auto full = PagePlaces::fullLayout();
    const auto places = afterMoves(1);

    // After the moves, both buttons share x and size and stand 105 pixels apart vertically.
    EXPECT_EQ(places.boundsOf(core::halvornButton), (Box{873, 440, 82, 42}));
    EXPECT_EQ(places.boundsOf(core::centerButton), (Box{873, 335, 82, 42}));

    ASSERT_EQ(layout.titlesAtFormerY.size(), 1u);
    const auto& t = layout.titlesAtFormerY[0];
    EXPECT_EQ(t.title, core::rotaryTitle(5));
    // The title keeps its full-layout x, width and height but takes the y that the moved control
    // had before moving, so both values are read from full and not from places.
    auto title = full.boundsOf(t.title);
    title.y = full.boundsOf(t.movedControl).y;
    EXPECT_EQ(title, (Box{821, 480, 190, 60}));
}

// The examples show the rule: x and width are kept, y rises by 10 and the height becomes the given
// one; for example, 187 with height 28 becomes 177 with height 60.
TEST(ModelLayouts, ARaisedCaptionIsTopAlignedTenPixelsHigherAndKnobWide)
{
    // A caption as the attachment places it above knob 3 under model 1, one line high.
    EXPECT_EQ(core::raisedCaptionBounds({486, 187, 95, 28}, 60), (Box{486, 177, 95, 60}));
    // A two-line caption the build already raised, raised once more by model 2.
    EXPECT_EQ(core::raisedCaptionBounds({155, 177, 95, 40}, 60), (Box{155, 167, 95, 60}));
}

TEST(ModelLayouts, EveryKnobTheyNameHasARowInTheKnobTable)
{
    auto hasRow = [](int param)
    {
        for (const auto& row : core::knobTable)
            if (row.param == param)
                return true;
        return false;
    };
    // Only knob references need a table row; titles, buttons and other kinds are skipped.
    auto checkRef = [&](core::ControlRef ref)
    {
        if (ref.kind == core::ControlKind::knob)
            EXPECT_TRUE(hasRow(ref.index)) << int(ref.index);
    };

    // Models 0 through 2 are each scanned across every list that can name a knob.
    for (int model = 0; model <= 2; ++model)
    {
        SCOPED_TRACE(model);
        const auto& layout = core::modelLayout(model);
        for (const auto& m : layout.knobMoves)
            EXPECT_TRUE(hasRow(m.knob)) << int(m.knob);
        for (const auto& c : layout.captionTexts)
            EXPECT_TRUE(hasRow(c.knob)) << int(c.knob);
        for (const auto& d : layout.doubleClickValues)
            EXPECT_TRUE(hasRow(d.knob)) << int(d.knob);
        // The left, right and top references of each span are all checked.
        for (const auto& s : layout.titleSpans)
            for (auto ref : {s.left, s.right, s.top})
                checkRef(ref);
        for (auto ref : layout.hidden)
            checkRef(ref);
        for (auto ref : layout.shown)
            checkRef(ref);
    }
    for (int param : core::semitoneKnobs)
        EXPECT_TRUE(hasRow(param)) << param;
}

TEST(ModelLayouts, TheSemitoneRangeFitsTheTableAndItsDefaultShows990Hz)
{
    // Unlike a knob table, which only needs at least maxValue + 1 entries, the semitone table must
    // have exactly that many.
    EXPECT_EQ(core::displayTableSize(core::semitoneTable.data()), core::semitoneMaximum + 1);
    EXPECT_EQ(core::semitoneTable[core::semitoneDoubleClickValue], 990.0f);
    // Raw 24 shows as "440 Hz" although two decimals are allowed, so a whole value is written
    // without a fractional part.
    EXPECT_EQ(
        core::displayValueText(core::semitoneTable.data(), 24, core::semitoneMaximum, 2, " Hz"),
        "440 Hz");
}
} // namespace
