/*
 * Implements FileDialogs with the platform's native choosers: each call builds a fresh
 * juce::FileChooser from the title, start folder and pattern, blocks in its browse call, and
 * returns the chosen file or an empty juce::File on cancel. createNativeFileDialogs gives the
 * caller sole ownership of a new instance.
 */
#include "editor/FileDialogs.h"

namespace
{
class NativeFileDialogs final : public FileDialogs
{
public:
    NativeFileDialogs() = default;

    juce::File chooseFileToOpen(const juce::String& title, const juce::File& startFolder,
                                const juce::String& pattern) override
    {
        juce::FileChooser chooser(title, startFolder, pattern);
        return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
    }

    juce::File chooseFileToSave(const juce::String& title, const juce::File& startFolder,
                                const juce::String& pattern, bool warnAboutOverwriting) override
    {
        juce::FileChooser chooser(title, startFolder, pattern);
        // The overwrite question, when asked for, is left to the chooser's own dialog.
        return chooser.browseForFileToSave(warnAboutOverwriting) ? chooser.getResult()
                                                                 : juce::File();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NativeFileDialogs)
};
} // namespace

std::unique_ptr<FileDialogs> createNativeFileDialogs()
{
    return std::make_unique<NativeFileDialogs>();
}
