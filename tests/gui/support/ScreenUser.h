#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A user at the screen. The mouse is the display's own: its moves and clicks are real input
// events of the display (sent with xdotool), which reach whatever window and component lie
// under the pointer, in the order they were made. Keys enter through the window's peer and
// reach the component that has the keyboard focus. The window is put on the desktop for as
// long as the user lives.
//
// Each GUI test runs on a display of its own (tests/gui/own_display.sh): no other test moves
// the pointer or takes the focus.
class ScreenUser final
{
public:
    explicit ScreenUser(juce::Component& window);
    ~ScreenUser();

    // The left button goes down, or up, over the centre of the target.
    void pressMouse(juce::Component& target);
    void releaseMouse(juce::Component& target);
    void click(juce::Component& target);
    // Three notches of the wheel towards the user, over the centre of the target.
    void turnWheel(juce::Component& target);

    void type(const juce::String& keys);
    void pressKey(int keyCode);

    // Opens the box's popup with a click and clicks the item at the given index; false when
    // the popup did not open or closed before the item was picked. The box tells its
    // listeners later, from the message loop.
    bool pick(juce::ComboBox& box, int itemIndex);

    // Clicks the label to open its text editor, types the keys and presses Return; false when
    // the editor did not open or lost the keyboard before Return.
    bool typeInto(juce::Label& label, const juce::String& keys);

private:
    // Brings the window to the front with the keyboard focus; false if it does not get it.
    bool takeFocus();
    // Moves the pointer over the centre of the target, then does the button action
    // ("mousedown 1", "mouseup 1", "click 1").
    bool pointAt(juce::Component& target, const juce::String& buttonAction);

    juce::Component::SafePointer<juce::Component> window;
    bool putOnDesktop = false;

    JUCE_DECLARE_NON_COPYABLE(ScreenUser)
};
