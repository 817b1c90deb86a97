#include "core/PageControls.h"
#include "editor/EmbeddedImages.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ExpectedFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
// What the Part's painting promises, pixel by pixel: opaque black, the panel under the pages,
// the logo over both at the top left, then each frame of the page shown, in drawing order: a
// violet tint whose alpha falls from 0x30 at the top of the window to 0x20 at its bottom, and
// an outline 2 px wide centred on the frame's edge. Probes sit where the frames' edges are
// straight and no control covers them.
struct ExpectedFrame
{
    juce::Rectangle<int> bounds;
    bool outlineOnly = false;
};

const juce::Colour outline(0x30F7E4FF);

juce::Colour tintAt(int y)
{
    const auto alpha = 0x30 + (0x20 - 0x30) * (y + 0.5) / 715.0;
    return juce::Colour(juce::uint8(0xC3), juce::uint8(0xA6), juce::uint8(0xFF),
                        juce::uint8(juce::roundToInt(alpha)));
}

juce::Colour backgroundAt(int x, int y)
{
    auto colour = juce::Colours::black;
    if (y >= core::pageTop)
        colour = colour.overlaidWith(embeddedImage("panel_bg").getPixelAt(x, y - core::pageTop));
    const auto logo = embeddedImage("logo");
    if (logo.getBounds().contains(x, y))
        colour = colour.overlaidWith(logo.getPixelAt(x, y));
    return colour;
}

// The pixel's colour when the frames are drawn over the background; only for pixels that a
// frame either covers whole or leaves alone (away from its rounded corners).
juce::Colour expectedAt(int x, int y, const std::vector<ExpectedFrame>& frames)
{
    auto colour = backgroundAt(x, y);
    for (const auto& f : frames)
    {
        if (!f.outlineOnly && f.bounds.contains(x, y))
            colour = colour.overlaidWith(tintAt(y));
        if (f.bounds.expanded(1).contains(x, y) && !f.bounds.reduced(1).contains(x, y))
            colour = colour.overlaidWith(outline);
    }
    return colour;
}

bool near(juce::Colour a, juce::Colour b)
{
    auto close = [](int p, int q) { return std::abs(p - q) <= 3; };
    return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) &&
           close(a.getBlue(), b.getBlue()) && close(a.getAlpha(), b.getAlpha());
}

// Whether a control drawn over the editor's own paint covers the point (main component
// coordinates). The pages themselves draw nothing.
bool coveredByControl(const MainComponent& editor, juce::Point<int> point)
{
    std::function<bool(const juce::Component&)> covers = [&](const juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (!child->isVisible())
                continue;
            const bool isPage = child->getParentComponent() == &editor &&
                                std::any_of(std::begin(editor.pages), std::end(editor.pages),
                                            [&](const auto& p) { return &p == child; });
            if (isPage ? covers(*child)
                       : editor.getLocalArea(child, child->getLocalBounds()).contains(point))
                return true;
        }
        return false;
    };
    return covers(editor);
}

juce::Image snapshotOf(MainComponent& editor)
{
    return editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
}

class PaintingTest : public EditorWithDevice
{
};

TEST_F(PaintingTest, TheHeaderIsBlackButForTheLogoAndItsControls)
{
    startEditor();
    const auto image = snapshotOf(*editor);

    int checked = 0;
    // The header, and the logo's 10 rows over the panel.
    for (int y = 0; y < 88; y += 3)
        for (int x = 0; x < 1024; x += 3)
        {
            if (coveredByControl(*editor, {x, y}))
                continue;
            ++checked;
            ASSERT_TRUE(near(image.getPixelAt(x, y), backgroundAt(x, y)))
                << "at (" << x << ", " << y << "): " << image.getPixelAt(x, y).toDisplayString(true)
                << " instead of " << backgroundAt(x, y).toDisplayString(true);
        }
    EXPECT_GT(checked, 5000);
}

// The frames of each page under each layout, probed across the left and right edge of every
// frame any layout draws on the page, at a row no control covers: outside, on the outline, on
// the outline over the tint, and on the tint alone. A frame of another layout must not show.
struct FramePaintCase : NamedCase<>
{
    int model; // -1: no device, the full layout
    int page;
    ExpectedLayout layout;
};

class FramePaintingTest : public PaintingTest, public ::testing::WithParamInterface<FramePaintCase>
{
protected:
    // A row along a vertical edge at column x where no control covers the probes, as near the
    // frame's middle as there is one; -1 when there is none.
    int freeRow(juce::Rectangle<int> frame, int x) const
    {
        const int middle = frame.getCentreY();
        for (int offset = 0; offset < frame.getHeight() / 2 - 6; ++offset)
            for (int y : {middle + offset, middle - offset})
            {
                bool free = true;
                for (int dx = -2; dx <= 2 && free; ++dx)
                    free = !coveredByControl(*editor, {x + dx, y});
                if (free)
                    return y;
            }
        return -1;
    }
};

TEST_P(FramePaintingTest, FramesStandAtTheirRectanglesWithTheirOutlineAndTint)
{
    const auto& c = GetParam();
    if (c.model >= 0)
    {
        device.setModel(static_cast<uint8_t>(c.model));
        connectToDevice();
    }
    else
    {
        startEditor();
    }
    // As the page button does.
    editor->menuButtons[c.page].setToggleState(true, juce::sendNotification);
    ASSERT_EQ(editor->currentPage, c.page);
    const auto image = snapshotOf(*editor);

    std::vector<ExpectedFrame> drawn;
    for (const auto& b : expectedFrames(c.page, c.layout))
        drawn.push_back({{b.x, b.y, b.width, b.height},
                         static_cast<int>(drawn.size()) < outlineOnlyFrames(c.page)});

    std::vector<juce::Rectangle<int>> candidates;
    for (auto layout : {ExpectedLayout::full, ExpectedLayout::model0, ExpectedLayout::model1,
                        ExpectedLayout::model2})
        for (const auto& b : expectedFrames(c.page, layout))
            candidates.push_back({b.x, b.y, b.width, b.height});

    for (const auto& frame : candidates)
    {
        SCOPED_TRACE(::testing::Message() << "frame " << frame.toString());
        for (const int edge : {frame.getX(), frame.getRight()})
        {
            const int y = freeRow(frame, edge);
            ASSERT_GE(y, 0) << "no free row at x " << edge;
            for (int x = edge - 2; x <= edge + 1; ++x)
                EXPECT_TRUE(near(image.getPixelAt(x, y), expectedAt(x, y, drawn)))
                    << "at (" << x << ", " << y
                    << "): " << image.getPixelAt(x, y).toDisplayString(true) << " instead of "
                    << expectedAt(x, y, drawn).toDisplayString(true);
        }
    }

    if (drawn.empty())
        for (int y = core::pageTop; y < 715; y += 4)
            for (int x = 0; x < 1024; x += 4)
                if (!coveredByControl(*editor, {x, y}))
                    ASSERT_TRUE(near(image.getPixelAt(x, y), backgroundAt(x, y)))
                        << "at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndLayouts, FramePaintingTest,
    ::testing::Values(FramePaintCase{"MainFull", -1, 0, ExpectedLayout::full},
                      FramePaintCase{"MainModel0", 0, 0, ExpectedLayout::model0},
                      FramePaintCase{"MainModel1", 1, 0, ExpectedLayout::model1},
                      FramePaintCase{"MainModel2", 2, 0, ExpectedLayout::model2},
                      FramePaintCase{"EqFull", -1, 1, ExpectedLayout::full},
                      FramePaintCase{"EqModel0", 0, 1, ExpectedLayout::model0},
                      FramePaintCase{"EqModel1", 1, 1, ExpectedLayout::model1},
                      FramePaintCase{"EqModel2", 2, 1, ExpectedLayout::model2},
                      FramePaintCase{"RotaryFull", -1, 2, ExpectedLayout::full},
                      FramePaintCase{"RotaryModel0", 0, 2, ExpectedLayout::model0},
                      FramePaintCase{"RotaryModel1", 1, 2, ExpectedLayout::model1},
                      FramePaintCase{"RotaryModel2", 2, 2, ExpectedLayout::model2},
                      FramePaintCase{"SystemFull", -1, 3, ExpectedLayout::full},
                      FramePaintCase{"SystemModel0", 0, 3, ExpectedLayout::model0},
                      FramePaintCase{"SystemModel1", 1, 3, ExpectedLayout::model1},
                      FramePaintCase{"SystemModel2", 2, 3, ExpectedLayout::model2}),
    CaseName());
} // namespace
