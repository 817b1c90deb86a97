/*
 * Declares the application object and its window class. The program's title and version come from
 * the two constants. The object owns the window through mainWindow from initialise until shutdown.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The program's one application object and its one window, whose content is the editor.
class NewProjectApplication final : public juce::JUCEApplication
{
public:
    NewProjectApplication() = default;
    ~NewProjectApplication() override;

    static constexpr const char* name = "Gyrolab";
    static constexpr const char* version = GYROLAB_VERSION;

    const juce::String getApplicationName() override { return name; }
    const juce::String getApplicationVersion() override { return version; }
    // Returning true lets a second launch run as its own process.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;

    class MainWindow final : public juce::DocumentWindow
    {
    public:
        explicit MainWindow(const juce::String& name);
        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
    };

private:
    // Empty before initialise and after shutdown.
    std::unique_ptr<MainWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NewProjectApplication)
};
