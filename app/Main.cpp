/*
 * Defines the application object, its window and, through START_JUCE_APPLICATION, the program's
 * entry point. initialise installs the TypefaceLookAndFeel member as the default look-and-feel
 * before it builds the window, so the window and the editor take their colours and fonts from it.
 * shutdown destroys the window first and only then clears the default. The window's title is the
 * name and version, "Gyrolab v1.02".
 */
#include "../controls/Typefaces.h"
#include "../editor/MainComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class NewProjectApplication final : public juce::JUCEApplication
{
public:
    NewProjectApplication() = default;

    const juce::String getApplicationName() override { return "Gyrolab"; }
    const juce::String getApplicationVersion() override { return "1.02"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    // The command line carries no options: it is ignored.
    void initialise(const juce::String&) override
    {
        // This must come before the window is built, because the window's constructor reads its
        // background colour from the default look-and-feel.
        juce::LookAndFeel::setDefaultLookAndFeel(&typefaces);
        mainWindow.reset(new MainWindow(getApplicationName()));
    }

    void shutdown() override
    {
        mainWindow = nullptr;
        // Cleared so that the default no longer refers to the typefaces member once this object is
        // destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    void systemRequestedQuit() override { quit(); }

    void anotherInstanceStarted(const juce::String&) override {}

    class MainWindow final : public juce::DocumentWindow
    {
    public:
        explicit MainWindow(const juce::String& name)
            : DocumentWindow(name,
                             juce::Desktop::getInstance().getDefaultLookAndFeel().findColour(
                                 juce::ResizableWindow::backgroundColourId),
                             DocumentWindow::minimiseButton | DocumentWindow::closeButton)
        {
            setUsingNativeTitleBar(true);
            setContentOwned(new MainComponent(), true);
            setResizable(false, false);
            centreWithSize(getWidth(), getHeight());
            setName(juce::JUCEApplication::getInstance()->getApplicationName() + " v"
                    + juce::JUCEApplication::getInstance()->getApplicationVersion());
            setVisible(true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
    };

private:
    // Every font is resolved through the default look-and-feel: it must outlive the window.
    TypefaceLookAndFeel typefaces;
    // Declared after typefaces, so the member destruction order also removes the window first.
    std::unique_ptr<MainWindow> mainWindow;
};

START_JUCE_APPLICATION(NewProjectApplication)
