// The per-call driver around the host's calls. Each call runs its selector
// on a worker thread while the host thread keeps pumping its messages in
// 50 ms slices and delivers progress; every failure ends in one handler that
// reports it, stops the engine and refuses later calls with -30100.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <typeinfo>

#include <cxxabi.h>

#include "plugin/link/LinkSupport.h"
#include "plugin/thunk/HostWindow.h"
#include "plugin/thunk/RpcMasterBroker.h"
#include "plugin/thunk/ThunkState.h"

namespace Zorpa::Thunk {

using namespace Zorpa::Host;
using RPC::rpc_error_box;
using RPC::rpc_log;

namespace {

constexpr uint32_t kXaraSig = 0x20455058;
constexpr uint32_t k8BIM = 0x3842494D;

bool g_isXara = false;

[[noreturn]] void ThrowLinkAssertion(const char* condition) { throw link_assertion(condition); }

int ShowErrorBox(const char* text) { return CurrentHostWindow().errorBox(text); }

std::string HostExecutable()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

void ClearRequestRects()
{
    FilterRecord* fr = FR();
    if (!fr || Entry().selector == filterSelectorAbout)
        return;
    fr->inRect = fr->outRect = fr->maskRect = Rect16{0, 0, 0, 0};
    if (BigDocumentStruct* bd = fr->bigDocumentData)
        bd->inRect32 = bd->outRect32 = bd->maskRect32 = VRect{0, 0, 0, 0};
}

void DecideChannelPorts(const FilterRecord& fr)
{
    EntryState& e = Entry();
    const ChannelPortProcs* cp = fr.channelPortProcs;
    const bool complete = cp && cp->channelPortProcsVersion >= 1 && cp->numChannelPortProcs >= 3 &&
                          cp->readPixelsProc && cp->writeBasePixelsProc && cp->readPortForWritePortProc &&
                          fr.documentInfo && fr.documentInfo->targetCompositeChannels;
    if (!complete) {
        rpc_log("* channels: disabled (unknown host)\n");
        e.channelPortMode = 1;
    } else if (fr.hostSig >= 0x50535030 && fr.hostSig <= 0x50535046) {
        rpc_log("* channels: disabled (PaintShopPro)\n");
        e.channelPortMode = 1;
    } else if (!fr.hostExtension) {
        rpc_log("* channels: disabled (PS version < 10)\n");
        e.channelPortMode = 1;
    } else {
        rpc_log("* channels, hostSig: 0x%08X, 8BIM = 0x%08X\n", fr.hostSig, k8BIM);
        e.channelPortMode = 2;
    }
}

void selectorSwitch(int16_t selector)
{
    rpc_log("selectorSwitch(%d)\n", int(selector));
    FilterRecord* fr = FR();
    try {
        switch (selector) {
        case filterSelectorAbout: selectorAbout(); break;
        case filterSelectorParameters: selectorParameters(); break;
        case filterSelectorPrepare:
            if (fr->bigDocumentData)
                fr->bigDocumentData->PluginUsing32BitCoordinates = 0;
            selectorPrepare();
            break;
        case filterSelectorStart:
            if (fr->bigDocumentData)
                fr->bigDocumentData->PluginUsing32BitCoordinates = 0;
            {
                selectorStart();
                // A Start that failed or was cancelled stays so: the engine's
                // answer to the Finish that follows must not turn it into success.
                const int16_t started = Entry().result;
                unsigned char startText[256] = {0};
                if (fr->errorString)
                    RPC::copy_pascal_string(startText, fr->errorString);
                ClearRequestRects();
                selectorFinish();
                if (started != noErr && Entry().result == noErr)
                    Entry().result = started;
                if (started != noErr && startText[0] && fr->errorString && fr->errorString[0] == 0)
                    RPC::copy_pascal_string(fr->errorString, startText);
            }
            break;
        case filterSelectorContinue: ClearRequestRects(); break;
        case filterSelectorFinish: break;
        default: throw std::runtime_error("Unknown selector");
        }
        rpc_log("return from selector\n");
    } catch (...) {
        ClearRequestRects();
        thunkExceptionHandler();
    }
}

void thread_body(int16_t selector)
{
    rpc_log("___ thread_body: enter ___\n");
    try {
        selectorSwitch(selector);
    } catch (...) {
        // Nothing may leave the worker: a failure inside the handler itself
        // still ends the call with an error and the library refused.
        Entry().fatal = true;
        Entry().result = filterBadParameters;
        RPC::rpc_log_always("thread_body: exception escaped the handler\n");
    }
    rpc_log("___ thread_body: exit ___\n");
}

void RunOnWorker(int16_t selector)
{
    EntryState& e = Entry();
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread worker;
    // Set before the worker starts: its first progress message may come
    // before this thread would get to it, and must be held for the host's
    // thread, not passed to the host from the worker.
    e.onWorkerThread = true;
    try {
        worker = std::thread([&] {
            thread_body(selector);
            std::lock_guard<std::mutex> lock(m);
            done = true;
            cv.notify_all();
        });
    } catch (const std::system_error& err) {
        rpc_log("### Error starting worker thread [%d]\n", err.code().value());
        e.onWorkerThread = false;
        thread_body(selector);
        return;
    }
    rpc_log("___ started worker thread %d\n", 0);
    for (;;) {
        if (e.progressPending.load()) {
            if (FR() && selector != filterSelectorAbout && FR()->progressProc)
                FR()->progressProc(e.progressDone.load(), e.progressTotal.load());
            e.progressPending.exchange(false);
        }
        CurrentHostWindow().pumpOne();
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; }))
            break;
    }
    worker.join();
    e.onWorkerThread = false;
    // Progress the worker left after the last slice.
    if (e.progressPending.exchange(false) && FR() && selector != filterSelectorAbout && FR()->progressProc)
        FR()->progressProc(e.progressDone.load(), e.progressTotal.load());
    rpc_log("___ worker thread finished\n");
}

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}

} // namespace

EntryState& Entry()
{
    static EntryState* state = new EntryState; // never destroyed, as the broker
    return *state;
}

void thunkExceptionHandler()
{
    rpc_log("thunkExceptionHandler()...started\n");
    try {
        throw;
    } catch (const silent_exception& e) {
        rpc_log("!!! silent_exception: %s\n", e.what());
    } catch (const std::exception& e) {
        rpc_error_box("%s: %s\n", TypeName(typeid(e)).c_str(), e.what());
    } catch (const char* text) {
        rpc_error_box("exception: %s\n", text);
    } catch (...) {
        rpc_error_box("Unknown exception raised");
    }
    killThunkMachine();
    // The host must see an error: a failed call never reports the value it
    // passed in, nor success.
    EntryState& e = Entry();
    if (e.result == noErr || e.result == e.hostResult)
        e.result = filterBadParameters;
    rpc_log("thunkExceptionHandler()...finished\n");
}

void do_entrypoint(int16_t selector, void* record, intptr_t* data, int16_t* result)
{
    RPC::g_log_side = 'M';
    RPC::g_assert_handler = ThrowLinkAssertion;
    RPC::g_error_box_handler = ShowErrorBox;
    EntryState& e = Entry();
    rpc_log("* Thunk do_entrypoint( %d, pFR, %d, %d )\n", int(selector), int(data ? *data : 0),
            int(result ? *result : 0));
    rpc_log("* entrypoint # = %d.\n", int(e.entryPoint));
    if (!record || !data || !result) {
        if (result)
            *result = filterBadParameters;
        return;
    }
    if (e.fatal) {
        rpc_log("*** fatal error flag raised ***\n");
        *result = filterBadParameters;
        return;
    }
    auto* fr = static_cast<FilterRecord*>(record);
    if (selector == filterSelectorStart) {
        if (e.channelPortMode == 0)
            DecideChannelPorts(*fr);
        if (e.channelPortMode == 1 && !fr->advanceState) {
            rpc_error_box("Host doesn't support advanceState() callback");
            *result = filterBadMode;
            return;
        }
    }
    e.filterRecord = fr;
    e.selector = selector;
    e.data = uint64_t(*data);
    e.result = *result;
    e.hostResult = *result;

    // Parent watch: About names its platform data in the AboutRecord.
    const void* platform =
        selector == filterSelectorAbout ? static_cast<AboutRecord*>(record)->platformData : fr->platformData;
    intptr_t parent = platform ? static_cast<const PlatformData*>(platform)->hwnd : 0;
    HostWindow& window = CurrentHostWindow();
    const bool watched = parent && window.isWindow(parent);
    if (watched) {
        window.disable(parent);
        rpc_log("... create_parent_watch() ...\n");
    }

    e.threading = true;
    g_isXara = false;
    if (selector != filterSelectorAbout) {
        rpc_log("hostSig = %s\n", RPC::code_label(fr->hostSig).c_str());
        if (fr->hostSig == kXaraSig) {
            rpc_log("Xara detected\n");
            e.threading = false;
            g_isXara = true;
        }
    }
    if (!g_isXara) {
        std::string exe = HostExecutable();
        std::transform(exe.begin(), exe.end(), exe.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (exe.find("painter") != std::string::npos) {
            rpc_log("Corel Painter detected\n");
            e.threading = false;
        }
    }
    e.progressPending = false;
    if (e.threading) {
        RunOnWorker(selector);
    } else {
        rpc_log("### Threading disabled\n");
        thread_body(selector);
    }
    if (watched) {
        window.enable(parent);
        rpc_log("... drop_parent_watch() ...\n");
    }
    if (!g_isXara)
        window.bringCurrentProcessToFront();
    *data = intptr_t(e.data);
    *result = e.result;
    rpc_log("do_entrypoint(%d) : result = %d\n", int(selector), int(*result));
}

namespace {

// When the host unloads the library (or ends) with an engine still
// connected, the engine is stopped and the pad and semaphores are removed.
__attribute__((destructor)) void UnloadLibrary()
{
    try {
        if (machine_exists() || RPC::RpcMasterBroker::instance().hasPad())
            killThunkMachine();
    } catch (...) {}
}

__attribute__((constructor)) void LoadLibrary() { RPC::g_log_side = 'M'; }

} // namespace

} // namespace Zorpa::Thunk
