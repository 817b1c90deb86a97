#include "tests/support/PendingMessages.h"

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its message loop: handles what is ready and reports whether
// there was anything. runDispatchLoopUntil sleeps a millisecond whenever the queue is empty,
// which would swamp what a benchmark or a fuzzer measures.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}
