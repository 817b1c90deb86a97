/*
 * Builds the settings storage options: an XML file with the suffix settings, in a folder named
 * Settings, common to all users unless a caller changes that.
 */
#include "core/SettingsOptions.h"

namespace core
{
juce::PropertiesFile::Options settingsStorageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Ostrel Rotary";
    options.filenameSuffix = "settings";
    options.folderName = "Settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    // A change is saved three seconds later rather than at once.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}
} // namespace core
