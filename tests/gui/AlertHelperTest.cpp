/*
 * Tests the editor's showAlert and closeAlert against the framework's modal machinery. Each test
 * starts an editor on virtual ports under a ModalWatchdog. Passing no callback makes showAlert
 * block in a modal loop and return the pressed button's result. A RepeatUntilDone step made before
 * the call then runs inside that loop: it finds the window through modalAlert and presses a
 * button, closes it or opens another alert. Passing a callback makes the call return 0 at once,
 * and the answer arrives later through recordAnswer into answers(). SafePointers taken on the
 * windows show afterwards that each one was deleted and that currentAlert was cleared.
 */
#include "tests/gui/support/AlertWatcher.h"
#include "tests/gui/support/EditorOnVirtualPorts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// A function-local static, so the plain function pointer recordAnswer can reach it. It outlives
// each test, which is why SetUp clears it.
std::vector<std::pair<int, MainComponent*>>& answers()
{
    static std::vector<std::pair<int, MainComponent*>> list;
    return list;
}

// Has the shape showAlert expects of a callback: the result, then the editor the alert came from.
void recordAnswer(int result, MainComponent* editor)
{
    answers().emplace_back(result, editor);
}

class AlertHelper : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    void SetUp() override
    {
        answers().clear();
        startEditor();
    }

    // Lives as long as the fixture, so a showAlert that is never answered is ended with -99 and
    // fails instead of hanging the run.
    ModalWatchdog watchdog;
};
} // namespace

TEST_F(AlertHelper, ModalCallReturnsThePressedButtonsResultAfterTheWindowHasGone)
{
    // The result 1 passed to showAlert belongs to the first button, Confirm; Cancel, the second
    // button, is expected to give 0.
    struct Case
    {
        const char* button;
        int expected;
    };
    for (const auto& c : {Case{"Confirm", 1}, Case{"Cancel", 0}})
    {
        SCOPED_TRACE(c.button);
        juce::Component::SafePointer<CustomAlertWindow> shown;
        bool stillOpenAfterEscape = false;

        // Made before showAlert, so its timer fires inside the modal loop that showAlert enters.
        // Returning false while no alert is modal retries 20 ms later.
        RepeatUntilDone answer(
            [&]
            {
                auto* window = modalAlert();
                if (window == nullptr)
                    return false;
                shown = window;
                // Escape must not dismiss it; only the buttons do.
                static_cast<juce::Component*>(window)->keyPressed(
                    juce::KeyPress(juce::KeyPress::escapeKey));
                // Runs events for 30 ms so that any dismissal the Escape key started would have
                // finished before the window is looked up again.
                pumpFor(30);
                stillOpenAfterEscape = modalAlert() == window;
                // Pressing a button ends the modal loop, and only then does showAlert return.
                window->triggerButtonClick(c.button);
                return true;
            });

        const auto result =
            editor->showAlert("Question", "Go on?", "Confirm", 1, "Cancel", "", nullptr);

        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(stillOpenAfterEscape);
        // The SafePointer goes null once the window is deleted, so this shows showAlert deleted it
        // before returning.
        EXPECT_EQ(shown.getComponent(), nullptr) << "the modal window must be deleted by the call";
        EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
        EXPECT_EQ(alertWindowsOnDesktop(), 0);
    }
}

TEST_F(AlertHelper, AlertWithoutButtonsIsEndedOnlyByTheProgram)
{
    // Empty button texts give a window with no buttons. Because a callback is passed, the call
    // returns at once.
    editor->showAlert("Application is preparing for Firmware upload", "Wait", "", 0, "", "",
                      &recordAnswer);
    juce::Component::SafePointer<CustomAlertWindow> window(editor->currentAlert.getComponent());
    ASSERT_NE(window.getComponent(), nullptr);
    EXPECT_EQ(window->getNumButtons(), 0);

    auto* asComponent = static_cast<juce::Component*>(window.getComponent());
    // Neither Escape nor a request to close the window ends it. After 100 ms of events the
    // callback has still not been called and the window is still the modal one.
    asComponent->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    asComponent->userTriedToCloseWindow();
    pumpFor(100);
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(modalAlert(), window.getComponent());

    // closeAlert ends it with 0, and the callback gets that result once the framework has deleted
    // the window.
    editor->closeAlert();
    // The deletion happens later in the message loop, so events are pumped until the SafePointer
    // is null.
    ASSERT_TRUE(pumpUntil([&] { return window == nullptr; }));
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_EQ(answers()[0].first, 0);
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
}

TEST_F(AlertHelper, NewAlertClosesTheOpenAsynchronousOneWithResultZero)
{
    // The open one's first button gives 1, so a 0 can only come from the program closing it.
    editor->showAlert("Firmware NOT present!", "first", "Ok", 1, "", "", &recordAnswer);
    juce::Component::SafePointer<CustomAlertWindow> first(editor->currentAlert.getComponent());

    // Showing a second alert while the first is open closes the first one with 0.
    editor->showAlert("Second", "second", "Ok", 7, "", "", &recordAnswer);
    juce::Component::SafePointer<CustomAlertWindow> second(editor->currentAlert.getComponent());

    ASSERT_TRUE(pumpUntil([&] { return first == nullptr; })) << "the framework deletes it";
    ASSERT_EQ(answers().size(), 1u);
    // The callback receives the editor that showed the alert as its second argument.
    EXPECT_EQ(answers()[0], std::make_pair(0, editor.get()));
    ASSERT_NE(second.getComponent(), nullptr);
    EXPECT_EQ(editor->currentAlert.getComponent(), second.getComponent());
    EXPECT_EQ(modalAlert(), second.getComponent());
    EXPECT_EQ(alertWindowsOnDesktop(), 1);
}

TEST_F(AlertHelper, ModalAlertFromATimerReplacesTheWaitingModalAlert)
{
    juce::Component::SafePointer<CustomAlertWindow> first, second;
    int secondResult = -1;
    bool firstAliveWhileSecondWaits = false;
    bool firstModalWhileSecondWaits = true;

    // Made first, but it passes over every window until first has been recorded and some other
    // window is modal, so it only ever answers the second alert.
    RepeatUntilDone answerSecond(
        [&]
        {
            auto* window = modalAlert();
            if (window == nullptr || first == nullptr || window == first.getComponent())
                return false;
            second = window;
            firstAliveWhileSecondWaits = first != nullptr;
            firstModalWhileSecondWaits = first != nullptr && first->isCurrentlyModal(false);
            window->triggerButtonClick("Ok");
            return true;
        });

    // Runs inside the first alert's modal loop: it records that window, then opens a second modal
    // alert from there.
    RepeatUntilDone replaceFirst(
        [&]
        {
            auto* window = modalAlert();
            if (window == nullptr)
                return false;
            first = window;
            // Waits here, in a loop nested in the first alert's loop.
            secondResult =
                editor->showAlert("Connection Link Timeout!", "", "Ok", 5, "", "", nullptr);
            return true;
        });

    const auto firstResult =
        editor->showAlert("Connection Failed", "first", "Ok", 9, "", "", nullptr);

    // The second alert's Ok gives its own result, 5. The first alert was replaced and ends with 0
    // rather than its button's 9.
    EXPECT_EQ(secondResult, 5);
    EXPECT_EQ(firstResult, 0);
    // While the second alert waited, the first still existed but no longer held the modal state.
    EXPECT_TRUE(firstAliveWhileSecondWaits);
    EXPECT_FALSE(firstModalWhileSecondWaits);
    EXPECT_EQ(first.getComponent(), nullptr);
    EXPECT_EQ(second.getComponent(), nullptr);
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
    EXPECT_EQ(alertWindowsOnDesktop(), 0);
}

TEST_F(AlertHelper, AsynchronousAlertShownWhileAModalOneWaitsStaysOpenAndCurrent)
{
    juce::Component::SafePointer<CustomAlertWindow> modal, async;

    RepeatUntilDone showAsync(
        [&]
        {
            auto* window = modalAlert();
            if (window == nullptr)
                return false;
            modal = window;
            // An asynchronous alert opened while a modal call waits returns 0 at once and becomes
            // currentAlert.
            EXPECT_EQ(editor->showAlert("Upload Complete!", "", "Ok", 3, "", "", &recordAnswer), 0);
            async = editor->currentAlert.getComponent();
            return true;
        });

    const auto modalResult = editor->showAlert("Modal", "waits", "Ok", 9, "", "", nullptr);

    // The asynchronous alert replaced the waiting modal one, which therefore ends with 0 and is
    // deleted, while the asynchronous one stays open and modal.
    EXPECT_EQ(modalResult, 0);
    EXPECT_EQ(modal.getComponent(), nullptr);
    ASSERT_NE(async.getComponent(), nullptr);
    EXPECT_EQ(editor->currentAlert.getComponent(), async.getComponent());
    EXPECT_EQ(modalAlert(), async.getComponent());
    EXPECT_EQ(alertWindowsOnDesktop(), 1);
    // Replacing the modal alert does not call the asynchronous alert's callback.
    EXPECT_TRUE(answers().empty());

    async->triggerButtonClick("Ok");
    ASSERT_TRUE(pumpUntil([&] { return async == nullptr; }));
    ASSERT_EQ(answers().size(), 1u);
    // Its Ok button gives the 3 passed to showAlert, along with the editor.
    EXPECT_EQ(answers()[0], std::make_pair(3, editor.get()));
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
}

TEST_F(AlertHelper, CloseAlertEndsAWaitingModalAlertWithZero)
{
    juce::Component::SafePointer<CustomAlertWindow> shown;
    // Records whatever window is modal, then ends it through closeAlert rather than through a
    // button.
    RepeatUntilDone close(
        [&]
        {
            shown = modalAlert();
            if (shown == nullptr)
                return false;
            editor->closeAlert();
            return true;
        });

    // closeAlert makes the waiting call return 0, not the button's 4.
    EXPECT_EQ(editor->showAlert("Modal", "", "Ok", 4, "", "", nullptr), 0);
    EXPECT_EQ(shown.getComponent(), nullptr);
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
    EXPECT_EQ(alertWindowsOnDesktop(), 0);

    // Nothing open: nothing happens.
    editor->closeAlert();
    pumpFor(50);
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);
    EXPECT_TRUE(answers().empty());
}

TEST_F(AlertHelper, AsynchronousAlertAnsweredByItsButtonIsDeletedByTheFramework)
{
    // With a callback the call returns 0; the window has two buttons because the third text is
    // empty.
    EXPECT_EQ(editor->showAlert("Release Version", "v", "Confirm", 1, "Cancel", "", &recordAnswer),
              0);
    juce::Component::SafePointer<CustomAlertWindow> window(editor->currentAlert.getComponent());
    ASSERT_NE(window.getComponent(), nullptr);
    EXPECT_EQ(window->getNumButtons(), 2);

    window->triggerButtonClick("Cancel");
    ASSERT_TRUE(pumpUntil([&] { return window == nullptr; }));
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_EQ(answers()[0], std::make_pair(0, editor.get()));
    EXPECT_EQ(editor->currentAlert.getComponent(), nullptr);

    // The window is already gone, so closeAlert calls no callback a second time.
    editor->closeAlert();
    pumpFor(50);
    EXPECT_EQ(answers().size(), 1u);

    editor->showAlert("Release Version", "v", "Confirm", 1, "Cancel", "", &recordAnswer);
    // showAlert sets currentAlert, so the new window is reached through it directly.
    editor->currentAlert->triggerButtonClick("Confirm");
    ASSERT_TRUE(pumpUntil([&] { return answers().size() == 2; }));
    EXPECT_EQ(answers()[1].first, 1);
}

TEST_F(AlertHelper, ThirdButtonAlsoGivesZeroAndIgnoreAlertResultMakesItAsynchronous)
{
    // ignoreAlertResult is still a callback, so the call is asynchronous and returns 0 without
    // waiting. Three texts give three buttons.
    EXPECT_EQ(editor->showAlert("Three", "", "A", 2, "B", "C", &MainComponent::ignoreAlertResult),
              0);
    juce::Component::SafePointer<CustomAlertWindow> window(editor->currentAlert.getComponent());
    ASSERT_NE(window.getComponent(), nullptr);
    EXPECT_EQ(window->getNumButtons(), 3);

    int result = -1;
    RepeatUntilDone press(
        [&]
        {
            if (auto* w = modalAlert())
            {
                // C is the third button; the test expects it to give 0 rather than a result of its
                // own.
                w->triggerButtonClick("C");
                return true;
            }
            return false;
        });
    // The modal one replaces the asynchronous one; its third button answers it.
    result = editor->showAlert("Three", "", "A", 2, "B", "C", nullptr);
    EXPECT_EQ(result, 0);
    // Showing the modal alert deleted the asynchronous one it replaced.
    EXPECT_EQ(window.getComponent(), nullptr);
}

TEST_F(AlertHelper, AlertsUseTheEditorsFontAndColours)
{
    editor->showAlert("Title", "Message", "Ok", 0, "Cancel", "", &MainComponent::ignoreAlertResult);
    auto* window = editor->currentAlert.getComponent();
    ASSERT_NE(window, nullptr);
    // The font is read from the window's own look-and-feel, and the colours from the window and
    // its buttons.
    auto& lf = window->getAlertLookAndFeel();

    const auto message = lf.getAlertWindowMessageFont();
    EXPECT_EQ(message.getTypefaceName(), "Arial");
    EXPECT_FLOAT_EQ(message.getHeight(), 20.0f);
    EXPECT_FALSE(message.isBold());

    EXPECT_EQ(window->findColour(juce::AlertWindow::backgroundColourId).getARGB(), 0xF8FFFFFFu);
    EXPECT_EQ(window->findColour(juce::AlertWindow::textColourId).getARGB(), 0xFF000000u);
    EXPECT_EQ(window->findColour(juce::AlertWindow::outlineColourId).getARGB(), 0xFF000000u);

    int buttons = 0;
    // Counts only TextButton children; with "Ok" and "Cancel" given and the third text empty,
    // there should be two.
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
        {
            ++buttons;
            EXPECT_EQ(button->getHeight(), 28);
            EXPECT_EQ(button->findColour(juce::TextButton::buttonColourId).getARGB(), 0xFFE2E2E2u);
            EXPECT_EQ(button->findColour(juce::TextButton::textColourOffId).getARGB(), 0xFF000000u);
        }
    EXPECT_EQ(buttons, 2);

    // The button colours belong to this window's look-and-feel, not to everyone's.
    EXPECT_NE(juce::Desktop::getInstance()
                  .getDefaultLookAndFeel()
                  .findColour(juce::TextButton::buttonColourId)
                  .getARGB(),
              0xFFE2E2E2u);
}
