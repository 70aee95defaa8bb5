// fake_master: a stand-in for the filter library that starts an engine and
// drives it through one scenario, faults included, so the engine's side of
// the link is tested against a master that misbehaves. It builds the link
// from the shared headers as the library does and serves the engine's
// requests for a small RGB image.
//
//   fake_master ENGINE SCENARIO
//     ok            Prepare and a windowless Start of Channel Mixer on 64 x 64, then Finish
//     version       the pad says version 4
//     short-pad     the pad object is 4096 bytes
//     init-size     M2S_Init's record says 12 bytes
//     unknown-code  code 11 instead of a selector
//     stop          M2S_Stop right after the handshake
//     alien         M2S_AlienCall right after the handshake
//     short-start   M2S_Start whose 600-byte record arrives as 100 bytes
//     huge-rect     Continue asking for a 100000 x 100000 input
//     long-stream   Start's first rectangle answered with more bytes than asked
//     bad-code      Start's first request answered with a code no master sends
//   Prints "exit N" or "signal N" for the engine last.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plugin/link/LinkRecords.h"
#include "plugin/link/LinkSemaphore.h"
#include "plugin/link/LinkStreams.h"
#include "plugin/link/RpcMsgPad.h"

using namespace Zorpa::RPC;

extern char** environ;

namespace {

std::string g_scenario;
std::string g_link;
pid_t g_engine = -1;
int g_status = 0;
bool g_ended = false;
void* g_view = nullptr;
std::unique_ptr<RpcMsgPad> g_pad;
std::unique_ptr<LinkSemaphore> g_master, g_slave;

bool EngineAlive()
{
    if (g_ended)
        return false;
    if (::waitpid(g_engine, &g_status, WNOHANG) == g_engine) {
        g_ended = true;
        return false;
    }
    return true;
}

[[noreturn]] void Finish()
{
    if (!g_ended) {
        // Give the engine time to end on its own (generously: a loaded
        // machine starts and ends it slowly), then stop it.
        for (int i = 0; i < 3000 && EngineAlive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!g_ended) {
            ::kill(g_engine, SIGKILL);
            ::waitpid(g_engine, &g_status, 0);
            std::printf("killed\n");
        }
    }
    RemoveLinkSemaphore(MasterSemaphoreName(g_link));
    RemoveLinkSemaphore(SlaveSemaphoreName(g_link));
    ::shm_unlink(PadObjectName(g_link).c_str());
    if (WIFEXITED(g_status))
        std::printf("exit %d\n", WEXITSTATUS(g_status));
    else if (WIFSIGNALED(g_status))
        std::printf("signal %d\n", WTERMSIG(g_status));
    std::fflush(stdout);
    std::exit(0);
}

// Waits for the engine's answer; the engine gone ends the scenario.
void Wait()
{
    for (;;) {
        if (!EngineAlive())
            Finish();
        if (WaitSlice(*g_master, 10))
            return;
    }
}

struct Broker
{
    RpcMsgPad& pad() { return *g_pad; }
    const char* source() const { return "fake_master"; }
    void block_too_large(uint64_t, uint64_t, uint32_t) {}
    bool send_message(int32_t code, const void* payload, uint32_t size)
    {
        g_pad->set_msg_code(code);
        if (size)
            std::memcpy(g_pad->data(), payload, size);
        g_pad->set_msg_size(size);
        g_slave->post();
        Wait();
        return true;
    }
};
Broker g_broker;

void Send(int32_t code, const void* payload, uint32_t size) { g_broker.send_message(code, payload, size); }
template <class R>
void SendRecord(int32_t code, const R& r)
{
    Send(code, &r, r.size);
}
// A record with a size field that says `field` but only `size` bytes.
void SendRaw(int32_t code, uint32_t field, uint32_t size)
{
    std::vector<uint8_t> bytes(std::max<uint32_t>(size, 4), 0);
    std::memcpy(bytes.data(), &field, 4);
    Send(code, bytes.data(), size);
}

template <class R>
R Load()
{
    R r;
    LoadRecord(*g_pad, r);
    return r;
}

FilterRecordSnapshot Snapshot(int w, int h)
{
    FilterRecordSnapshot s;
    s.hasHandleProcs = s.hasAdvanceState = s.hasPropertyProcs = s.hasDescriptorParameters = 1;
    s.imageWidth = w;
    s.imageHeight = h;
    s.planes = 3;
    s.filterRect = WireRect{0, 0, h, w};
    s.imageMode = 3; // RGB 8
    s.wholeSize[0] = w;
    s.wholeSize[1] = h;
    s.depth = 8;
    s.layerPlanes[kInNonLayerPlanes] = s.layerPlanes[kOutNonLayerPlanes] = 3;
    s.descriptorParametersVersion = 1;
    s.playInfo = 0;
    s.descriptor = 0x1000;
    return s;
}

// ---- the host the fake serves: handles and a 64 x 64 RGB image ----

std::map<uint64_t, std::vector<char>> g_handles;
uint64_t g_nextHandle = 0x10000;
std::vector<uint8_t> g_image(64 * 64 * 3, 100);

const char* kParams =
    "z\n{\n    n kAPm\n    t TEXT\n    f 0\n    v \"Channel Mixer\"\n}\n"
    "z\n{\n    n kAMp\n    t TEXT\n    f 0\n    v \"base64:bmFtZSAiVmVsbW9yaWEgcHJlc2V0Igp0eXBlIDE2Cg==\"\n}\n";

// The bytes of a requested rectangle; a reversed one counts as empty.
size_t RectBytes(const RectDataMsg& m)
{
    if (m.right <= m.left || m.bottom <= m.top || m.lastPlane < m.firstPlane)
        return 0;
    return size_t(int64_t(m.right) - m.left) * size_t(int64_t(m.bottom) - m.top) *
           size_t(m.lastPlane - m.firstPlane + 1);
}

// Serves requests until S2M_Return; `first` makes the first rectangle request
// misbehave as the scenario says.
void Serve()
{
    bool firstRect = true;
    for (;;) {
        const int32_t code = g_pad->get_msg_code();
        switch (code) {
        case S2M_Return: {
            const auto r = Load<filterRecordChanges>();
            std::printf("return %d\n", int(r.result));
            return;
        }
        case S2M_NewPIHandle: {
            const auto m = Load<Int32Msg>();
            HandleMsg r;
            r.handle = g_nextHandle++;
            g_handles[r.handle].assign(size_t(std::max(0, m.value)), 0);
            SendRecord(M2S_Handle, r);
            break;
        }
        case S2M_GetPIHandleSize: {
            const auto m = Load<HandleMsg>();
            Int32Msg r;
            r.value = g_handles.count(m.handle) ? int32_t(g_handles[m.handle].size()) : 0;
            SendRecord(M2S_Int32, r);
            break;
        }
        case S2M_LoadHandleMemory: {
            const auto m = Load<HandleMsg>();
            auto& h = g_handles[m.handle];
            SendDataBlock<MasterStreamCodes>(g_broker, h.data(), h.size());
            break;
        }
        case S2M_StoreHandleMemory: {
            const auto m = Load<HandleMsg>();
            auto& h = g_handles[m.handle];
            Send(M2S_ClearToSend, nullptr, 0);
            ReceiveDataBlock<MasterStreamCodes>(g_broker, h.data(), h.size());
            Send(M2S_Void, nullptr, 0);
            break;
        }
        case S2M_DisposePIHandle: Send(M2S_Void, nullptr, 0); break;
        case S2M_ReadParameters: {
            Int32Msg r;
            r.value = int32_t(std::strlen(kParams));
            SendRecord(M2S_Int32, r);
            SendDataBlock<MasterStreamCodes>(g_broker, kParams, std::strlen(kParams));
            break;
        }
        case S2M_WriteParameters: {
            const auto m = Load<Int32Msg>();
            std::vector<char> text(size_t(std::max(1, m.value)));
            Send(M2S_ClearToSend, nullptr, 0);
            if (m.value > 0)
                ReceiveDataBlock<MasterStreamCodes>(g_broker, text.data(), size_t(m.value));
            HandleMsg r;
            r.handle = 0x2000;
            SendRecord(M2S_Handle, r);
            break;
        }
        case S2M_GetProperty: {
            auto m = Load<PropertyMsg>();
            m.error = -30901;
            SendRecord(M2S_PropertyReply, m);
            break;
        }
        case S2M_Progress: Send(M2S_Void, nullptr, 0); break;
        case S2M_TestAbort: {
            Int32Msg r;
            SendRecord(M2S_Boolean, r);
            break;
        }
        case S2M_GetRectData: {
            const auto m = Load<RectDataMsg>();
            const size_t size = RectBytes(m);
            if (size > RpcMsgPad::MaxDataStreamSize) {
                std::printf("rectangle too large\n");
                Finish();
            }
            if (firstRect && g_scenario == "long-stream") {
                std::vector<uint8_t> more(size + 4096, 7);
                SendDataBlock<MasterStreamCodes>(g_broker, more.data(), more.size());
            } else if (firstRect && g_scenario == "bad-code") {
                Send(200, nullptr, 0);
            } else {
                std::vector<uint8_t> bytes(size, 100);
                SendDataBlock<MasterStreamCodes>(g_broker, bytes.data(), bytes.size());
            }
            firstRect = false;
            break;
        }
        case S2M_SetRectData: {
            const auto m = Load<RectDataMsg>();
            const size_t size = RectBytes(m);
            if (size > RpcMsgPad::MaxDataStreamSize) {
                std::printf("rectangle too large\n");
                Finish();
            }
            std::vector<uint8_t> bytes(size);
            Send(M2S_ClearToSend, nullptr, 0);
            ReceiveDataBlock<MasterStreamCodes>(g_broker, bytes.data(), bytes.size());
            // What the effect made of the grey input.
            size_t changed = 0;
            for (uint8_t b : bytes)
                changed += b != 100;
            std::printf("stored %zu bytes, %zu changed\n", bytes.size(), changed);
            Send(M2S_Void, nullptr, 0);
            break;
        }
        default: std::fprintf(stderr, "fake_master: request %d not served\n", int(code)); Finish();
        }
    }
}

void Selector(int32_t code, const FilterRecordSnapshot& s)
{
    SendRecord(code, s);
    Serve();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fake_master ENGINE SCENARIO\n");
        return 2;
    }
    g_scenario = argv[2];
    char name[64];
    std::snprintf(name, sizeof name, "ZORPA_RPC_FAKE_%08X_%08lX", unsigned(::getpid()),
                  static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
    g_link = name;
    const int fd = ::shm_open(PadObjectName(g_link).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    const size_t size = g_scenario == "short-pad" ? 4096 : RpcMsgPad::MappingSize;
    if (fd < 0 || ::ftruncate(fd, off_t(size)) != 0)
        return 3;
    g_view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (g_view == MAP_FAILED)
        return 3;
    g_master = CreateLinkSemaphore(MasterSemaphoreName(g_link));
    g_slave = CreateLinkSemaphore(SlaveSemaphoreName(g_link));
    if (size >= RpcMsgPad::MappingSize) {
        g_pad = std::make_unique<RpcMsgPad>(g_view);
        g_pad->init(uint32_t(::getpid()));
        if (g_scenario == "version")
            std::memset(g_view, 4, 1), std::memset(static_cast<char*>(g_view) + 1, 0, 3);
    }
    const std::string linkArg = "--master-link=" + g_link;
    char pidArg[32];
    std::snprintf(pidArg, sizeof pidArg, "--master-pid=%08X", unsigned(::getpid()));
    char* args[] = {argv[1], const_cast<char*>(linkArg.c_str()), pidArg, nullptr};
    if (::posix_spawn(&g_engine, argv[1], nullptr, nullptr, args, environ) != 0)
        return 4;
    if (!g_pad)
        Finish();
    // The handshake: the engine answers M2S_Init with S2M_Inited.
    if (g_scenario == "init-size")
        SendRaw(M2S_Init, 12, 8);
    else
        SendRecord(M2S_Init, InitMsg{});
    if (g_pad->get_msg_code() != S2M_Inited)
        Finish();
    if (g_scenario == "unknown-code") {
        Send(11, nullptr, 0);
    } else if (g_scenario == "stop") {
        g_pad->set_msg_code(M2S_Stop);
        g_slave->post();
    } else if (g_scenario == "alien") {
        Send(M2S_AlienCall, nullptr, 0);
    } else if (g_scenario == "short-start") {
        SendRaw(M2S_Start, 600, 100);
    } else if (g_scenario == "huge-rect") {
        FilterRecordSnapshot s = Snapshot(64, 64);
        s.inRect = WireRect{0, 0, 100000, 100000};
        s.inHiPlane = 2;
        Selector(M2S_Continue, s);
        g_pad->set_msg_code(M2S_Stop);
        g_slave->post();
    } else {
        Selector(M2S_Prepare, Snapshot(64, 64));
        Selector(M2S_Start, Snapshot(64, 64));
        FilterRecordSnapshot f = Snapshot(64, 64);
        SendRecord(M2S_Finish, f);
        Serve();
        g_pad->set_msg_code(M2S_Stop);
        g_slave->post();
    }
    Finish();
}
