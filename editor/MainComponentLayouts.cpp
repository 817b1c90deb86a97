#include "editor/MainComponent.h"

#include "core/DisplayTables.h"
#include "core/SectionFrames.h"

#include <type_traits>

namespace
{
Page pageOfTitle(core::ControlRef title)
{
    switch (title.kind)
    {
    case core::ControlKind::mainTitle:
        return mainPage;
    case core::ControlKind::eqTitle:
        return eqPage;
    default:
        return rotaryPage;
    }
}
} // namespace

// Each layout runs on the controls exactly as the last build left them, once per build: the
// layout flags, which only a build sets, let only the first status of a model through.

void MainComponent::applyModel0Layout()
{
    applyModelLayout(core::modelLayout(0));
}

void MainComponent::applyModel1Layout()
{
    applyModelLayout(core::modelLayout(1));
}

void MainComponent::applyModel2Layout()
{
    applyModelLayout(core::modelLayout(2));
}

void MainComponent::applyModelLayout(const core::ModelLayout& layout)
{
    // A moved knob's caption is placed again by the attachment, one line above it; so is a
    // caption given a new text. Both are raised afterwards.
    for (const auto& m : layout.knobMoves)
    {
        auto& knob = knobs[m.knob];
        knob.setBounds(knob.getBounds().translated(m.dx, m.dy));
        if (m.raisedCaptionHeight > 0)
            raiseCaption(m.knob, m.raisedCaptionHeight);
    }

    for (const auto& c : layout.captionTexts)
    {
        knobCaptions[c.knob].setText(c.text, juce::dontSendNotification);
        raiseCaption(c.knob, c.raisedHeight);
    }

    // Every two-line caption, moved or not: those the moves placed again end 10 px above the
    // attachment's place, the others 20 px.
    if (layout.raiseTwoLineCaptions > 0)
        for (int i = 0; i < core::editableParamCount; ++i)
            if (paramDescriptors[i].displayTable != nullptr &&
                juce::String(paramDescriptors[i].caption).containsChar('\n'))
                raiseCaption(i, layout.raiseTwoLineCaptions);

    // Titles placed from knobs follow the moved knobs.
    const core::PlacesBy places([this](core::ControlRef c) { return placeOf(c); });
    for (const auto& span : layout.titleSpans)
    {
        const auto b = core::titleSpanBounds(span, places);
        setupCaption(titleOf(span.title), pages[pageOfTitle(span.title)], span.text, b.x, b.y,
                     b.width, b.height, juce::Font(20.0f, juce::Font::bold));
    }

    for (const auto& t : layout.titleTexts)
        titleOf(t.title).setText(t.text, juce::dontSendNotification);

    for (const auto& m : layout.controlMoves)
    {
        auto& control = controlOf(m.control);
        const int formerY = control.getY();
        control.setBounds(control.getBounds().translated(m.dx, m.dy));
        for (const auto& t : layout.titlesAtFormerY)
            if (t.movedControl == m.control)
                titleOf(t.title).setTopLeftPosition(titleOf(t.title).getX(), formerY);
    }

    for (auto control : layout.hidden)
        controlOf(control).setVisible(false);
    for (auto control : layout.shown)
        controlOf(control).setVisible(true);

    if (layout.semitoneKnobs)
        switchToSemitoneTable();

    for (const auto& d : layout.doubleClickValues)
        knobs[d.knob].setDoubleClickReturnValue(true, d.raw, juce::ModifierKeys::altModifier);

    // Layouts of different models may stack within one build, each clearing only its own flag:
    // the titles are shown from all the flags together, as the frames are drawn.
    showTitlesOfDrawnFrames();

    if (layout.repaints)
        repaint();
}

void MainComponent::raiseCaption(int param, int height)
{
    auto& caption = knobCaptions[param];
    caption.setJustificationType(juce::Justification::centredTop);
    const auto raised = core::raisedCaptionBounds(
        {caption.getX(), caption.getY(), caption.getWidth(), caption.getHeight()}, height);
    caption.setBounds(raised.x, raised.y, raised.width, raised.height);
}

void MainComponent::switchToSemitoneTable()
{
    for (int param : core::semitoneKnobs)
    {
        auto& d = paramDescriptors[param];
        auto& knob = knobs[param];
        // The table first, so that the box the new range rewrites takes the new table's text.
        d.displayTable = core::semitoneTable.data();
        // The narrower range holds a larger value at its top without notification; the byte
        // keeps its value until the knob is moved.
        knob.setRange(d.minValue, core::semitoneMaximum, d.interval);
        knob.setDoubleClickReturnValue(true, core::semitoneDoubleClickValue,
                                       juce::ModifierKeys::altModifier);
        // A range that was narrow already leaves the box as it was.
        knob.setTextBoxText(knobValueText(param, programParams[param]));
    }
}

const juce::Component& MainComponent::controlOf(core::ControlRef control) const
{
    using Kind = core::ControlKind;
    switch (control.kind)
    {
    case Kind::knob:
        return knobs[control.index];
    case Kind::mainTitle:
        return mainTitles[control.index];
    case Kind::eqTitle:
        return eqTitles[control.index];
    case Kind::rotaryTitle:
        return rotaryTitles[control.index];
    case Kind::eqBandIcon:
        return eqBandIcons[control.index];
    case Kind::hiPassSlopeCombo:
        return hiPassSlopeCombo;
    case Kind::routingCombo:
        return routingCombo;
    case Kind::centerButton:
        return centerButton;
    case Kind::halvornButton:
        return halvornButton;
    }
    jassertfalse;
    return knobs[0];
}

juce::Label& MainComponent::titleOf(core::ControlRef title)
{
    using Kind = core::ControlKind;
    jassert(title.kind == Kind::mainTitle || title.kind == Kind::eqTitle ||
            title.kind == Kind::rotaryTitle);
    if (title.kind == Kind::mainTitle)
        return mainTitles[title.index];
    if (title.kind == Kind::eqTitle)
        return eqTitles[title.index];
    return rotaryTitles[title.index];
}

void MainComponent::showTitlesOfDrawnFrames()
{
    static_assert(core::sectionTitles.size() == std::extent_v<decltype(mainTitles)> +
                                                    std::extent_v<decltype(eqTitles)> +
                                                    std::extent_v<decltype(rotaryTitles)>);
    const auto flags = layoutFlags();
    for (const auto title : core::sectionTitles)
        titleOf(title).setVisible(core::isTitleShown(title, flags));
}

juce::Component& MainComponent::controlOf(core::ControlRef control)
{
    return const_cast<juce::Component&>(std::as_const(*this).controlOf(control));
}

core::Box MainComponent::placeOf(core::ControlRef control) const
{
    const auto b = controlOf(control).getBounds();
    return {b.getX(), b.getY(), b.getWidth(), b.getHeight()};
}

core::LayoutFlags MainComponent::layoutFlags() const
{
    return {rotarySimLayout, drumModeLayout, bassEnhancerLayout};
}
