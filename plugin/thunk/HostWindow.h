// The host's windows, as far as the filter library touches them: the
// parent window it disables during a call, the message pump of the host
// thread, raising a process's window, and the error box. One small
// interface; on this platform the only implementation is "none", which has
// no windows, pumps nothing and writes error boxes to standard error.
#pragma once

#include <cstdint>

namespace Zorpa::Thunk {

class HostWindow
{
public:
    virtual ~HostWindow() = default;
    // The platform data's first word names the parent window (0: none).
    virtual bool isWindow(intptr_t window) = 0;
    virtual void disable(intptr_t window) = 0;
    virtual void enable(intptr_t window) = 0;
    // Dispatches at most one pending message of the host thread.
    virtual void pumpOne() = 0;
    virtual void bringProcessToFront(uint32_t pid) = 0;
    virtual void bringCurrentProcessToFront() = 0;
    virtual int errorBox(const char* text) = 0;
};

HostWindow& CurrentHostWindow();

} // namespace Zorpa::Thunk
