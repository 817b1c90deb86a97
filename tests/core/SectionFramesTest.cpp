/*
 * Checks the section frames and section titles. A frame is placed from the bounds of the controls
 * it surrounds and from the layout flags, and a title is shown only under certain flags.
 * placesUnder gives the control places that each expected layout leaves, so the frames can be
 * compared with the fixed boxes from expectedFrames. The flags have three bools: each model's
 * layout clears one of them, and stacked layouts clear all of theirs.
 */
#include "core/SectionFrames.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ExpectedFrames.h"
#include "tests/support/PagePlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
using core::Box;
using L = ExpectedLayout;

// The controls the frames are placed from, where each layout leaves them.
PagePlaces placesUnder(L layout)
{
    using namespace core;
    auto p = PagePlaces::fullLayout();
    // Model 1 sets absolute boxes for the controls its frames depend on; the rest keep their
    // full-layout places.
    if (layout == L::model1)
    {
        p.set(knob(0), {368, 215, 95, 95});
        p.set(knob(3), {486, 215, 95, 95});
        p.set(mainTitle(4), {368, 340, 190, 40});
        p.set(mainTitle(5), {581, 340, 167, 40});
    }
    if (layout == L::model2)
    {
        // k from 0 to 7 moves knobs 57 to 64 and 35 to 42, one knob right and one knob up.
        for (int k = 0; k < 8; ++k)
        {
            p.move(knob(57 + k), 95, -95);
            p.move(knob(35 + k), 95, -95);
        }
        p.set(knob(71), {60, 430, 95, 95});
        p.set(rotaryTitle(3), {110, 180, 380, 60});
        p.set(rotaryTitle(4), {513, 180, 380, 60});
    }
    return p;
}

struct FramesCase : NamedCase<>
{
    int page;
    L layout;
};

class SectionFramesTest : public ::testing::TestWithParam<FramesCase>
{
};

TEST_P(SectionFramesTest, StandWhereThePagesControlsPutThem)
{
    const auto& c = GetParam();
    const auto frames = core::sectionFrames(c.page, flagsOf(c.layout), placesUnder(c.layout));

    std::vector<Box> bounds;
    for (const auto& f : frames)
        bounds.push_back(f.bounds);
    EXPECT_EQ(bounds, expectedFrames(c.page, c.layout));
    // The first outlineOnlyFrames(page) frames must be outline only, and the rest filled.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].outlineOnly, static_cast<int>(i) < outlineOnlyFrames(c.page))
            << frames[i].name;
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndLayouts, SectionFramesTest,
    ::testing::Values(
        FramesCase{"MainFull", 0, L::full}, FramesCase{"MainModel0", 0, L::model0},
        FramesCase{"MainModel1", 0, L::model1}, FramesCase{"MainModel2", 0, L::model2},
        FramesCase{"EqFull", 1, L::full}, FramesCase{"EqModel0", 1, L::model0},
        FramesCase{"EqModel1", 1, L::model1}, FramesCase{"EqModel2", 1, L::model2},
        FramesCase{"RotaryFull", 2, L::full}, FramesCase{"RotaryModel0", 2, L::model0},
        FramesCase{"RotaryModel1", 2, L::model1}, FramesCase{"RotaryModel2", 2, L::model2},
        FramesCase{"SystemFull", 3, L::full}, FramesCase{"SystemModel1", 3, L::model1}),
    CaseName());

TEST(SectionFrames, Model1ThenModel0KeepTheWoofersFrameAndDropTheBassEnhancer)
{
    // A device whose model changes from 1 to 0 before the next build: both layouts stand.
    const auto frames = core::sectionFrames(0, {true, false, false}, placesUnder(L::model1));
    std::vector<Box> bounds;
    for (const auto& f : frames)
        bounds.push_back(f.bounds);
    EXPECT_EQ(bounds, (std::vector<Box>{{55, 198, 295, 200},
                                        {363, 198, 603, 200},
                                        {576, 413, 177, 200},
                                        {766, 413, 200, 200},
                                        {55, 413, 295, 200}}));
}

// The section titles that do not show under the flags that the layouts of one build leave,
// one model's or several stacked; every other title shows.
struct TitlesCase : NamedCase<>
{
    core::LayoutFlags flags;
    std::vector<core::ControlRef> hidden;
};

class SectionTitlesShown : public ::testing::TestWithParam<TitlesCase>
{
};

TEST_P(SectionTitlesShown, ExactlyWhileTheFrameTheyStandInIsDrawn)
{
    const auto& c = GetParam();
    // Every section title is checked: the listed ones must be hidden and all the others shown.
    for (const auto title : core::sectionTitles)
    {
        const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), title) != c.hidden.end();
        EXPECT_EQ(core::isTitleShown(title, c.flags), !hidden)
            << "title " << int(title.index) << " of kind " << int(title.kind);
    }
}

using core::mainTitle;
using core::rotaryTitle;
// The first flag cleared hides these six rotary titles together.
const std::vector<core::ControlRef> rotarySimTitles = {
    rotaryTitle(0), rotaryTitle(1), rotaryTitle(2), rotaryTitle(5), rotaryTitle(6), rotaryTitle(7)};

// Takes the list by value, so the shared list stays untouched while the extras are appended.
std::vector<core::ControlRef> with(std::vector<core::ControlRef> titles,
                                   std::initializer_list<core::ControlRef> more)
{
    titles.insert(titles.end(), more);
    return titles;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SectionTitlesShown,
    ::testing::Values(
        TitlesCase{"FullLayout", {true, true, true}, {mainTitle(5), rotaryTitle(7)}},
        TitlesCase{"Model0", {true, true, false}, {mainTitle(4), mainTitle(5), rotaryTitle(7)}},
        TitlesCase{"Model1", {true, false, true}, {}},
        TitlesCase{"Model2", {false, true, true}, with(rotarySimTitles, {mainTitle(5)})},
        TitlesCase{"Models1And0", {true, false, false}, {mainTitle(4)}},
        TitlesCase{"Models1And2", {false, false, true}, rotarySimTitles},
        TitlesCase{"Models0And2",
                   {false, true, false},
                   with(rotarySimTitles, {mainTitle(4), mainTitle(5)})},
        TitlesCase{"AllThreeModels", {false, false, false}, with(rotarySimTitles, {mainTitle(4)})}),
    CaseName());

TEST(SectionFrames, AHiddenControlStillPlacesItsFrame)
{
    // Under model 2 knob 46 is hidden, yet the LEVELS frame starts at it; a frame reads only
    // bounds, so moving the knob moves the frame.
    auto places = PagePlaces::fullLayout();
    // Moving the knob 20 pixels left moves the frame's left edge from 55 to 35, while its right
    // edge stays at 350, so the width grows from 295 to 315.
    places.move(core::knob(46), -20, 0);
    const auto frames = core::sectionFrames(0, {}, places);
    // Guards the index into frames[3] below.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_STREQ(frames[3].name, "LEVELS");
    EXPECT_EQ(frames[3].bounds, (Box{35, 413, 315, 200}));
}
} // namespace
