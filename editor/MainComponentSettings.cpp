#include "editor/MainComponent.h"

#include "core/SettingsFileCheck.h"
#include "core/SettingsOptions.h"

void MainComponent::setupSettingsStorage()
{
    // The framework's reader would crash on a deeply nested file, at every start: such a file,
    // the user's or the common one, is never handed to it.
    const auto storage = core::guardSettingsStorage(core::settingsStorageOptions());
    settingsUsable = storage.usable;
    appProperties.setStorageParameters(storage.options);
}

juce::PropertiesFile* MainComponent::userSettings()
{
    return settingsUsable ? appProperties.getUserSettings() : nullptr;
}

void MainComponent::loadSettings()
{
    auto* settings = userSettings();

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
    auto* settings = userSettings();
    if (settings == nullptr)
        return;

    settings->setValue("MidiInputIndex", midiInputIndex);
    settings->setValue("MidiOutputIndex", midiOutputIndex);
    settings->saveIfNeeded();

    // Written when appProperties is released at the end of the destructor.
    settings->setValue("CurrentDirectory", currentDirectory);
}
