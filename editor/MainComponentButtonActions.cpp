#include "editor/MainComponent.h"

void MainComponent::buttonClicked(juce::Button* button)
{
    // A page button that the radio group has just switched off has nothing to do.
    for (int page = 0; page < 4; ++page)
    {
        if (button != &menuButtons[page])
            continue;
        if (button->getToggleState())
            showPage(page);
        return;
    }

    if (button == &connectButton)
    {
        connectButton.setToggleState(!connectButton.getToggleState(), juce::dontSendNotification);
        connectDevice(connectButton.getToggleState());
        // Connecting leaves the toggle showing the outcome. Off, the user has chosen to stay
        // disconnected, so the editor stops looking for the device until the next click or the
        // next disconnected state.
        if (connectButton.getToggleState())
            startTimer(detectTimer, 200);
        else
            stopTimer(detectTimer);
        return;
    }

    if (button == &savePresetButton)
        return savePresetFile();
    if (button == &loadPresetButton)
        return loadPresetFile();
    if (button == &storePresetButton)
        return openStoreDialog();
    if (button == &firmwareButton)
        return chooseFirmwareFile();

    const struct
    {
        juce::Button* toggle;
        int param;
    } parameterToggles[] = {
        {&halvornButton, core::paramHalvorn},
        {&centerButton, core::paramCenter},
        {&xoverSlopeButton, core::paramXoverSlope},
    };
    for (const auto& t : parameterToggles)
    {
        if (button != t.toggle)
            continue;
        const auto state = static_cast<uint8_t>(button->getToggleState() ? 1 : 0);
        programParams[t.param] = state;
        sendCommand(core::cmdSetProgramParam, static_cast<uint16_t>(t.param), state);
        return;
    }

    if (button == &manualModeButton)
    {
        // The one place that changes the device's mode: builds, connects and refreshes only
        // show the mode, so a device is never switched by connecting to it.
        const bool manual = manualModeButton.getToggleState();
        showManualMode(manual);
        const auto state = static_cast<uint8_t>(manual ? 1 : 0);
        systemParams[core::sysManualMode] = state;
        sendCommand(core::cmdSetSystemParam, static_cast<uint16_t>(core::sysManualMode), state);
    }
}

void MainComponent::showManualMode(bool manual)
{
    manualModeButton.setToggleState(manual, juce::dontSendNotification);
    // In MANUAL the device's own panel sets these.
    for (const int param : core::userPanelParams)
        knobs[param].setEnabled(!manual);
}
