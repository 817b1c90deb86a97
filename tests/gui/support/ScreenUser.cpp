#include "tests/gui/support/ScreenUser.h"

#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

ScreenUser::ScreenUser(juce::Component& w) : window(&w)
{
    if (!w.isOnDesktop())
    {
        w.addToDesktop(0);
        putOnDesktop = true;
    }
    w.setVisible(true);
    takeFocus();
}

bool ScreenUser::takeFocus()
{
    // A popup menu closes at once while none of the program's windows has the focus.
    if (window == nullptr)
        return false;
    window->toFront(true);
    return pumpUntil([] { return juce::Process::isForegroundProcess(); });
}

ScreenUser::~ScreenUser()
{
    if (putOnDesktop && window != nullptr)
        window->removeFromDesktop();
}

namespace
{
juce::MouseInputSource mouse()
{
    return juce::Desktop::getInstance().getMainMouseSource();
}
} // namespace

bool ScreenUser::pointAt(juce::Component& target, const juce::String& buttonAction)
{
    if (target.getPeer() == nullptr)
    {
        ADD_FAILURE() << "the target is not on the screen";
        return false;
    }
    // The display counts in pixels; the framework's screen coordinates may be scaled.
    const auto centre = target.localPointToGlobal(target.getLocalBounds().getCentre()).toFloat() *
                        juce::Desktop::getInstance().getGlobalScaleFactor();
    const juce::Point<int> pixel(juce::roundToInt(centre.x), juce::roundToInt(centre.y));
    juce::StringArray command{"xdotool"};
    // A move waits until the pointer is there, and would wait for ever when it is there
    // already.
    if (juce::Desktop::getMousePosition() != pixel)
        command.addArray({"mousemove", "--sync", juce::String(pixel.x), juce::String(pixel.y)});
    command.addTokens(buttonAction, false);

    juce::ChildProcess xdotool;
    if (!xdotool.start(command) || !xdotool.waitForProcessToFinish(10000) ||
        xdotool.getExitCode() != 0)
    {
        ADD_FAILURE() << "xdotool failed: " << command.joinIntoString(" ");
        return false;
    }
    return true;
}

void ScreenUser::pressMouse(juce::Component& target)
{
    if (pointAt(target, "mousedown 1"))
        EXPECT_TRUE(pumpUntil([] { return mouse().isDragging(); })) << "the press did not arrive";
}

void ScreenUser::releaseMouse(juce::Component& target)
{
    if (pointAt(target, "mouseup 1"))
        EXPECT_TRUE(pumpUntil([] { return !mouse().isDragging(); }))
            << "the release did not arrive";
    pumpFor(10);
}

void ScreenUser::click(juce::Component& target)
{
    // One command for both, so that the two come close enough together to make a click rather
    // than a long press, however busy the machine is.
    const auto pressedBefore = mouse().getLastMouseDownTime();
    if (pointAt(target, "click 1"))
        EXPECT_TRUE(pumpUntil(
            [&]
            { return mouse().getLastMouseDownTime() != pressedBefore && !mouse().isDragging(); }))
            << "the click did not arrive";
    pumpFor(10);
}

void ScreenUser::turnWheel(juce::Component& target)
{
    // The display's wheel is its buttons 4 and 5.
    pointAt(target, "click --repeat 3 5");
    pumpFor(50);
}

void ScreenUser::type(const juce::String& keys)
{
    ASSERT_NE(window, nullptr);
    auto* peer = window->getPeer();
    ASSERT_NE(peer, nullptr);
    for (auto c : keys)
        peer->handleKeyPress(static_cast<int>(c), c);
    pumpFor(10);
}

void ScreenUser::pressKey(int keyCode)
{
    ASSERT_NE(window, nullptr);
    auto* peer = window->getPeer();
    ASSERT_NE(peer, nullptr);
    peer->handleKeyPress(keyCode, 0);
    pumpFor(10);
}

bool ScreenUser::pick(juce::ComboBox& box, int itemIndex)
{
    auto& desktop = juce::Desktop::getInstance();
    // The popup is the newest window on the desktop other than the box's own, which may be an
    // alert in front of the editor.
    const auto popupOpen = [&]() -> juce::Component*
    {
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent(i); c != window.getComponent() &&
                                                   c != box.getTopLevelComponent() &&
                                                   c->isShowing() && box.isPopupActive())
                return c;
        return nullptr;
    };

    if (!takeFocus())
        return false;
    click(box);
    if (!pumpUntil([&] { return popupOpen() != nullptr; }))
        return false;
    auto* popup = popupOpen();
    if (itemIndex < 0 || itemIndex >= popup->getNumChildComponents())
    {
        ADD_FAILURE() << "the popup has no item " << itemIndex;
        return false;
    }

    // A popup takes no click in its first quarter of a second, so that the click that opened
    // it does not choose an item.
    pumpFor(300);
    juce::Component::SafePointer<juce::Component> item(popup->getChildComponent(itemIndex));
    pressMouse(*item);
    if (item == nullptr)
        return false;
    releaseMouse(*item);
    return pumpUntil([&] { return !box.isPopupActive(); }) &&
           box.getSelectedItemIndex() == itemIndex;
}

bool ScreenUser::typeInto(juce::Label& label, const juce::String& keys)
{
    const auto editing = [&]
    {
        const auto* editor = label.getCurrentTextEditor();
        return editor != nullptr && editor->hasKeyboardFocus(false);
    };

    click(label);
    if (!pumpUntil(editing))
        return false;
    // The whole text is selected: what is typed replaces it.
    type(keys);
    if (!editing())
        return false;
    pressKey(juce::KeyPress::returnKey);
    return true;
}
