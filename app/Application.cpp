/*
 * Starts and ends the program's single window. initialise makes a MainWindow whose content is a
 * new MainComponent, and shutdown or destruction drops it, which destroys the editor. Closing the
 * window goes through systemRequestedQuit, so the close button and a system quit end the program
 * the same way.
 */
#include "app/Application.h"

#include "editor/MainComponent.h"

NewProjectApplication::~NewProjectApplication()
{
    mainWindow = nullptr;
}

// The command line carries no options: it is ignored.
void NewProjectApplication::initialise(const juce::String&)
{
    mainWindow = std::make_unique<MainWindow>(getApplicationName());
}

void NewProjectApplication::shutdown()
{
    mainWindow = nullptr;
}

void NewProjectApplication::systemRequestedQuit()
{
    quit();
}

void NewProjectApplication::anotherInstanceStarted(const juce::String&) {}

NewProjectApplication::MainWindow::MainWindow(const juce::String& windowName)
    : DocumentWindow(windowName,
                     juce::Desktop::getInstance().getDefaultLookAndFeel().findColour(
                         juce::ResizableWindow::backgroundColourId),
                     DocumentWindow::minimiseButton | DocumentWindow::closeButton)
{
    setUsingNativeTitleBar(true);
    setContentOwned(new MainComponent(), true);
    setResizable(false, false);
    // setContentOwned above resized the window to the editor, so this centres it at the editor's
    // size.
    centreWithSize(getWidth(), getHeight());
    // Replaces the title given to the base constructor with the name, " v" and the version.
    setName(juce::String(NewProjectApplication::name) + " v" + NewProjectApplication::version);
    setVisible(true);
}

void NewProjectApplication::MainWindow::closeButtonPressed()
{
    // Quit without a question; the editor saves its settings as it is destroyed.
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
