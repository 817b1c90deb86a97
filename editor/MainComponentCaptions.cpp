/*
 * Builds the editor's text labels and EQ band icons, placing most of them from the bounds of knobs
 * that are already laid out, so the knobs must be positioned before buildCaptions runs. Section
 * titles take their geometry from rows of the core caption table: the left edge and width come
 * from a row's left and right knobs, the top from a distance above its top knob. System page
 * captions sit at fixed table positions, and some get a CC number field beside them. setupCaption
 * is the shared step (text, font, bounds, colour, centred text, added to its parent), and callers
 * change the justification afterwards where needed.
 */
#include "editor/MainComponent.h"

#include "controls/Palette.h"
#include "core/CaptionTable.h"
#include "editor/EmbeddedImages.h"

#include <iterator>
#include <type_traits>

namespace
{
juce::Font sectionTitleFont()
{
    return juce::Font(20.0f, juce::Font::bold);
}

juce::Font plainCaptionFont()
{
    return juce::Font(20.0f, juce::Font::plain);
}

juce::Font headerFont()
{
    juce::Font font;
    font.setTypefaceName("Arial");
    font.setHeight(15.0f);
    font.setBold(true);
    return font;
}
} // namespace

void MainComponent::setupCaption(juce::Label& label, juce::Component& parent, juce::String text,
                                 int x, int y, int w, int h, juce::Font font)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(font);
    // A negative width or height is clamped to zero, so a title whose right knob ends left of its
    // left knob (left 300, right edge 250, width -50) gets an empty label rather than an inverted
    // rectangle.
    label.setBounds(x, y, juce::jmax(0, w), juce::jmax(0, h));
    label.setColour(juce::Label::textColourId, palette::captionText);
    label.setJustificationType(juce::Justification::centred);
    parent.addAndMakeVisible(label);
}

juce::Rectangle<int> MainComponent::besideSystemCaption(const juce::Label& caption)
{
    // Places a control to the right of a system caption, so a caption ending at x 200 puts the
    // control at 200 plus the table's gap, dropped by the table's offset below the caption's top.
    return {caption.getRight() + core::systemControlGap, caption.getY() + core::systemControlDrop,
            core::systemControlWidth, core::systemControlHeight};
}

void MainComponent::buildCaptions()
{
    // The two header labels share a 140-wide column at x 872 and are right-justified, so their
    // text ends at x 1012; being 15 high, the model label at 42 and the firmware label at 57 stack
    // with no gap.
    const auto headerLabel = [this](juce::Label& label, int y, juce::Colour colour)
    {
        label.setFont(headerFont());
        label.setBounds(872, y, 140, 15);
        label.setColour(juce::Label::textColourId, colour);
        label.setJustificationType(juce::Justification::right);
        addAndMakeVisible(label);
    };
    headerLabel(modelLabel, 42, palette::modelText);
    headerLabel(firmwareLabel, 57, palette::firmwareText);

    const auto sectionTitle =
        [this](juce::Label& label, int page, const core::SectionTitleRow& row, const char* text)
    {
        const auto left = knobs[row.leftKnob].getX();
        // The x shift moves the label without shrinking it: with the left knob at 100, the right
        // knob ending at 400 and a shift of 10, the label spans 110 to 410.
        setupCaption(label, pages[page], text, left + row.xShift,
                     knobs[row.topKnob].getY() - row.above, knobs[row.rightKnob].getRight() - left,
                     row.height, sectionTitleFont());
    };

    // Only titles before the bass enhancer index are built unconditionally; that one is built only
    // when its layout flag is set.
    for (int i = 0; i < core::bassEnhancerTitle; ++i)
    {
        sectionTitle(mainTitles[i], mainPage, core::mainTitleRows[i], core::mainTitleRows[i].text);
        if (i == core::xoverTitle)
            mainTitles[i].setJustificationType(juce::Justification::left);
    }
    if (bassEnhancerLayout)
        sectionTitle(mainTitles[core::bassEnhancerTitle], mainPage,
                     core::mainTitleRows[core::bassEnhancerTitle],
                     core::mainTitleRows[core::bassEnhancerTitle].text);

    // "Slope" heads the fourth horn band's column in the row of the Q knobs, above the EQ slope
    // box.
    const auto& slopeColumn = knobCaptions[56];
    setupCaption(slopeLabel, pages[eqPage], "Slope", slopeColumn.getX(),
                 knobCaptions[25].getY() - 16, slopeColumn.getWidth(), 60, plainCaptionFont());

    // The assert keeps the table and the title array the same length, so the loops below cannot
    // index past the titles.
    static_assert(std::size(core::eqBandRows) == std::extent_v<decltype(eqBandTitles)>);
    for (size_t i = 0; i < std::size(core::eqBandRows); ++i)
    {
        const auto knob = knobs[core::eqBandRows[i].gainKnob].getBounds();
        // Title and icon share a 60-high strip 80 above the band's gain knob: for a knob at x 100
        // of width 80, the text starts at 110 and runs to 190, while the icon is pinned to the
        // right end of 100 to 170.
        setupCaption(eqBandTitles[i], pages[eqPage], core::eqBandRows[i].title, knob.getX() + 10,
                     knob.getY() - 80, knob.getWidth(), 60, plainCaptionFont());
        eqBandTitles[i].setJustificationType(juce::Justification::left);
    }
    for (size_t i = 0; i < std::size(core::eqBandRows); ++i)
    {
        const auto knob = knobs[core::eqBandRows[i].gainKnob].getBounds();
        auto& icon = eqBandIcons[i];
        icon.setBounds(knob.getX(), knob.getY() - 80, knob.getWidth() - 10, 60);
        icon.setImage(embeddedImage(core::eqBandRows[i].icon),
                      juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::xRight);
        pages[eqPage].addAndMakeVisible(icon);
    }

    for (size_t i = 0; i < std::size(core::eqTitleRows); ++i)
    {
        const auto& row = core::eqTitleRows[i];
        // A row without text takes its title from the layout, chosen by the drum-mode and
        // rotary-sim flags.
        sectionTitle(eqTitles[i], eqPage, row,
                     row.text != nullptr
                         ? row.text
                         : core::eqThirdGroupTitle(drumModeLayout, rotarySimLayout));
    }

    for (size_t i = 0; i < std::size(core::rotaryTitleRows); ++i)
    {
        const auto& row = core::rotaryTitleRows[i];
        sectionTitle(rotaryTitles[i], rotaryPage, row,
                     row.text != nullptr ? row.text : core::rotaryFifthTitle(drumModeLayout));
    }
    // A build leaves every layout flag set: the titles only a model's layout shows ("WOOFERS",
    // and the ROTARY page's "DRUM MODE" above the fifth title) go, though a layout of the last
    // build set them up.
    showTitlesOfDrawnFrames();

    for (const auto& row : core::systemCaptionRows)
    {
        // The font follows the row's section-title flag; the caption is read back after setup so a
        // CC number field is placed from its new bounds.
        setupCaption(systemTitles[row.label], pages[systemPage], row.text, core::systemCaptionX,
                     row.y, core::systemCaptionWidth, core::systemCaptionHeight,
                     row.sectionTitle ? sectionTitleFont() : plainCaptionFont());
        const auto& caption = systemTitles[row.label];
        // Only rows whose CC number parameter is one of the three CC number params get a field;
        // any other row gets none.
        if (row.ccNumberParam == core::sysDoubleCcNumber1)
            setupCcNumberField(doubleCcField1, caption, row.ccNumberParam);
        else if (row.ccNumberParam == core::sysDoubleCcNumber2)
            setupCcNumberField(doubleCcField2, caption, row.ccNumberParam);
        else if (row.ccNumberParam == core::sysSingleCcNumber)
            setupCcNumberField(singleCcField, caption, row.ccNumberParam);
    }
    // This overrides setupCaption's centring for every system title, including any that no row of
    // the table set up.
    for (auto& title : systemTitles)
        title.setJustificationType(juce::Justification::left);
}
