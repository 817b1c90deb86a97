#include "editor/MainComponent.h"

#include "core/ScreenFit.h"
#include "editor/EmbeddedImages.h"

#include <cstring>

MainComponent::MainComponent()
    : MainComponent(core::createSystemMidiPorts(), createNativeFileDialogs())
{
}

MainComponent::MainComponent(std::unique_ptr<core::MidiPortSystem> ports,
                             std::unique_ptr<FileDialogs> dialogs)
    : menuImages{embeddedImage("menu_main_off"),   embeddedImage("menu_main_ovr"),
                 embeddedImage("menu_main_on"),    embeddedImage("menu_eq_off"),
                 embeddedImage("menu_eq_ovr"),     embeddedImage("menu_eq_on"),
                 embeddedImage("menu_rotary_off"), embeddedImage("menu_rotary_ovr"),
                 embeddedImage("menu_rotary_on"),  embeddedImage("menu_sys_off"),
                 embeddedImage("menu_sys_ovr"),    embeddedImage("menu_sys_on")},
      currentDirectory(
          juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName()),
      midiPorts(std::move(ports)), fileDialogs(std::move(dialogs))
{
    setupSettingsStorage();
    loadSettings();

    defaultLookAndFeel.installAsDefault("Arial");

    firmwareMajor = 0;
    firmwareMinor = 0;
    for (auto& b : programParams)
        b = 0;
    for (auto& b : systemParams)
        b = 0;
    std::memset(static_cast<void*>(paramDescriptors), 0, sizeof(paramDescriptors));

    setSize(1024, 715);
    addKeyListener(this);
    fitWindowToScreen();

    for (auto& page : pages)
        placePage(page);

    showPage(mainPage);
    buildControls();
    startTimer(detectTimer, 200);

    // A new window waits a while for its first paint, with the message thread idle. Meanwhile
    // it decodes the two images that paint draws first and makes the typefaces of the first
    // texts, for which the framework reads every installed font: the first frame comes sooner.
    juce::MessageManager::callAsync(
        []
        {
            embeddedImage("panel_bg");
            embeddedImage("logo");
            juce::Font(20.0f).getTypefacePtr();
            juce::Font(20.0f, juce::Font::bold).getTypefacePtr();
        });
}

MainComponent::~MainComponent()
{
    // The default look goes last of all the members, and giving it up repaints the window the
    // editor still belongs to: hidden, the editor is not painted once its controls are gone.
    setVisible(false);
    saveSettings();
    setDisconnectedState();
    // A port left open outside a connection (one that opened while its partner would not)
    // stops here, before the fields its callback writes are destroyed.
    closeMidiInput();
    closeMidiOutput();
    removeKeyListener(this);
}

void MainComponent::fitWindowToScreen()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return;

    const auto factor =
        core::screenFitScale(display->userArea.getWidth(), display->userArea.getHeight(),
                             display->scale, juce::Desktop::getInstance().getGlobalScaleFactor());
    if (factor)
        juce::Desktop::getInstance().setGlobalScaleFactor(*factor);
}

void MainComponent::placePage(juce::Component& page)
{
    page.setBounds(0, 78, 1024, 637);
    addAndMakeVisible(page);
}

void MainComponent::showPage(int page)
{
    for (auto& p : pages)
        p.setVisible(false);

    pages[page].setVisible(true);
    currentPage = page;
}

void MainComponent::buildControls()
{
    rotarySimLayout = true;
    drumModeLayout = true;
    bassEnhancerLayout = true;
    programParams[core::paramPresetVersion] = core::presetDataVersion;
    buildKnobs();
    buildCaptions();
    buildComboBoxes();
    buildButtons();
    // At construction this shows the page through the button's action, and the radio group
    // switches the other page buttons off; on a later build the button is on already.
    menuButtons[currentPage].setToggleState(true, juce::sendNotification);
    refreshControls(juce::dontSendNotification);
}

bool MainComponent::keyPressed(const juce::KeyPress&, juce::Component*)
{
    // Keys that no control inside the editor used stop here rather than reaching the window.
    return true;
}

void MainComponent::resized() {}
