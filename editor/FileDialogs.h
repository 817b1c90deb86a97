#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The editor asks for files only through this interface, so tests can answer the dialogs.
// Each call blocks until the user has chosen, and returns juce::File() when cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual juce::File chooseFileToOpen(const juce::String& title, const juce::File& startFolder,
                                        const juce::String& pattern) = 0;
    virtual juce::File chooseFileToSave(const juce::String& title, const juce::File& startFolder,
                                        const juce::String& pattern, bool warnAboutOverwriting) = 0;
};

// The platform's native dialogs, through juce::FileChooser.
std::unique_ptr<FileDialogs> createNativeFileDialogs();
