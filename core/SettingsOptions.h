#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace core
{
// Where and how the editor keeps its settings: one file for the user, read and written, and one
// of the same name common to all users, read as a fallback for keys the user's file lacks.
juce::PropertiesFile::Options settingsStorageOptions();
} // namespace core
