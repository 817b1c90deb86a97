/*
 * Checks the editor's image buttons: where each one stands and which images and click behaviour it
 * has, both after the first build and after buildControls runs again. It also checks what clicks
 * on them do with and without a connected virtual device. Layout checks run against a table of
 * cases through a parameterised fixture. Click checks use EditorWithDevice: its user presses and
 * releases the mouse, and its device records the frames the editor sends, which are compared with
 * frames built by the frames helpers. shows() decides which image a button draws by comparing a
 * snapshot with the image at a few points.
 */
#include "core/DeviceProtocol.h"
#include "core/ParameterModel.h"
#include "editor/EmbeddedImages.h"
#include "tests/gui/support/EditorWithDevice.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DeviceFrames.h"

#include <string>
#include <vector>

namespace
{
using ButtonOf = juce::ImageButton& (*)(MainComponent&);

// Counts the clicks a button reports, next to the editor.
struct ClickCounter final : juce::Button::Listener
{
    void buttonClicked(juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// Whether the button, drawn now, shows the image (compared at a few points inside it).
bool shows(juce::Component& button, const juce::Image& image)
{
    // Snapshot at scale 1, so its size equals the image's only when the button is exactly as big
    // as the image.
    const auto drawn = button.createComponentSnapshot(button.getLocalBounds(), true, 1.0f);
    // Images of different sizes cannot match, so the answer is false without reading any pixels.
    if (drawn.getWidth() != image.getWidth() || drawn.getHeight() != image.getHeight())
        return false;
    // Fractions are scaled to pixel positions and truncated: on a 76 by 38 image, (0.75, 0.3)
    // reads pixel (57, 11).
    for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.3f}, {0.1f, 0.8f}})
    {
        const auto x = static_cast<int>(fx * image.getWidth());
        const auto y = static_cast<int>(fy * image.getHeight());
        if (drawn.getPixelAt(x, y) != image.getPixelAt(x, y))
            return false;
    }
    return true;
}

//==============================================================================
// Where each button stands and how it reacts, as every build sets it up.
struct ButtonCase : NamedCase<std::string>
{
    // An accessor, so each case reaches its button on whatever editor the fixture made.
    ButtonOf button;
    int page; // -1: the main component itself
    // Bounds relative to the parent, as getBounds reports them.
    juce::Rectangle<int> bounds;
    const char* normal; // and over
    const char* down;
    // Whether clicking flips the toggle state, as getClickingTogglesState reports.
    bool togglesOnClick;
    bool firesOnMouseDown;
    // Only the Manual case is expected to be built hidden.
    bool visible;
};

// The first field of each case is its name, which CaseName turns into the test's name.
const ButtonCase buttonCases[] = {
    {"Connect",
     [](MainComponent& e) -> juce::ImageButton& { return e.connectButton; },
     -1,
     {892, 9, 79, 27},
     "button_connect_off",
     "button_connect_on",
     false,
     false,
     true},
    {"Load",
     [](MainComponent& e) -> juce::ImageButton& { return e.loadPresetButton; },
     -1,
     {305, 95, 76, 38},
     "button_load_off",
     "button_load_on",
     false,
     true,
     true},
    {"Save",
     [](MainComponent& e) -> juce::ImageButton& { return e.savePresetButton; },
     -1,
     {386, 95, 76, 38},
     "button_save_off",
     "button_save_on",
     false,
     true,
     true},
    {"Store",
     [](MainComponent& e) -> juce::ImageButton& { return e.storePresetButton; },
     -1,
     {467, 95, 76, 38},
     "button_store_off",
     "button_store_on",
     false,
     true,
     true},
    {"Update",
     [](MainComponent& e) -> juce::ImageButton& { return e.firmwareButton; },
     -1,
     {892, 95, 76, 38},
     "button_update_off",
     "button_update_on",
     false,
     true,
     true},
    {"Center",
     [](MainComponent& e) -> juce::ImageButton& { return e.centerButton; },
     rotaryPage,
     {873, 345, 82, 42},
     "button_center_off",
     "button_center_on",
     true,
     true,
     true},
    {"Halvorn",
     [](MainComponent& e) -> juce::ImageButton& { return e.halvornButton; },
     rotaryPage,
     {873, 480, 82, 42},
     "button_halvorn_off",
     "button_halvorn_on",
     true,
     true,
     true},
    {"Manual",
     [](MainComponent& e) -> juce::ImageButton& { return e.manualModeButton; },
     mainPage,
     {871, 125, 82, 42},
     "button_manual_off",
     "button_manual_on",
     true,
     true,
     false},
    {"XoverSlope",
     [](MainComponent& e) -> juce::ImageButton& { return e.xoverSlopeButton; },
     mainPage,
     {886, 340, 55, 42},
     "button_24dB",
     "button_12dB",
     true,
     true,
     true},
};

// The editor starts in the constructor, so it exists before the test body reads GetParam.
class ButtonLayout : public ::testing::TestWithParam<ButtonCase>, protected EditorOnVirtualPorts
{
protected:
    ButtonLayout() { startEditor(); }
};

TEST_P(ButtonLayout, StandsWithItsImagesAndReactsAsBuilt)
{
    const auto& c = GetParam();
    // A second build sets the same up again.
    for (int build = 0; build < 2; ++build)
    {
        // Pass 0 checks the first build and pass 1 the one buildControls made at the end of pass
        // 0.
        SCOPED_TRACE(build);
        auto& button = c.button(*editor);
        EXPECT_EQ(button.getParentComponent(), &pageOrHeader(*editor, c.page));
        EXPECT_EQ(button.getBounds(), c.bounds);
        EXPECT_EQ(button.getNormalImage(), embeddedImage(c.normal));
        // The over image is the normal one, so hovering changes nothing.
        EXPECT_EQ(button.getOverImage(), embeddedImage(c.normal));
        EXPECT_EQ(button.getDownImage(), embeddedImage(c.down));
        EXPECT_EQ(button.getClickingTogglesState(), c.togglesOnClick);
        EXPECT_EQ(button.getTriggeredOnMouseDown(), c.firesOnMouseDown);
        EXPECT_EQ(button.getRadioGroupId(), 0);
        EXPECT_EQ(button.isVisible(), c.visible);
        // Rebuilt at the end of each pass so that the next pass checks that a rebuild sets up the
        // same things.
        editor->buildControls();
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonLayout, ::testing::ValuesIn(buttonCases), CaseName());

class HeaderButtons : public ::testing::Test, protected EditorOnVirtualPorts
{
protected:
    HeaderButtons() { startEditor(); }
};

TEST_F(HeaderButtons, PageButtonsAndTheLedStandInTheHeader)
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        auto& button = editor->menuButtons[i];
        EXPECT_EQ(button.getParentComponent(), editor.get());
        // Four buttons 96 wide side by side from x 250; for example, i = 2 stands at x 442.
        EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(250 + 96 * i, 0, 96, 78));
        // menuImages holds three images per page button, normal, over and down, at 3i to 3i + 2.
        EXPECT_EQ(button.getNormalImage(), editor->menuImages[3 * i]);
        EXPECT_EQ(button.getOverImage(), editor->menuImages[3 * i + 1]);
        EXPECT_EQ(button.getDownImage(), editor->menuImages[3 * i + 2]);
        EXPECT_EQ(button.getRadioGroupId(), 1);
        EXPECT_TRUE(button.getClickingTogglesState());
        EXPECT_TRUE(button.getTriggeredOnMouseDown());
        EXPECT_FALSE(button.getWantsKeyboardFocus());
        // At start-up the MAIN page's button is on and shows its on image.
        EXPECT_EQ(button.getToggleState(), i == mainPage);
        // The button that is on is expected to draw menuImages[2], and every other button its
        // normal image.
        EXPECT_TRUE(shows(button, editor->menuImages[i == mainPage ? 2 : 3 * i]));
    }

    EXPECT_EQ(editor->connectionLed.getParentComponent(), editor.get());
    EXPECT_EQ(editor->connectionLed.getBounds(), juce::Rectangle<int>(975, 14, 35, 18));
    EXPECT_EQ(editor->connectionLed.getImage(), embeddedImage("connected_off"));
    EXPECT_EQ(editor->connectionLed.getImagePlacement().getFlags(),
              juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yTop);
}

TEST_F(HeaderButtons, TheManualToggleIsOnAfterEveryBuildAndDisablesTheUserPanel)
{
    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        EXPECT_TRUE(editor->manualModeButton.getToggleState());
        // The manual toggle being on is stored as 1 in the system parameters.
        EXPECT_EQ(editor->systemParams[core::sysManualMode], 1);
        for (int param = 0; param < core::editableParamCount; ++param)
        {
            // Parameters 0, 3 to 6 and 48 are the user panel here; these knobs are disabled while
            // manual mode is on.
            const bool userPanel = param == 0 || (param >= 3 && param <= 6) || param == 48;
            // The woofer hi-pass frequency has nothing to set while its slope reads "No Filt".
            const bool noFilter = param == core::paramWooferHiPassFreq;
            EXPECT_EQ(editor->knobs[param].isEnabled(), !userPanel && !noFilter) << param;
        }
        // Sends a notification so the button's listener runs as it would on a click; knob 48 must
        // be enabled again.
        editor->manualModeButton.setToggleState(false, juce::sendNotification);
        EXPECT_TRUE(editor->knobs[48].isEnabled());
        editor->buildControls();
    }
}

//==============================================================================
// The buttons under the user's mouse, next to a connected device.
class ButtonClicks : public EditorWithDevice
{
protected:
    // Received frames are cleared after connecting, so later checks see only what the test's
    // clicks sent.
    void SetUp() override
    {
        connectToDevice();
        showToUser();
        device.clearReceived();
    }
};

TEST_F(ButtonClicks, APageButtonShowsItsPageOnMouseDown)
{
    // Page buttons fire on mouse down, so the page switches before the mouse is released.
    user->pressMouse(editor->menuButtons[eqPage]);
    EXPECT_EQ(editor->currentPage, eqPage);
    EXPECT_TRUE(editor->pages[eqPage].isVisible());
    EXPECT_FALSE(editor->pages[mainPage].isVisible());
    user->releaseMouse(editor->menuButtons[eqPage]);

    user->click(editor->menuButtons[rotaryPage]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(editor->menuButtons[i].getToggleState(), i == rotaryPage) << i;

    // The button of the page shown stays on.
    user->click(editor->menuButtons[rotaryPage]);
    EXPECT_TRUE(editor->menuButtons[rotaryPage].getToggleState());
    EXPECT_EQ(editor->currentPage, rotaryPage);
    EXPECT_TRUE(editor->pages[rotaryPage].isVisible());

    // Switching pages sends the device no edits.
    EXPECT_TRUE(editsReceived().empty());
}

TEST_F(ButtonClicks, TheConnectButtonDisconnectsAndConnectsOnMouseUp)
{
    auto& connect = editor->connectButton;
    EXPECT_TRUE(shows(connect, embeddedImage("button_connect_on")));

    // The connect button acts only on release, so the editor is still connected while the button
    // is held.
    user->pressMouse(connect);
    EXPECT_TRUE(editor->connected);
    user->releaseMouse(connect);

    // The user has chosen to stay disconnected: the editor stops looking for the device.
    EXPECT_FALSE(editor->connected);
    EXPECT_FALSE(connect.getToggleState());
    EXPECT_FALSE(editor->isTimerRunning(detectTimer));
    EXPECT_EQ(editor->connectionLed.getImage(), embeddedImage("connected_off"));
    EXPECT_EQ(editor->modelLabel.getText(), "DEMO VERSION");
    // Pumps 500 ms of events to show that the editor does not reconnect on its own.
    pumpFor(500);
    EXPECT_FALSE(editor->connected);

    user->click(connect);
    EXPECT_TRUE(editor->connected);
    EXPECT_TRUE(connect.getToggleState());
    EXPECT_TRUE(editor->isTimerRunning(detectTimer));
    EXPECT_EQ(editor->connectionLed.getImage(), embeddedImage("connected_on"));
    EXPECT_TRUE(alerts.seen.empty());
}

TEST_F(ButtonClicks, TheConnectButtonWithoutADeviceReportsItAndStaysOff)
{
    // The first click disconnects; the device is then unplugged, so the next click finds nothing
    // to connect to.
    user->click(editor->connectButton);
    device.unplug();
    ASSERT_FALSE(editor->connected);

    user->click(editor->connectButton);

    // One alert titled "Connection Failed" is shown, the button stays off and detection stays
    // stopped.
    ASSERT_EQ(alerts.seen.size(), 1u);
    EXPECT_EQ(alerts.seen[0].title, "Connection Failed");
    EXPECT_FALSE(editor->connected);
    EXPECT_FALSE(editor->connectButton.getToggleState());
    EXPECT_FALSE(editor->isTimerRunning(detectTimer));
}

// A click on a parameter toggle stores its state and sends it; a second click sends it off.
struct ToggleCase : NamedCase<std::string>
{
    ButtonOf button;
    Page page;
    int param;
    const char* onImage;
};

// Lets googletest print a case by name and parameter number in failure messages.
void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.name << " (parameter " << c.param << ")";
}

const ToggleCase toggleCases[] = {
    {"Halvorn", [](MainComponent& e) -> juce::ImageButton& { return e.halvornButton; }, rotaryPage,
     core::paramHalvorn, "button_halvorn_on"},
    {"Center", [](MainComponent& e) -> juce::ImageButton& { return e.centerButton; }, rotaryPage,
     core::paramCenter, "button_center_on"},
    {"XoverSlope12dB", [](MainComponent& e) -> juce::ImageButton& { return e.xoverSlopeButton; },
     mainPage, core::paramXoverSlope, "button_12dB"},
};

class ToggleClicks : public ButtonClicks, public ::testing::WithParamInterface<ToggleCase>
{
};

TEST_P(ToggleClicks, AClickStoresAndSendsTheNewState)
{
    const auto& c = GetParam();
    auto& toggle = c.button(*editor);
    // Shows the toggle's page first, so the click lands on a visible button.
    user->click(editor->menuButtons[c.page]);

    user->click(toggle);
    EXPECT_TRUE(toggle.getToggleState());
    EXPECT_EQ(editor->programParams[c.param], 1);
    EXPECT_TRUE(shows(toggle, embeddedImage(c.onImage)));

    user->click(toggle);
    EXPECT_FALSE(toggle.getToggleState());
    EXPECT_EQ(editor->programParams[c.param], 0);

    // Exactly two frames are sent, on and then off, in click order.
    EXPECT_EQ(editsReceived(),
              (std::vector<Bytes>{frames::setParam(c.param, 1), frames::setParam(c.param, 0)}));
}

INSTANTIATE_TEST_SUITE_P(Toggles, ToggleClicks, ::testing::ValuesIn(toggleCases), CaseName());

TEST_F(ButtonClicks, TheManualToggleSwitchesTheUserPanelAndTellsTheDevice)
{
    // The device reports PRESET mode: the USER PANEL is the editor's.
    ASSERT_EQ(device.system()[core::sysManualMode], 0);
    ASSERT_FALSE(editor->manualModeButton.getToggleState());
    for (int param : core::userPanelParams)
        ASSERT_TRUE(editor->knobs[param].isEnabled()) << param;

    // The Manual button is built hidden, so it is toggled from code with a notification in place
    // of a click.
    editor->manualModeButton.setToggleState(true, juce::sendNotification);
    EXPECT_EQ(editor->systemParams[core::sysManualMode], 1);
    for (int param : core::userPanelParams)
        EXPECT_FALSE(editor->knobs[param].isEnabled()) << param;

    editor->manualModeButton.setToggleState(false, juce::sendNotification);
    EXPECT_EQ(editor->systemParams[core::sysManualMode], 0);
    for (int param : core::userPanelParams)
        EXPECT_TRUE(editor->knobs[param].isEnabled()) << param;

    // Two system-parameter frames are sent, on and then off.
    EXPECT_EQ(editsReceived(),
              (std::vector<Bytes>{frames::setSystemParam(2, 1), frames::setSystemParam(2, 0)}));
}

class ButtonsWithoutADevice : public EditorWithDevice
{
};

TEST_F(ButtonsWithoutADevice, AToggleStoresItsStateAndSendsNothing)
{
    // The editor starts without connecting, so there is no device to send to.
    startEditor();
    showToUser().click(editor->menuButtons[rotaryPage]);

    user->click(editor->centerButton);
    EXPECT_EQ(editor->programParams[core::paramCenter], 1);

    // Refreshing from the stored parameters keeps the toggle on, which shows the click stored its
    // state.
    editor->refreshControls(juce::dontSendNotification);
    EXPECT_TRUE(editor->centerButton.getToggleState());
    EXPECT_TRUE(device.received().empty());
}

TEST_F(ButtonsWithoutADevice, TheActionButtonsFireOnMouseDownAndShowTheirOnImageWhileHeld)
{
    // Without a device, so that the actions behind them open no dialog that stays.
    startEditor();
    showToUser();
    // Each action button with its off and on image names.
    const struct
    {
        juce::ImageButton* button;
        const char* off;
        const char* on;
    } actions[] = {
        {&editor->loadPresetButton, "button_load_off", "button_load_on"},
        {&editor->savePresetButton, "button_save_off", "button_save_on"},
        {&editor->storePresetButton, "button_store_off", "button_store_on"},
        {&editor->firmwareButton, "button_update_off", "button_update_on"},
    };
    for (const auto& a : actions)
    {
        SCOPED_TRACE(a.off);
        ClickCounter counter;
        a.button->addListener(&counter);

        user->pressMouse(*a.button);
        // The click is reported on press, and the on image shows while the button is held; the
        // release adds no second click.
        EXPECT_EQ(counter.clicks, 1);
        EXPECT_TRUE(shows(*a.button, embeddedImage(a.on)));
        user->releaseMouse(*a.button);
        EXPECT_EQ(counter.clicks, 1);
        EXPECT_TRUE(shows(*a.button, embeddedImage(a.off)));

        // The counter is removed before it goes out of scope at the end of the loop body.
        a.button->removeListener(&counter);
    }
}
} // namespace
