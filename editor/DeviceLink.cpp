/*
 * Each fired timer stops; only timer 7 restarts, at 200 ms.
 */
#include "MainComponent.h"

void MainComponent::timerCallback(int timerID)
{
    stopTimer(timerID);

    if (timerID == 7)
        startTimer(7, 200);
}

void MainComponent::handleMessage(const juce::Message&) {}
