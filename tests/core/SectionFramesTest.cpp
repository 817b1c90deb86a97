#include "editor/core/SectionFrames.h"
#include "tests/support/CaseNames.h"
#include "tests/support/PagePlaces.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
using core::Box;

enum class Layout
{
    full,
    model0,
    model1,
    model2,
    model1ThenModel0
};

core::LayoutFlags flagsOf(Layout layout)
{
    switch (layout)
    {
    case Layout::model0:
        return {true, true, false};
    case Layout::model1:
        return {true, false, true};
    case Layout::model2:
        return {false, true, true};
    case Layout::model1ThenModel0:
        return {true, false, false};
    case Layout::full:
        break;
    }
    return {};
}

// The controls where each layout leaves those the frames are placed from.
PagePlaces placesOf(Layout layout)
{
    using namespace core;
    auto p = PagePlaces::fullLayout();
    if (layout == Layout::model1 || layout == Layout::model1ThenModel0)
    {
        p.set(knob(0), {368, 215, 95, 95});
        p.set(knob(3), {486, 215, 95, 95});
        p.set(mainTitle(4), {368, 340, 190, 40});
        p.set(mainTitle(5), {581, 340, 167, 40});
    }
    if (layout == Layout::model2)
    {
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

struct FramesCase
{
    const char* name;
    int page;
    Layout layout;
    std::vector<Box> frames;
};

void PrintTo(const FramesCase& c, std::ostream* os)
{
    *os << c.name;
}

class SectionFramesTest : public ::testing::TestWithParam<FramesCase>
{
};

TEST_P(SectionFramesTest, StandWhereThePagesControlsPutThem)
{
    const auto& c = GetParam();
    const auto frames = core::sectionFrames(c.page, flagsOf(c.layout), placesOf(c.layout));

    std::vector<Box> bounds;
    for (const auto& f : frames)
        bounds.push_back(f.bounds);
    EXPECT_EQ(bounds, c.frames);
}

const std::vector<Box> fullMain = {{55, 198, 295, 200},
                                   {363, 198, 603, 200},
                                   {766, 413, 200, 200},
                                   {55, 413, 295, 200},
                                   {363, 413, 390, 200}};
const std::vector<Box> model0Main(fullMain.begin(), fullMain.begin() + 4);
const std::vector<Box> model1Main = {{55, 198, 295, 200},  {363, 198, 603, 200},
                                     {576, 413, 177, 200}, {766, 413, 200, 200},
                                     {55, 413, 295, 200},  {363, 413, 200, 200}};
const std::vector<Box> allEq = {{21, 218, 83, 445},  {116, 218, 83, 445}, {211, 218, 83, 445},
                                {329, 218, 83, 445}, {424, 218, 83, 445}, {519, 218, 83, 445},
                                {614, 218, 83, 445}, {732, 218, 83, 445}, {827, 218, 83, 445},
                                {922, 218, 83, 445}, {10, 163, 295, 510}, {318, 163, 390, 510},
                                {721, 163, 295, 510}};
const std::vector<Box> fullRotary = {{10, 163, 200, 180},  {413, 163, 295, 180},
                                     {816, 163, 200, 180}, {816, 358, 200, 315},
                                     {10, 358, 390, 315},  {413, 358, 390, 315}};
const std::vector<Box> model2Rotary = {{105, 263, 390, 315}, {508, 263, 390, 315}};

INSTANTIATE_TEST_SUITE_P(
    PagesAndLayouts, SectionFramesTest,
    ::testing::Values(FramesCase{"MainFull", 0, Layout::full, fullMain},
                      FramesCase{"MainModel0", 0, Layout::model0, model0Main},
                      FramesCase{"MainModel1", 0, Layout::model1, model1Main},
                      FramesCase{"MainModel2", 0, Layout::model2, fullMain},
                      // Model 1's WOOFERS frame stays; the bass-enhancer frame goes with model 0.
                      FramesCase{"MainModel1ThenModel0",
                                 0,
                                 Layout::model1ThenModel0,
                                 {{55, 198, 295, 200},
                                  {363, 198, 603, 200},
                                  {576, 413, 177, 200},
                                  {766, 413, 200, 200},
                                  {55, 413, 295, 200}}},
                      FramesCase{"EqFull", 1, Layout::full, allEq},
                      FramesCase{"EqModel0", 1, Layout::model0, allEq},
                      FramesCase{"EqModel1", 1, Layout::model1, allEq},
                      FramesCase{"EqModel2", 1, Layout::model2, allEq},
                      FramesCase{"RotaryFull", 2, Layout::full, fullRotary},
                      FramesCase{"RotaryModel0", 2, Layout::model0, fullRotary},
                      FramesCase{"RotaryModel1", 2, Layout::model1, fullRotary},
                      FramesCase{"RotaryModel2", 2, Layout::model2, model2Rotary},
                      FramesCase{"SystemFull", 3, Layout::full, {}},
                      FramesCase{"SystemModel1", 3, Layout::model1, {}}),
    CaseName());

TEST(SectionFrames, OnlyTheEqBandsAreOutlinesAndTheyComeFirst)
{
    const auto places = PagePlaces::fullLayout();
    for (int page = 0; page <= 2; ++page)
    {
        const auto frames = core::sectionFrames(page, {}, places);
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].outlineOnly, page == 1 && i < 10)
                << "page " << page << ", " << frames[i].name;
    }
}

TEST(SectionFrames, AHiddenControlStillPlacesItsFrame)
{
    // Under model 2 knob 46 is hidden, yet the LEVELS frame starts at it; a frame reads only
    // bounds, so moving the knob moves the frame.
    auto places = PagePlaces::fullLayout();
    places.move(core::knob(46), -20, 0);
    const auto frames = core::sectionFrames(0, {}, places);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_STREQ(frames[3].name, "LEVELS");
    EXPECT_EQ(frames[3].bounds, (Box{35, 413, 315, 200}));
}
} // namespace
