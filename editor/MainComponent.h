#pragma once

#include "controls/CustomAlertWindow.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomSlider.h"
#include "controls/NumericLabel.h"
#include "core/DeviceProtocol.h"
#include "core/DeviceReplies.h"
#include "core/FirmwareFile.h"
#include "core/FirmwareUpload.h"
#include "core/InternalMessage.h"
#include "core/MidiPorts.h"
#include "core/ModelLayouts.h"
#include "core/ParameterModel.h"
#include "core/TimerIds.h"
#include "editor/EditorLookAndFeel.h"
#include "editor/FileDialogs.h"
#include "editor/ParamDescriptor.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// The editor's timers and posted messages, named as its own.
using core::ackTimer;
using core::detectTimer;
using core::InternalMessage;
using core::linkTimeoutTimer;
using core::reconnectTimer;
using core::reopenTimer;
using core::statusPollTimer;
using core::TimerId;
using core::uploadTimer;

// The four pages; the index of MainComponent::pages and MainComponent::menuButtons.
enum Page
{
    mainPage = 0,
    eqPage = 1,
    rotaryPage = 2,
    systemPage = 3
};

// The editor: owns every control, the device link, the parameter bytes and the settings. It is
// one class split by concern over editor/MainComponent*.cpp; each banner below names the file
// that holds its members.
class MainComponent final : public juce::Component,
                            public juce::MessageListener,
                            public juce::MidiInputCallback,
                            public juce::KeyListener,
                            public juce::Slider::Listener,
                            public juce::Label::Listener,
                            public juce::ComboBox::Listener,
                            public juce::Button::Listener,
                            public juce::MultiTimer
{
public:
    //==============================================================================
    // Construction, pages and keys (MainComponent.cpp)

    // The editor as the program runs it: the operating system's MIDI ports and native dialogs.
    MainComponent();
    // The same editor on other ports and dialogs (tests hand in virtual ones).
    MainComponent(std::unique_ptr<core::MidiPortSystem> ports,
                  std::unique_ptr<FileDialogs> dialogs);
    ~MainComponent() override;

    void resized() override;
    // The KeyListener's; the component's own keyPressed stays the framework's.
    using juce::Component::keyPressed;
    bool keyPressed(const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void showPage(int page);
    // Sets every control up from scratch; the last step brings them in line with the bytes.
    void buildControls();

    //==============================================================================
    // Alert helper (MainComponentAlerts.cpp)

    // An alert's answer goes to a static function of the editor: the result of the button
    // pressed, 0 for a button after the first or an alert closed by the program.
    using AlertCallback = void (*)(int result, MainComponent* editor);
    // Shows one alert, closing the open one first. Without a callback the call waits for the
    // answer and returns it; with one it returns 0 at once and the callback gets the answer.
    int showAlert(const juce::String& title, const juce::String& message,
                  const juce::String& button1Text, int button1Result,
                  const juce::String& button2Text, const juce::String& button3Text,
                  AlertCallback callback);
    void closeAlert();
    static void ignoreAlertResult(int result, MainComponent* editor);

    //==============================================================================
    // Settings file (MainComponentSettings.cpp)

    void setupSettingsStorage();
    void loadSettings();
    void saveSettings();
    // The user's settings file, or null when none can be used.
    juce::PropertiesFile* userSettings();
    // False when a settings file that cannot be read safely could not be set aside.
    bool settingsUsable = true;

    //==============================================================================
    // Device commands and the parameter model (MainComponentCommands.cpp)

    void applyDumpOrder();
    static void pack7BitGroup(uint8_t* out, const uint8_t* in, int count);
    static void unpack7BitGroup(uint8_t* out, const uint8_t* in, int count);
    // Every sender does nothing while no output is open.
    void sendCommand(uint8_t command, uint16_t index, uint16_t value);
    void sendStatusRequest();
    void sendDataRequest();
    void sendPresetName(uint8_t slot);

    //==============================================================================
    // Device ports and connection (MainComponentDeviceLink.cpp)

    static bool isDevicePort(const juce::String& name);
    bool findDevicePorts();
    bool openMidiInput();
    bool openMidiOutput();
    void closeMidiInput();
    void closeMidiOutput();
    void connectDevice(bool connect);
    // A device port was found but would not open: detection stops until the user acts, and the
    // modal "Connection Failed" says the port may be in use.
    void reportPortInUse();
    void setDisconnectedState();
    void connectionLost(const juce::String& title, const juce::String& message);
    // The end of the disconnect sequence and of a lost link: ports closed if connected, the
    // disconnected state, the connect button off.
    void endConnection();
    // The body of the device-detection timer.
    void detectDevice();
    // Within one detection step, one connect sequence or one reopening the ports are listed at
    // most once: what the search found is what gets opened, and the system is not asked again.
    // The outermost scope takes the listing; scopes inside it share it.
    class PortListingScope final
    {
    public:
        explicit PortListingScope(MainComponent& editor);
        ~PortListingScope();

    private:
        MainComponent& owner;
        std::optional<core::PortListing> listing;

        JUCE_DECLARE_NON_COPYABLE(PortListingScope)
    };
    // The listing of the scope that runs; null outside every scope.
    core::PortListing* portListing = nullptr;
    // Set while a connect sequence runs (its alert may be open), so that the detection step
    // and other callers do not start another one inside it.
    bool connectAttemptRunning = false;
    // The name of the open input, for the port check of a message whose source the port
    // system does not name. Written only while no input runs.
    juce::String midiInputName;

    //==============================================================================
    // Timer and message dispatch, on the message thread (MainComponentDispatch.cpp)

    void timerCallback(int timerID) override;
    void handleMessage(const juce::Message& message) override;
    // Post to this component from any thread; the message thread handles the posts in order:
    // an InternalMessage, a preset name that replaces presetName, the loader's CANCEL code.
    void postInternalMessage(int kind, int value);
    void postPresetName(const juce::String& name);
    void postUploadError(int statusCode);
    static void firmwareMissingAlertClosed(int result, MainComponent* editor);

    //==============================================================================
    // Incoming device messages, on the MIDI input thread (MainComponentIncoming.cpp)

    void handleIncomingMidiMessage(juce::MidiInput* source,
                                   const juce::MidiMessage& message) override;
    // The device's replies (b points at the bytes after F0), and what the loader answers in a
    // File Dump exchange.
    void handleDeviceReply(const uint8_t* b);
    void handleHandshake(const core::HandshakeReply& reply);

    //==============================================================================
    // Knobs built from the knob table, and their value texts (MainComponentKnobs.cpp)

    void buildKnobs();
    // The text a knob shows for a raw value of its parameter; a value above the knob's range
    // shows as the knob's limited value.
    juce::String knobValueText(int paramIndex, int rawValue) const;

    //==============================================================================
    // Knob edits and the radius rule's alerts (MainComponentKnobEdits.cpp)

    void sliderValueChanged(juce::Slider* slider) override;
    void validateRadiusPair(int paramIndex);

    //==============================================================================
    // Section titles, SYSTEM page captions, EQ band titles and icons, header labels
    // (MainComponentCaptions.cpp)

    // Sets every fixed text up from scratch, placed from the knobs as they stand now; the
    // SYSTEM page's controller-number fields are set up in their rows.
    void buildCaptions();
    // The common set-up of one caption: text, font, bounds, the caption colour, centred, shown
    // on its parent. A caller that needs another justification sets it afterwards.
    void setupCaption(juce::Label& label, juce::Component& parent, juce::String text, int x, int y,
                      int w, int h, juce::Font font);
    // Where a SYSTEM-page control stands: beside its caption.
    static juce::Rectangle<int> besideSystemCaption(const juce::Label& caption);

    //==============================================================================
    // Choice boxes of every page (MainComponentChoiceBoxes.cpp)

    void buildComboBoxes();
    void setupComboBox(CustomComboBox& box, juce::Component& parent, juce::StringArray items, int x,
                       int y, int w, int h);
    void comboBoxChanged(juce::ComboBox* comboBox) override;
    // The captions of the controller-number fields follow the CC modes.
    void showDoubleCcCaptions(int modeIndex);
    void showSingleCcCaption(int modeIndex);

    //==============================================================================
    // The SYSTEM page's controller-number fields (MainComponentNumberFields.cpp)

    // One field beside its caption on the SYSTEM page, showing the given system parameter.
    void setupCcNumberField(NumericLabel& field, const juce::Label& caption, int systemParam);
    // A typed controller number is taken over unless another field already shows it.
    void labelTextChanged(juce::Label* label) override;

    //==============================================================================
    // Page, connect, action and toggle buttons, and the connection LED
    // (MainComponentButtons.cpp)

    void buildButtons();
    // The common set-up of an action or toggle button: its images by embedded name, sized to
    // the normal image, at (x, y) on its parent, firing on mouse-down without toggling.
    void setupImageButton(juce::ImageButton& button, int x, int y, const char* normalImage,
                          const char* overImage, const char* downImage, juce::Component& parent);
    void showConnectionLed(bool on);

    //==============================================================================
    // Button actions (MainComponentButtonActions.cpp)

    void buttonClicked(juce::Button* button) override;
    // Shows a PRESET/MANUAL mode without telling the device: the hidden toggle, and the USER
    // PANEL knobs, which only PRESET leaves to the editor.
    void showManualMode(bool manual);

    //==============================================================================
    // Control refresh (MainComponentRefresh.cpp)

    // Brings the controls in line with the parameter bytes; the notification goes to the knobs.
    void refreshControls(juce::NotificationType notification);
    // The firmware label's text for a version such as 104 ("rel. 1.04").
    void showFirmwareVersion(int version);

    //==============================================================================
    // Device preset slots (MainComponentPresetSlots.cpp)

    // The STORE button's action: the dialog that stores the current settings into a slot.
    void openStoreDialog();
    static void storePresetAlertClosed(int result, MainComponent* editor);
    // After every program dump: while model 2 has one of its locked presets active, only the
    // SYSTEM page and what cannot change the preset stay usable.
    void checkPresetLocked();
    // The store dialog while it is open: its answer reads the name and the slot from it.
    juce::Component::SafePointer<CustomAlertWindow> storeDialog;
    // Data requests a store has posted that have not gone out yet (message thread only).
    int storeDataRequestsPending = 0;

    //==============================================================================
    // Preset files (MainComponentPresetFiles.cpp)

    // The SAVE and LOAD buttons' actions.
    void savePresetFile();
    void loadPresetFile();

    // What loadFile found: the dialog cancelled, a chosen file that could not be opened or read,
    // or a file read into the caller's buffer.
    struct LoadedFile
    {
        enum class Outcome
        {
            cancelled,
            unreadable,
            read
        };
        Outcome outcome = Outcome::cancelled;
        juce::File file;
        // How many of the file's bytes stand at the start of the buffer now.
        int bytesRead = 0;
        // The file holds more bytes than the buffer took.
        bool largerThanBuffer = false;

        bool chosen() const noexcept { return outcome != Outcome::cancelled; }
    };
    // The "Load File" dialog for a file with the extension (".pst", ".bin"). A chosen file moves
    // the dialogs' folder to its own; then at most bufferSize of its bytes are read into the
    // buffer. Nothing else changes: what the file becomes is the caller's.
    LoadedFile loadFile(uint8_t* buffer, int bufferSize, const juce::String& extension);
    // The "Save File" dialog: writes the bytes beside the chosen file, then puts them in its
    // place in one step, so that an old file stays whole until the new one is. The file once
    // written; an empty juce::File when cancelled, or when the file could not be written, which
    // an alert naming the file reports.
    juce::File saveFile(const uint8_t* data, int size, const juce::String& extension);

    //==============================================================================
    // Firmware file, release check and version alerts (MainComponentFirmware.cpp)

    // The UPDATE button's action: choose a ".bin" file and confirm its release.
    void chooseFirmwareFile();
    // The release after the marker in the image's first 2048 bytes that came from the file:
    // true, with releaseMajor and releaseMinor set, when the marker is there.
    bool parseReleaseVersion();
    // "Confirm" in "Release Version" starts the upload.
    static void releaseAlertClosed(int result, MainComponent* editor);
    // The alert of the version check: 0 firmware out of date, 1 editor too old.
    void showVersionError(int which);
    static void versionAlertClosed(int result, MainComponent* editor);

    //==============================================================================
    // Firmware upload over MIDI File Dump (MainComponentUpload.cpp)

    // The device restarts into its loader while the ports are closed; the reopen timer reopens
    // them and asks the loader for its status, which starts the upload.
    void prepareFirmwareUpload();
    void reopenForUpload();
    void startFirmwareUpload();
    // The body of the upload timer: the steps of one tick of core's upload state machine.
    void uploadTick();
    // The end: end of file, the ports closed, "Upload Complete!" and the reconnect.
    void finishFirmwareUpload();
    // The answer 0 to the preparing or "Loading File" alert cancels the upload.
    static void uploadAlertClosed(int result, MainComponent* editor);
    void showUploadError(int code);
    void sendFileDumpHeader(int length);
    void sendFileDumpPacket(const uint8_t* data, uint8_t count, uint8_t packetNumber);
    void sendFileDumpEof();
    void sendFileDumpCancel();
    void sendFileDumpMessage(const uint8_t* message, int size);

    //==============================================================================
    // Model-dependent layouts (MainComponentLayouts.cpp)

    void applyModel0Layout();
    void applyModel1Layout();
    void applyModel2Layout();
    // The steps of one model's layout, on the controls as the last build left them.
    void applyModelLayout(const core::ModelLayout& layout);
    // Raises a knob's caption: top-aligned, 10 px higher, knob-wide and the height given.
    void raiseCaption(int param, int height);
    // Knobs 29 to 31 step in semitones.
    void switchToSemitoneTable();
    // The component a layout or a section frame names, and where it stands on its page.
    juce::Component& controlOf(core::ControlRef control);
    const juce::Component& controlOf(core::ControlRef control) const;
    juce::Label& titleOf(core::ControlRef title);
    // Each section title shows exactly while a frame it stands in is drawn under the flags.
    void showTitlesOfDrawnFrames();
    core::Box placeOf(core::ControlRef control) const;
    core::LayoutFlags layoutFlags() const;

    //==============================================================================
    // Painting of the panel and section frames (MainComponentPainting.cpp)

    void paint(juce::Graphics& g) override;
    static void drawSectionFrame(juce::Graphics& g, float x, float y, float width, float height,
                                 float cornerRadius, juce::ColourGradient gradient);

    //==============================================================================
    // Members, in the order in which the constructors (MainComponent.cpp) build them. Public so
    // that the editor's files and its tests reach the state the way the rest of the editor does.

    // The default look of every component; first, so that it outlives them all.
    EditorLookAndFeel defaultLookAndFeel;
    juce::Component::SafePointer<CustomAlertWindow> currentAlert;

    // Written by the MIDI input thread and the message thread alike, one whole byte at a time.
    std::atomic<uint8_t> programParams[core::programParamCount];
    std::atomic<uint8_t> dumpBytes[core::dumpLength];
    std::atomic<uint8_t> systemParams[core::systemParamCount];
    ParamDescriptor paramDescriptors[core::editableParamCount];
    juce::Label knobCaptions[core::editableParamCount];
    juce::Label mainTitles[6];
    juce::Label eqBandTitles[10];
    juce::Label eqTitles[3];
    juce::Label rotaryTitles[8];
    juce::Label modelLabel;
    juce::Label firmwareLabel;
    juce::Label systemTitles[8];
    juce::Label slopeLabel;
    juce::ApplicationProperties appProperties;
    juce::ImageComponent connectionLed;
    juce::ImageComponent eqBandIcons[10];
    juce::Image menuImages[12];
    juce::ColourGradient frameGradient;
    juce::Component pages[4];
    juce::ImageButton menuButtons[4];
    juce::ImageButton connectButton;
    juce::String presetName;
    int currentPage = -1;
    // The fields below marked "input thread" are written by the MIDI input thread and read on
    // the message thread (or the other way round), so they are atomic.
    std::atomic<bool> awaitingFirstStatus{false};  // input thread reads
    std::atomic<uint8_t> currentPresetSlot{0xFF};  // input thread writes
    std::atomic<uint8_t> previousPresetSlot{0xFF}; // input thread writes
    std::atomic<bool> rotarySimLayout{true};       // input thread clears
    std::atomic<bool> drumModeLayout{true};        // input thread clears
    std::atomic<bool> bassEnhancerLayout{true};    // input thread clears
    juce::Font comboFont;
    CustomSlider knobs[core::editableParamCount];
    CustomComboBox presetSelector;
    CustomComboBox systemCombos[3];
    CustomComboBox routingCombo;
    CustomComboBox hiPassSlopeCombo;
    CustomComboBox eqSlopeCombo;
    NumericLabel doubleCcField1;
    NumericLabel doubleCcField2;
    NumericLabel singleCcField;
    juce::ImageButton savePresetButton;
    juce::ImageButton loadPresetButton;
    juce::ImageButton firmwareButton;
    juce::ImageButton storePresetButton;
    juce::ImageButton halvornButton;
    juce::ImageButton centerButton;
    juce::ImageButton manualModeButton;
    juce::ImageButton xoverSlopeButton;
    juce::String currentDirectory;
    // The port system and the dialogs outlive the ports and everything that asks for a file.
    std::unique_ptr<core::MidiPortSystem> midiPorts;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<core::MidiInputPort> midiInput;
    std::unique_ptr<core::MidiOutputPort> midiOutput;
    std::atomic<uint8_t> firmwareMajor{0}; // input thread writes
    std::atomic<uint8_t> firmwareMinor{0}; // input thread writes
    bool connected = false;
    std::atomic<bool> versionChecked{false}; // input thread sets
    int midiInputIndex = 0;
    int midiOutputIndex = 0;
    std::atomic<int> firmwareVersion{0}; // input thread writes
    uint8_t lastSysEx[core::sysExBufferSize];
    uint8_t commandTemplate[core::deviceCommandSize] = {
        0xF0, core::manufacturerId, core::familyByte, 0, 0, 0, 0, 0, 0xF7};
    std::mutex uploadLock;
    std::atomic<double> uploadProgress{0.0};       // input thread writes
    std::atomic<bool> uploadRequested{false};      // input thread reads
    std::atomic<bool> firmwarePromptEnabled{true}; // input thread clears
    bool uploadActive = false;
    // Written by the UPDATE button's selection alone; the upload sends it and the input thread
    // reads its image's address and size for the progress.
    core::FirmwareSelection firmwareSelection;
    int bytesRemaining = 0;
    uint8_t uploadState = 0;
    // The loader's last answer (core::Handshake), or core::handshakePending while a message of
    // the upload waits for one.
    std::atomic<uint8_t> lastHandshake{0};   // input thread writes
    core::HandshakeCounter handshakeCounter; // input thread counts
    uint8_t packetNumber = 0;
    int chunkSize = 0;
    std::atomic<uint8_t*> chunkPointer{nullptr}; // input thread reads
    std::atomic<uint8_t> handshakeData{0};       // input thread writes
    int releaseMajor = 0;
    int releaseMinor = 0;

private:
    // (MainComponent.cpp)
    void fitWindowToScreen();
    void placePage(juce::Component& page);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};
