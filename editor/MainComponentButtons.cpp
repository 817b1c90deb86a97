#include "editor/MainComponent.h"

#include "editor/EmbeddedImages.h"

namespace
{
const juce::Colour noOverlay = juce::Colours::transparentBlack;

// Normal, over and down images at full opacity without an overlay; the whole rectangle takes
// clicks.
void setButtonImages(juce::ImageButton& button, bool resizeToNormalImage, bool rescaleImages,
                     const juce::Image& normal, const juce::Image& over, const juce::Image& down)
{
    button.setImages(resizeToNormalImage, rescaleImages, false, normal, 1.0f, noOverlay, over, 1.0f,
                     noOverlay, down, 1.0f, noOverlay, 0.0f);
}
} // namespace

void MainComponent::setupImageButton(juce::ImageButton& button, int x, int y,
                                     const char* normalImage, const char* overImage,
                                     const char* downImage, juce::Component& parent)
{
    setButtonImages(button, true, false, embeddedImage(normalImage), embeddedImage(overImage),
                    embeddedImage(downImage));
    button.setTopLeftPosition(x, y);
    button.setClickingTogglesState(false);
    button.setTriggeredOnMouseDown(true);
    button.addListener(this); // the listener list ignores a second add
    parent.addAndMakeVisible(button);
}

void MainComponent::showConnectionLed(bool on)
{
    connectionLed.setImage(embeddedImage(on ? "connected_on" : "connected_off"),
                           juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yTop);
}

void MainComponent::buildButtons()
{
    for (int i = 0; i < 4; ++i)
    {
        auto& button = menuButtons[i];
        setButtonImages(button, false, true, menuImages[3 * i], menuImages[3 * i + 1],
                        menuImages[3 * i + 2]);
        button.setBounds(250 + 96 * i, 0, 96, 78);
        button.setRadioGroupId(1);
        button.setClickingTogglesState(true);
        button.setTriggeredOnMouseDown(true);
        // The keys stay with the editor, whichever page button was pressed last.
        button.setWantsKeyboardFocus(false);
        button.addListener(this);
        addAndMakeVisible(button);
    }

    // Connecting is undone by a second click, so it waits for the mouse to be released.
    const auto connectOff = embeddedImage("button_connect_off");
    setButtonImages(connectButton, false, true, connectOff, connectOff,
                    embeddedImage("button_connect_on"));
    connectButton.setBounds(892, 9, 79, 27);
    connectButton.setClickingTogglesState(false);
    connectButton.setTriggeredOnMouseDown(false);
    connectButton.addListener(this);
    addAndMakeVisible(connectButton);

    connectionLed.setBounds(975, 14, 35, 18);
    showConnectionLed(false);
    addAndMakeVisible(connectionLed);

    const int actionsY = presetSelector.getY();
    setupImageButton(loadPresetButton, presetSelector.getRight() + 5, actionsY, "button_load_off",
                     "button_load_off", "button_load_on", *this);
    setupImageButton(savePresetButton, loadPresetButton.getRight() + 5, actionsY, "button_save_off",
                     "button_save_off", "button_save_on", *this);
    setupImageButton(storePresetButton, savePresetButton.getRight() + 5, actionsY,
                     "button_store_off", "button_store_off", "button_store_on", *this);
    setupImageButton(firmwareButton, connectButton.getX(), actionsY, "button_update_off",
                     "button_update_off", "button_update_on", *this);

    if (rotarySimLayout)
    {
        const auto x = knobs[66].getX() + 52;
        setupImageButton(centerButton, x, knobs[35].getY() - 20, "button_center_off",
                         "button_center_off", "button_center_on", pages[rotaryPage]);
        centerButton.setClickingTogglesState(true);
        setupImageButton(halvornButton, x, knobs[36].getY() - 20, "button_halvorn_off",
                         "button_halvorn_off", "button_halvorn_on", pages[rotaryPage]);
        halvornButton.setClickingTogglesState(true);
    }

    // The PRESET/MANUAL mode is the device's to choose; the editor only follows it. Every build
    // starts in MANUAL, which keeps the USER PANEL knobs disabled until the device says PRESET.
    // A connect builds with the output open, so the mode is only shown: telling the device
    // would switch it to MANUAL.
    setupImageButton(manualModeButton, knobs[53].getX() + 5, mainTitles[1].getY(),
                     "button_manual_off", "button_manual_off", "button_manual_on", pages[mainPage]);
    manualModeButton.setClickingTogglesState(true);
    systemParams[core::sysManualMode] = 1;
    showManualMode(true);
    manualModeButton.setVisible(false);

    setupImageButton(xoverSlopeButton, knobs[53].getRight() - 75, mainTitles[2].getY(),
                     "button_24dB", "button_24dB", "button_12dB", pages[mainPage]);
    xoverSlopeButton.setClickingTogglesState(true);
}
