// The floor of the start-up benchmark: a bare JUCE program with one window of the editor's size,
// built the same way as the editor (same modules, options and build type) and shown the same way
// (a document window with a native title bar, minimise and close buttons, not resizable, centred
// at its content's size), whose content paints nothing of its own.
//
// Built as GyrolabBareWindowWithText, the content draws one line of text: the framework reads
// every installed font before it draws the first text of a program, as it does for the editor's.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class BareContent final : public juce::Component
{
public:
    BareContent() { setSize(1024, 715); }

#if GYROLAB_BARE_WINDOW_TEXT
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colours::white);
        g.setFont(20.0f);
        g.drawText("Bare JUCE window", getLocalBounds().removeFromTop(40),
                   juce::Justification::centred);
    }
#endif

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BareContent)
};

class BareWindow final : public juce::DocumentWindow
{
public:
    BareWindow()
        : DocumentWindow("Bare JUCE window",
                         juce::Desktop::getInstance().getDefaultLookAndFeel().findColour(
                             juce::ResizableWindow::backgroundColourId),
                         DocumentWindow::minimiseButton | DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar(true);
        setContentOwned(new BareContent(), true);
        setResizable(false, false);
        centreWithSize(getWidth(), getHeight());
        setVisible(true);
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BareWindow)
};

class BareApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "BareWindow"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String&) override { window = std::make_unique<BareWindow>(); }
    void shutdown() override { window = nullptr; }

private:
    std::unique_ptr<BareWindow> window;
};
} // namespace

START_JUCE_APPLICATION(BareApplication)
