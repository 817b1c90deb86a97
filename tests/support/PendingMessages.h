#pragma once

// Handles every message already posted to the message thread (and any other event that is
// ready) and returns at once, without waiting for more: what a harness calls after it fed the
// editor, to let the message thread catch up in a fixed order. Message thread only.
void dispatchPendingMessages();
