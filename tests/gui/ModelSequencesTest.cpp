#include "core/SectionFrames.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A device whose model byte changes within one connection: the second model's layout goes on
// top of the first one's. Whatever the two leave, each section frame drawn on MAIN, EQ and
// ROTARY shows its title, and no section title shows outside a drawn frame.
struct SequenceCase : NamedCase<>
{
    uint8_t first;
    uint8_t second;
};

// Where a title's text is drawn, in the main component's coordinates: as wide as its text (at
// most its text area) and one line high, placed in the label's text area by its justification.
juce::Rectangle<int> drawnText(const MainComponent& editor, const juce::Label& title)
{
    const auto area =
        title.getBorderSize().subtractedFrom(editor.getLocalArea(&title, title.getLocalBounds()));
    const auto font = title.getFont();
    const int width = juce::jmin(
        area.getWidth(), static_cast<int>(std::ceil(font.getStringWidthFloat(title.getText()))));
    const int height = static_cast<int>(std::ceil(font.getHeight()));
    return title.getJustificationType().appliedToRectangle(juce::Rectangle<int>(width, height),
                                                           area);
}

juce::Rectangle<int> rectangleOf(core::Box b)
{
    return {b.x, b.y, b.width, b.height};
}

struct PageTitles
{
    Page page;
    juce::Label* titles;
    int count;
};

class ModelSequenceTest : public EditorWithDevice,
                          public ::testing::WithParamInterface<SequenceCase>
{
protected:
    // The device's status as it sends one every second, handled with the layout it brings.
    void statusFromModel(uint8_t model)
    {
        device.setModel(model);
        device.send(device.statusReply());
        bus->waitUntilDelivered();
        handlePostedMessages();
    }

    void expectEveryFrameTitledAndEveryTitleFramed()
    {
        auto& e = *editor;
        const core::PlacesBy places([&e](core::ControlRef c) { return e.placeOf(c); });
        const PageTitles pages[] = {
            {mainPage, e.mainTitles, 6}, {eqPage, e.eqTitles, 3}, {rotaryPage, e.rotaryTitles, 8}};
        for (const auto& p : pages)
        {
            std::vector<core::SectionFrame> frames;
            // The EQ bands' outlines stand under band titles, not section titles.
            for (const auto& f : core::sectionFrames(p.page, e.layoutFlags(), places))
                if (!f.outlineOnly)
                    frames.push_back(f);

            for (const auto& f : frames)
            {
                const auto& title = e.titleOf(f.title);
                SCOPED_TRACE(::testing::Message() << "page " << p.page << ", frame " << f.name
                                                  << " " << rectangleOf(f.bounds).toString());
                EXPECT_TRUE(title.isVisible()) << "\"" << title.getText() << "\" hidden";
                EXPECT_TRUE(rectangleOf(f.bounds).contains(drawnText(e, title)))
                    << "\"" << title.getText() << "\" drawn at " << drawnText(e, title).toString();
            }

            for (int i = 0; i < p.count; ++i)
            {
                const auto& title = p.titles[i];
                if (!title.isVisible())
                    continue;
                SCOPED_TRACE(::testing::Message()
                             << "page " << p.page << ", title " << i << " \"" << title.getText()
                             << "\" drawn at " << drawnText(e, title).toString());
                EXPECT_TRUE(title.getText().isNotEmpty());
                bool framed = false;
                for (const auto& f : frames)
                    framed = framed || rectangleOf(f.bounds).contains(drawnText(e, title));
                EXPECT_TRUE(framed) << "outside every frame";
            }
        }
    }
};

TEST_P(ModelSequenceTest, EveryFrameKeepsItsTitleAndEveryTitleItsFrame)
{
    const auto& c = GetParam();
    device.setModel(c.first);
    connectToDevice();
    {
        SCOPED_TRACE("first model");
        expectEveryFrameTitledAndEveryTitleFramed();
    }

    statusFromModel(c.second);
    ASSERT_EQ(editor->programParams[98], c.second);
    {
        SCOPED_TRACE("second model");
        expectEveryFrameTitledAndEveryTitleFramed();
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ModelSequenceTest,
                         ::testing::Values(SequenceCase{"Model1ThenModel2", 1, 2},
                                           SequenceCase{"Model2ThenModel1", 2, 1},
                                           SequenceCase{"Model0ThenModel1", 0, 1},
                                           SequenceCase{"Model1ThenModel0", 1, 0},
                                           SequenceCase{"Model0ThenModel2", 0, 2},
                                           SequenceCase{"Model1ThenModel1", 1, 1}),
                         CaseName());
} // namespace
