#include "editor/MainComponent.h"

#include "editor/core/SettingsOptions.h"

void MainComponent::setupSettingsStorage()
{
    appProperties.setStorageParameters(core::settingsStorageOptions());
}

void MainComponent::loadSettings()
{
    auto* settings = appProperties.getUserSettings();

    midiInputIndex = -1;
    midiOutputIndex = -1;

    if (settings == nullptr)
        return;

    midiInputIndex = settings->getIntValue("MidiInputIndex", -1);
    midiOutputIndex = settings->getIntValue("MidiOutputIndex", -1);
    currentDirectory = settings->getValue(
        "CurrentDirectory",
        juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName());
}

void MainComponent::saveSettings()
{
    auto* settings = appProperties.getUserSettings();
    if (settings == nullptr)
        return;

    settings->setValue("MidiInputIndex", midiInputIndex);
    settings->setValue("MidiOutputIndex", midiOutputIndex);
    settings->saveIfNeeded();

    // Written when appProperties is released at the end of the destructor.
    settings->setValue("CurrentDirectory", currentDirectory);
}
