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
    return pumpUntil([] { return juce::Process::isForegroundProcess(); }, 1000);
}

ScreenUser::~ScreenUser()
{
    if (putOnDesktop && window != nullptr)
        window->removeFromDesktop();
}

void ScreenUser::mouseEvent(juce::ComponentPeer& peer, juce::Point<float> positionInPeer,
                            juce::ModifierKeys modifiers)
{
    // A press comes long enough after the last event not to make a double click; any other
    // event soon after the last, so that a click is not taken for a long press.
    const auto gap = modifiers.isAnyMouseButtonDown() ? 400 : 20;
    eventTime = juce::jmax(eventTime + gap, juce::Time::currentTimeMillis());
    peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, positionInPeer, modifiers,
                          juce::MouseInputSource::defaultPressure,
                          juce::MouseInputSource::defaultOrientation, eventTime);
}

void ScreenUser::mouseEventAt(juce::Component& target, juce::ModifierKeys modifiers)
{
    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr) << "the target is not on the screen";
    // As the windowing system's event handler does before it hands the event on: some
    // components (popup menus among them) read the buttons from here.
    juce::ModifierKeys::currentModifiers =
        juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags(
            modifiers.getRawFlags() & juce::ModifierKeys::allMouseButtonModifiers);
    const auto centre = target.localPointToGlobal(target.getLocalBounds().getCentre());
    mouseEvent(*peer, peer->globalToLocal(centre.toFloat()), modifiers);
    pumpFor(10);
}

void ScreenUser::pressMouse(juce::Component& target)
{
    mouseEventAt(target, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
}

void ScreenUser::releaseMouse(juce::Component& target)
{
    mouseEventAt(target, juce::ModifierKeys());
}

void ScreenUser::click(juce::Component& target)
{
    pressMouse(target);
    releaseMouse(target);
}

void ScreenUser::moveMouse(juce::Component& target)
{
    mouseEventAt(target, juce::ModifierKeys());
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
    if (!pumpUntil([&] { return popupOpen() != nullptr; }, 2000))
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
    moveMouse(*item);
    if (item == nullptr)
        return false;
    pressMouse(*item);
    if (item == nullptr)
        return false;
    releaseMouse(*item);
    return pumpUntil([&] { return !box.isPopupActive(); }, 2000) &&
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
    if (!pumpUntil(editing, 2000))
        return false;
    // The whole text is selected: what is typed replaces it.
    type(keys);
    if (!editing())
        return false;
    pressKey(juce::KeyPress::returnKey);
    return true;
}

void ScreenUser::focusLostOnEveryAttempt()
{
    ADD_FAILURE() << "the keyboard focus was taken away on every attempt";
}
