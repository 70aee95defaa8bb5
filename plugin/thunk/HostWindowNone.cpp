#include <cstdio>

#include "plugin/link/LinkSupport.h"
#include "plugin/thunk/HostWindow.h"

namespace Zorpa::Thunk {

namespace {

class HostWindowNone final : public HostWindow
{
public:
    bool isWindow(intptr_t) override { return false; }
    void disable(intptr_t) override {}
    void enable(intptr_t) override {}
    void pumpOne() override {}
    void bringProcessToFront(uint32_t pid) override
    {
        RPC::rpc_log("bringProcessToFrontByNumber(%d) : hwnd %p\n", int(pid), nullptr);
    }
    void bringCurrentProcessToFront() override {}
    int errorBox(const char* text) override
    {
        std::fprintf(stderr, "Error: %s\n", text);
        std::fflush(stderr);
        return 0;
    }
};

} // namespace

HostWindow& CurrentHostWindow()
{
    static HostWindowNone* none = new HostWindowNone; // never destroyed, as the broker
    return *none;
}

} // namespace Zorpa::Thunk
