#pragma once

namespace core
{
// The ids of the editor's one multi-timer.
enum TimerId
{
    statusPollTimer = 0,
    linkTimeoutTimer = 1,
    uploadTimer = 2,
    ackTimer = 3,
    reopenTimer = 5,
    reconnectTimer = 6,
    detectTimer = 7
};
} // namespace core
