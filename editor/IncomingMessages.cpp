/*
 * Receives MIDI input callbacks and discards every incoming message unhandled.
 */
#include "MainComponent.h"

void MainComponent::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage&) {}
