#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A user at the screen: mouse and key events enter through the window's peer, as the operating
// system delivers them, and reach whatever component lies under the pointer or has the
// keyboard focus. The window is put on the desktop for as long as the user lives.
//
// Other tests on the same display may take the keyboard focus at any moment, which closes an
// open text editor or popup menu just as it would for a real user; the steps that depend on
// the focus report whether they got through, for the test to repeat them.
class ScreenUser final
{
public:
    explicit ScreenUser(juce::Component& window);
    ~ScreenUser();

    // The left button goes down, or up, over the centre of the target.
    void pressMouse(juce::Component& target);
    void releaseMouse(juce::Component& target);
    void click(juce::Component& target);
    void moveMouse(juce::Component& target);

    void type(const juce::String& keys);
    void pressKey(int keyCode);

    // Opens the box's popup with a click and clicks the item at the given index; false when
    // the popup did not open or closed before the item was picked. The box tells its
    // listeners later, from the message loop.
    bool pick(juce::ComboBox& box, int itemIndex);

    // Clicks the label to open its text editor, types the keys and presses Return; false when
    // the editor lost the keyboard before Return.
    bool typeInto(juce::Label& label, const juce::String& keys);

    // Repeats steps that return false (the focus was taken away) a few times.
    template <typename Steps> void withFocusRetries(Steps steps)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
            if (steps())
                return;
        focusLostOnEveryAttempt();
    }

private:
    // Brings the window to the front with the keyboard focus; false if it does not get it.
    bool takeFocus();
    void mouseEvent(juce::ComponentPeer& peer, juce::Point<float> positionInPeer,
                    juce::ModifierKeys modifiers);
    void mouseEventAt(juce::Component& target, juce::ModifierKeys modifiers);
    static void focusLostOnEveryAttempt();

    juce::Component::SafePointer<juce::Component> window;
    bool putOnDesktop = false;
    juce::int64 eventTime = 0;

    JUCE_DECLARE_NON_COPYABLE(ScreenUser)
};
