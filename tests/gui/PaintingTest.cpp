#include "editor/EmbeddedImages.h"
#include "editor/core/PageControls.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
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
} // namespace
