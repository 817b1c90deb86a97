#include "editor/MainComponent.h"

#include "core/DevicePorts.h"
#include "core/DeviceReplies.h"

namespace
{
const juce::String connectionFailedTitle("Connection Failed");
const juce::String
    deviceNotFoundMessage("Device not found!\nPlease, check USB connection and retry ");
const juce::String portInUseMessage(
    "The midi port may be in use by another\napplication. Please, close it and retry.  ");
} // namespace

bool MainComponent::isDevicePort(const juce::String& name)
{
    return core::isDevicePortName(name);
}

MainComponent::PortListingScope::PortListingScope(MainComponent& editor) : owner(editor)
{
    if (owner.portListing != nullptr)
        return;
    listing.emplace(*owner.midiPorts);
    owner.portListing = &*listing;
}

MainComponent::PortListingScope::~PortListingScope()
{
    if (listing)
        owner.portListing = nullptr;
}

bool MainComponent::findDevicePorts()
{
    const PortListingScope listing(*this);

    const auto input = core::findDevicePortIndex(portListing->inputNames());
    if (input < 0)
        return false;

    const auto output = core::findDevicePortIndex(portListing->outputNames());
    if (output < 0)
        return false;

    midiInputIndex = input;
    midiOutputIndex = output;
    return true;
}

bool MainComponent::openMidiInput()
{
    // The port we hold is let go before it is opened again: a system that opens a port only
    // once would otherwise refuse the editor its own port as "in use".
    closeMidiInput();

    const PortListingScope listing(*this);
    // An index outside the list gives an empty identifier, which opens nothing.
    const auto port = portListing->inputs()[midiInputIndex];
    midiInputName = port.name;
    midiInput = midiPorts->openInput(port.identifier, *this);
    if (midiInput == nullptr)
        return false;

    midiInput->start();
    return true;
}

bool MainComponent::openMidiOutput()
{
    closeMidiOutput();

    const PortListingScope listing(*this);
    midiOutput = midiPorts->openOutput(portListing->outputs()[midiOutputIndex].identifier);
    return midiOutput != nullptr;
}

void MainComponent::closeMidiInput()
{
    if (midiInput == nullptr)
        return;

    // Once stop() returns no callback runs, so the input can go.
    midiInput->stop();
    midiInput.reset();
}

void MainComponent::closeMidiOutput()
{
    if (midiOutput == nullptr)
        return;

    midiOutput->stopBackgroundThread();
    midiOutput.reset();
}

void MainComponent::connectDevice(bool connect)
{
    if (!connect)
    {
        endConnection();
        return;
    }

    // A failed attempt waits in its alert while timers keep firing; a second attempt started
    // from in there would nest a further alert every 200 ms.
    if (connectAttemptRunning)
        return;
    const juce::ScopedValueSetter<bool> attempt(connectAttemptRunning, true);

    connected = false;

    bool found = false, opened = false;
    {
        const PortListingScope listing(*this);
        found = findDevicePorts();
        opened = found && openMidiInput() && openMidiOutput();
    }

    if (!found)
    {
        showAlert(connectionFailedTitle, deviceNotFoundMessage, "Ok", 0, {}, {}, nullptr);
        connectDevice(false);
        return;
    }

    if (!opened)
    {
        reportPortInUse();
        return;
    }

    buildControls();
    startTimer(statusPollTimer, 1000);
    startTimer(linkTimeoutTimer, 8000);
    // Armed before the request goes out: the reply may be handled before the next line runs.
    awaitingFirstStatus = true;
    sendStatusRequest();
    connected = true;
    showConnectionLed(true);
    connectButton.setToggleState(connected, juce::dontSendNotification);
    repaint();
}

void MainComponent::reportPortInUse()
{
    stopTimer(detectTimer);
    showAlert(connectionFailedTitle, portInUseMessage, "Ok", 0, {}, {}, nullptr);
}

void MainComponent::setDisconnectedState()
{
    if (connected)
    {
        closeMidiInput();
        closeMidiOutput();
        midiInputIndex = -1;
        midiOutputIndex = -1;
    }

    awaitingFirstStatus = false;
    versionChecked = false;
    stopTimer(linkTimeoutTimer);
    stopTimer(statusPollTimer);

    showConnectionLed(false);
    modelLabel.setText("DEMO VERSION", juce::dontSendNotification);
    firmwareLabel.setText("Please connect", juce::dontSendNotification);

    firmwarePromptEnabled = true;
    uploadActive = false;

    for (int id = 0; id <= 7; ++id)
        stopTimer(id);
    startTimer(detectTimer, 200);

    // The knobs fall back without touching the parameter bytes, showing the framework's own
    // number rather than a parameter's text; the next refresh brings them back in line.
    for (auto& knob : knobs)
        knob.setValueShowingNumber(knob.getMinimum());

    halvornButton.setToggleState(false, juce::dontSendNotification);
    centerButton.setToggleState(false, juce::dontSendNotification);
    manualModeButton.setToggleState(false, juce::dontSendNotification);
}

void MainComponent::connectionLost(const juce::String& title, const juce::String& message)
{
    showAlert(title, message, "Ok", 0, {}, {}, nullptr);
    endConnection();
}

void MainComponent::endConnection()
{
    if (connected)
    {
        connected = false;
        closeMidiInput();
        closeMidiOutput();
    }
    setDisconnectedState();
    connectButton.setToggleState(false, juce::dontSendNotification);
    repaint();
}

void MainComponent::detectDevice()
{
    if (connected || connectAttemptRunning)
        return;

    const PortListingScope listing(*this);
    if (findDevicePorts() && (!openMidiInput() || !openMidiOutput()))
    {
        connectDevice(false);
        stopTimer(detectTimer);
        return;
    }

    // One connect sequence for every input that looks like the device.
    for (const auto& name : portListing->inputNames())
    {
        if (!isDevicePort(name))
            continue;
        closeAlert();
        connectDevice(true);
    }
}
