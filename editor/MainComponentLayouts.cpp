#include "editor/MainComponent.h"

// Each layout runs on the controls exactly as the last build left them, once per build: the
// layout flags, which only a build sets, let only the first status of a model through.

void MainComponent::applyModel0Layout() {}

void MainComponent::applyModel1Layout() {}

void MainComponent::applyModel2Layout() {}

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
        break;
    }
    return halvornButton;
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
