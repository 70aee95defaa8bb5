#include "plugin/glue/SlaveMain.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "plugin/glue/Glue.h"
#include "plugin/glue/RpcSlaveBroker.h"

namespace Zorpa::Glue {

namespace {
const char* g_linkName = nullptr;
} // namespace

const char* LinkName() { return g_linkName; }

int RunSlave(int argc, char** argv)
{
    using namespace Zorpa::RPC;
    // Standard streams the host gave may close with it; that must not end
    // the engine before it has tidied up.
    ::signal(SIGPIPE, SIG_IGN);
    uint32_t masterPid = 0;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        if (std::strncmp(arg, "--master-link=", 14) == 0) {
            g_linkName = arg + 14;
        } else if (std::strncmp(arg, "--master-pid=", 13) == 0) {
            // Like the C library's base-16 conversion: leading blanks, then
            // digits up to the first other character; 0 without any.
            masterPid = uint32_t(std::strtoul(arg + 13, nullptr, 16));
            if (host_id().pidfd >= 0)
                ::close(host_id().pidfd);
            host_id() = HostProcess{};
            open_host_process(masterPid);
            rpc_log("*** master process pid = %d\n", int(masterPid));
        }
    }
    rpc_log("*** Child started! master-link = %s ***\n", g_linkName ? g_linkName : "[unknown]");
    rpc_log("*** Child pid = %d\n", int(::getpid()));
    if (!g_linkName) {
        rpc_error_box("%s", kDontRunText);
        return 1;
    }
    return work_as_slave(g_linkName);
}

} // namespace Zorpa::Glue
