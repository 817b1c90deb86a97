#include "editor/MainComponent.h"

#include "controls/Palette.h"

int MainComponent::showAlert(const juce::String& title, const juce::String& message,
                             const juce::String& button1Text, int button1Result,
                             const juce::String& button2Text, const juce::String& button3Text,
                             AlertCallback callback)
{
    // One alert at a time: the open one ends as if a button of result 0 was pressed. A modal
    // one is deleted by the call that waits on it, an asynchronous one by the framework.
    closeAlert();

    auto* window = new CustomAlertWindow(title, {});
    currentAlert = window;

    window->setFont(juce::Font("Arial", 20.0f, juce::Font::plain));
    window->setEscapeKeyCancels(false);

    window->setColour(juce::AlertWindow::backgroundColourId, palette::alertBackground);
    window->setColour(juce::AlertWindow::textColourId, palette::alertText);
    window->setColour(juce::AlertWindow::outlineColourId, palette::alertOutline);
    window->getAlertLookAndFeel().setColour(juce::TextButton::textColourOffId,
                                            palette::alertButtonText);
    window->getAlertLookAndFeel().setColour(juce::TextButton::buttonColourId, palette::alertButton);

    window->setMessage(message);

    if (button1Text.isNotEmpty())
        window->addButton(button1Text, button1Result);
    if (button2Text.isNotEmpty())
        window->addButton(button2Text, 0);
    if (button3Text.isNotEmpty())
        window->addButton(button3Text, 0);

    if (callback != nullptr)
    {
        // The editor may be gone by the time a late answer arrives (an alert left open at
        // shut-down); the answer then has no one to go to.
        juce::Component::SafePointer<MainComponent> editor(this);
        window->enterModalState(true,
                                juce::ModalCallbackFunction::create(
                                    [callback, editor](int result)
                                    {
                                        if (editor != nullptr)
                                            callback(result, editor.getComponent());
                                    }),
                                true);
        return 0;
    }

    // Timers and posted messages keep running in this loop, and may close this alert or show
    // another one: the window is this call's to delete either way.
    std::unique_ptr<CustomAlertWindow> owned(window);
    juce::Component::SafePointer<MainComponent> editor(this);
    const auto result = owned->runModalLoop();

    if (editor != nullptr && currentAlert.getComponent() == owned.get())
        currentAlert = nullptr;

    return result;
}

void MainComponent::closeAlert()
{
    if (auto* window = currentAlert.getComponent())
    {
        currentAlert = nullptr;
        window->exitModalState(0);
    }
}

void MainComponent::ignoreAlertResult(int, MainComponent*) {}
