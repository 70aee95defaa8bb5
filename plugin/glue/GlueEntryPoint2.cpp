// Selector execution: each selector message runs the chosen in-process
// entry with the substitute record and answers with S2M_Return (or
// S2M_AutomationFinish), whose send returns when the master has written its
// next message.
#include <cstdlib>
#include <cstring>

#include "plugin/glue/Glue.h"
#include "plugin/glue/GlueAPI.h"
#include "plugin/glue/RpcSlaveBroker.h"

namespace Zorpa::Glue {

using namespace Zorpa::Host;
using namespace Zorpa::RPC;

namespace {

RpcSlaveBroker& Broker() { return RpcSlaveBroker::instance(); }

// The automation entry of this engine: nothing to do.
int32_t AutomationEntry(const char*, const char*, void*) { return 0; }

struct ActionParameters
{
    int16_t playInfo = 0;
    int16_t recordInfo = 0;
    uint64_t descriptor = 0;
};

struct ActionsMessage
{
    uint32_t spCheck = 0;
    void* self = nullptr;
    void* globals = nullptr;
    SPBasicSuite* basic = nullptr;
    ActionParameters* actionParameters = nullptr;
};

} // namespace

void glueProcessAbout()
{
    AboutRecord record;
    initAboutRecord(record);
    AboutMsg msg;
    Broker().load(msg);
    record.plugInRef = reinterpret_cast<void*>(uintptr_t(msg.zero0));
    intptr_t data = intptr_t(msg.data);
    int16_t result = msg.result;
    activeEntryPoint()(filterSelectorAbout, &record, &data, &result);
    AboutReplyMsg reply;
    reply.data = uint64_t(data);
    reply.result = result;
    if (!Broker().send_record(S2M_Return, reply))
        throw std::runtime_error("Error sending S2M_Return");
}

void glueProcessSelector(int16_t selector)
{
    rpc_log("glueProcessSelector( %d )\n", int(selector));
    FilterRecordSnapshot snapshot;
    Broker().load(snapshot);
    initFilterRecord(snapshot);
    if (selector == filterSelectorContinue) {
        rpc_log("... sync (load) data\n");
        syncRectsLoad();
    }
    rpc_log("calling active_entrypoint ...\n");
    activeEntryPoint()(selector, filterRecord(), &filterData(), &filterResult());
    rpc_log("... return from active_entrypoint\n");
    if (selector == filterSelectorStart || selector == filterSelectorContinue) {
        rpc_log("... sync (save) data\n");
        if (!saveOutRectData(true))
            rpc_error_box("syncRectSave failed");
        if (selector == filterSelectorStart) {
            if (writeParameters())
                send_parameters_to_host(*writeParameters());
            glueResetParameters();
        }
    }
    // What the filter wrote into host handles it still holds locked goes to
    // the host too.
    storeLockedHandles();
    filterRecordChanges changes;
    fillFilterRecordChanges(changes);
    changes.data = uint64_t(filterData());
    changes.result = filterResult();
    rpc_log("glueProcessSelector(%d), reply.result = %d reply.data = %d\n", int(selector), int(changes.result),
            int(uint32_t(changes.data)));
    if (!Broker().send_record(S2M_Return, changes))
        throw std::runtime_error("Error sending S2M_Return");
}

void glueProcessAutomation()
{
    rpc_log("glueProcessAutmation\n");
    AutomationMsg msg;
    Broker().load(msg);
    ActionParameters parameters;
    ActionsMessage message;
    if (msg.hasActionParameters) {
        parameters.playInfo = int16_t(msg.playInfo);
        parameters.recordInfo = int16_t(msg.recordInfo);
        parameters.descriptor = msg.descriptor;
        message.actionParameters = &parameters;
    }
    message.spCheck = 0x5350436B; // 'SPCk'
    message.self = reinterpret_cast<void*>(uintptr_t(msg.self));
    message.globals = reinterpret_cast<void*>(uintptr_t(msg.globals));
    message.basic = basicSuite();
    rpc_log("glueProcessAutomation:\n\t self:    %p (0x%lX)\n\t gloabls: %p (0x%lX)\n", message.self,
            static_cast<unsigned long>(msg.self), message.globals, static_cast<unsigned long>(msg.globals));
    char caller[65] = {}, selector[65] = {};
    std::memcpy(caller, msg.caller, 64);
    std::memcpy(selector, msg.selector, 64);
    const int32_t error = AutomationEntry(caller, selector, &message);
    AutomationFinishMsg reply;
    reply.hasActionParameters = msg.hasActionParameters ? 1 : 0;
    if (msg.hasActionParameters) {
        reply.descriptor = parameters.descriptor;
        reply.recordInfo = parameters.recordInfo;
    }
    reply.error = error;
    if (!Broker().send_record(S2M_AutomationFinish, reply))
        throw std::runtime_error("Error sending S2M_Return");
}

void abort_entrypoint(int16_t, void*, intptr_t*, int16_t*)
{
    rpc_log("Error at this point: %s, %d", "RPC/GlueEntryPoint2", 16);
    std::abort();
}

} // namespace Zorpa::Glue
