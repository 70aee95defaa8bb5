// fake_engine: a scripted stand-in for the engine program, so the filter
// library is tested apart from the real engine. It speaks the slave side of
// the link from the shared headers and does what its script says, wrong
// messages included.
//
//   fake_engine --master-link=NAME --master-pid=HEX
//   ZORPA_FAKE_ENGINE_SCRIPT  the script file (none: answer every selector,
//                             echo the image in Start)
//   ZORPA_FAKE_ENGINE_LOG     a transcript: "pid P", "link NAME", "selector S",
//                             "stop", "params TEXT" lines
//
// Script lines ('#' starts a comment):
//   die-at N                  SIGKILL itself just before its N-th message
//   inited [pid=N] [size=N] [code=N]   how to answer M2S_Init
//   on SELECTOR ACTION ARGS   SELECTOR: about parameters prepare start finish;
//                             the actions of one selector run in order, then
//                             the selector returns unless an action did.
// Actions:
//   echo | invert             the image in bands of 64-row steps up to 4 MiB: input, then output
//   read | write              only the input bands, or only output bands of its own
//   getrect R L T B RIGHT FIRST LAST      one S2M_GetRectData
//   setrect R L T B RIGHT FIRST LAST [BYTES]  one S2M_SetRectData (BYTES: stream
//                             this many bytes instead of the rectangle's)
//   send CODE SIZE [SIZEFIELD]   a raw message of SIZE bytes, size field SIZEFIELD
//   progress DONE TOTAL | abort | property SIG KEY
//   readparams | writeparams TEXT (\n for a line end)
//   handle SIZE [FAKE]        a host handle stored and loaded back (FAKE: use this value instead)
//   suite 1|0 NAME VERSION    acquire or release a host suite
//   make-descriptor           an action descriptor through the acquired suite
//   exit                      leave without answering
//   return [size=N] [result=N] [error=TEXT]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/hostprobe/SlaveLink.h"

using namespace Zorpa::RPC;
using ZorpaTest::SlaveLink;

namespace {

SlaveLink g_link;
int g_dieAt = -1;
int g_sent = 0;
std::string g_transcript;

void Note(const std::string& line)
{
    if (g_transcript.empty())
        return;
    std::ofstream out(g_transcript, std::ios::app);
    out << line << "\n";
}

void CountSend()
{
    ++g_sent;
    if (g_dieAt > 0 && g_sent >= g_dieAt)
        ::raise(SIGKILL);
}

std::vector<std::string> Split(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

uint32_t Code4(const std::string& s) { return code_from_string(s); }

long Num(const std::string& s) { return std::strtol(s.c_str(), nullptr, 0); }

std::map<std::string, std::string> Options(const std::vector<std::string>& words, size_t from)
{
    std::map<std::string, std::string> o;
    for (size_t i = from; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq != std::string::npos)
            o[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return o;
}

[[noreturn]] void Leave(int code)
{
    Note(code == 0 ? "stop" : "lost");
    std::exit(code);
}

void Send(int32_t code, const void* buf, uint32_t size)
{
    if (!g_link.send_message(code, buf, size))
        Leave(g_link.pad().get_msg_code() == M2S_Stop ? 0 : 1);
}

FilterRecordSnapshot g_snapshot;

int BytesPerChannel()
{
    if (g_snapshot.depth >= 8)
        return g_snapshot.depth / 8;
    return 1;
}

// One rectangle from the master into `buffer`; false when the answer is
// not a stream.
bool GetRect(const RectDataMsg& r, std::vector<uint8_t>& buffer, uint64_t bytes)
{
    Send(S2M_GetRectData, &r, r.size);
    if (g_link.pad().get_msg_code() != M2S_DataStream)
        return false;
    buffer.resize(bytes);
    if (!ReceiveDataBlock<SlaveStreamCodes>(g_link, buffer.data(), bytes))
        Leave(1);
    return true;
}

void SetRect(const RectDataMsg& r, const std::vector<uint8_t>& buffer, uint64_t bytes)
{
    Send(S2M_SetRectData, &r, r.size);
    if (g_link.pad().get_msg_code() != M2S_ClearToSend)
        return;
    if (bytes > 0 && !SendDataBlock<SlaveStreamCodes>(g_link, buffer.data(), bytes))
        Leave(1);
}

RectDataMsg Rect(int number, int left, int top, int bottom, int right, int first, int last)
{
    RectDataMsg r;
    r.rectNumber = uint8_t(number);
    r.left = left;
    r.top = top;
    r.bottom = bottom;
    r.right = right;
    r.firstPlane = uint8_t(first);
    r.lastPlane = uint8_t(last);
    return r;
}

enum class Pass {
    Echo,
    Invert,
    Read,  // input bands only
    Write, // output bands only, of the engine's own bytes
};

void ImagePass(Pass pass)
{
    const bool invert = pass == Pass::Invert;
    const FilterRecordSnapshot& s = g_snapshot;
    const int bpc = BytesPerChannel();
    const int planes = s.planes;
    const int colour = planes - (s.layerPlanes[kInTransparencyMask] ? 1 : 0);
    const int left = s.filterRect.left, right = s.filterRect.right;
    std::vector<uint8_t> band;
    // Bands as the engine fetches them: whole rows, a multiple of 64 of them,
    // as many as one 4 MiB block holds (at least 64).
    const uint64_t rowBytes = uint64_t(std::max(1, right - left)) * planes * bpc;
    const int step = std::max(64, int(RpcMsgPad::MaxDataSize / rowBytes) / 64 * 64);
    for (int top = s.filterRect.top; top < s.filterRect.bottom; top += step) {
        const int bottom = std::min(top + step, int(s.filterRect.bottom));
        const uint64_t bytes = uint64_t(right - left) * (bottom - top) * planes * bpc;
        if (pass == Pass::Write)
            band.assign(bytes, 0x80);
        else if (!GetRect(Rect(kRectInput, left, top, bottom, right, 0, planes - 1), band, bytes))
            return;
        if (invert) {
            const uint64_t pixels = bytes / (uint64_t(planes) * bpc);
            for (uint64_t p = 0; p < pixels; ++p) {
                uint8_t* px = band.data() + p * planes * bpc;
                for (int c = 0; c < colour; ++c) {
                    uint8_t* v = px + c * bpc;
                    if (bpc == 1) {
                        *v = uint8_t(255 - *v);
                    } else if (bpc == 2) {
                        uint16_t x;
                        std::memcpy(&x, v, 2);
                        x = uint16_t(65535 - x);
                        std::memcpy(v, &x, 2);
                    } else {
                        float x;
                        std::memcpy(&x, v, 4);
                        x = 1.0f - x;
                        std::memcpy(v, &x, 4);
                    }
                }
            }
        }
        if (pass != Pass::Read)
            SetRect(Rect(kRectOutput, left, top, bottom, right, 0, planes - 1), band, bytes);
    }
}

// A record sent as `size` bytes: cut short, or followed by zeros.
void SendPadded(int32_t code, const void* record, size_t recordSize, uint32_t size)
{
    std::vector<uint8_t> bytes(std::max<size_t>(recordSize, std::min<uint32_t>(size, RpcMsgPad::MaxDataSize)), 0);
    std::memcpy(bytes.data(), record, recordSize);
    Send(code, bytes.data(), size);
}

void Return(int32_t selector, const std::map<std::string, std::string>& o)
{
    const auto get = [&](const char* k, long d) { return o.count(k) ? Num(o.at(k)) : d; };
    if (selector == M2S_About) {
        AboutReplyMsg reply;
        reply.data = 0;
        reply.result = int16_t(get("result", 0));
        reply.size = uint32_t(get("sizefield", sizeof reply));
        SendPadded(S2M_Return, &reply, sizeof reply, uint32_t(get("size", sizeof reply)));
        return;
    }
    filterRecordChanges c;
    c.data = g_snapshot.data + 1;
    c.result = int16_t(get("result", 0));
    c.parameters = g_snapshot.parameters;
    c.playInfo = g_snapshot.playInfo;
    c.recordInfo = g_snapshot.recordInfo;
    if (o.count("error")) {
        const std::string e = o.at("error");
        c.errorString[0] = uint8_t(std::min<size_t>(e.size(), 255));
        std::memcpy(c.errorString + 1, e.data(), c.errorString[0]);
    }
    c.size = uint32_t(get("sizefield", sizeof c));
    SendPadded(S2M_Return, &c, sizeof c, uint32_t(get("size", sizeof c)));
}

void RunAction(int32_t selector, const std::vector<std::string>& w, bool& returned)
{
    const std::string& a = w[2];
    if (a == "echo" || a == "invert" || a == "read" || a == "write") {
        ImagePass(a == "echo" ? Pass::Echo : a == "invert" ? Pass::Invert : a == "read" ? Pass::Read : Pass::Write);
    } else if (a == "getrect" && w.size() >= 10) {
        RectDataMsg r = Rect(int(Num(w[3])), int(Num(w[4])), int(Num(w[5])), int(Num(w[6])), int(Num(w[7])),
                             int(Num(w[8])), int(Num(w[9])));
        const uint64_t bytes = uint64_t(std::max<long>(0, r.right - r.left)) * std::max<long>(0, r.bottom - r.top) *
                               std::max(0, r.lastPlane - r.firstPlane + 1) *
                               (r.rectNumber == kRectMask ? 1 : BytesPerChannel());
        std::vector<uint8_t> buffer;
        GetRect(r, buffer, bytes);
    } else if (a == "setrect" && w.size() >= 10) {
        RectDataMsg r = Rect(int(Num(w[3])), int(Num(w[4])), int(Num(w[5])), int(Num(w[6])), int(Num(w[7])),
                             int(Num(w[8])), int(Num(w[9])));
        uint64_t bytes = uint64_t(std::max<long>(0, r.right - r.left)) * std::max<long>(0, r.bottom - r.top) *
                         std::max(0, r.lastPlane - r.firstPlane + 1) * BytesPerChannel();
        if (w.size() >= 11)
            bytes = uint64_t(std::max<long>(0, Num(w[10])));
        bytes = std::min<uint64_t>(bytes, RpcMsgPad::MaxDataStreamSize);
        std::vector<uint8_t> buffer(bytes, 0x5A);
        SetRect(r, buffer, bytes);
    } else if (a == "send" && w.size() >= 5) {
        const uint32_t size = uint32_t(Num(w[4]));
        // The pad holds at most one block whatever msg_size claims.
        std::vector<uint8_t> payload(std::clamp<uint32_t>(size, 4, RpcMsgPad::MaxDataSize), 0);
        const uint32_t field = w.size() >= 6 ? uint32_t(Num(w[5])) : size;
        std::memcpy(payload.data(), &field, 4);
        Send(int32_t(Num(w[3])), payload.data(), size);
    } else if (a == "progress" && w.size() >= 5) {
        ProgressMsg m;
        m.done = int32_t(Num(w[3]));
        m.total = int32_t(Num(w[4]));
        Send(S2M_Progress, &m, m.size);
    } else if (a == "abort") {
        Send(S2M_TestAbort, nullptr, 0);
    } else if (a == "property" && w.size() >= 5) {
        PropertyMsg m;
        m.signature = Code4(w[3]);
        m.key = Code4(w[4]);
        Send(S2M_GetProperty, &m, m.size);
        PropertyMsg reply;
        LoadRecord(g_link.pad(), reply);
        std::string text;
        if (reply.complex) {
            HandleMsg h;
            h.handle = reply.complex;
            Send(S2M_GetPIHandleSize, &h, h.size);
            Int32Msg size;
            LoadRecord(g_link.pad(), size);
            if (size.value > 0) {
                text.resize(size_t(size.value));
                Send(S2M_LoadHandleMemory, &h, h.size);
                ReceiveDataBlock<SlaveStreamCodes>(g_link, text.data(), text.size());
                // The stream's last block is answered by our next request.
            }
            Send(S2M_DisposePIHandle, &h, h.size);
        }
        Note("property " + w[4] + " error=" + std::to_string(reply.error) + " text=" + text);
    } else if (a == "readparams") {
        Send(S2M_ReadParameters, nullptr, 0);
        Int32Msg size;
        LoadRecord(g_link.pad(), size);
        // The text follows as a stream once we are ready for it.
        std::string text(size_t(std::max(size.value, 1)), '\0');
        Send(S2M_ClearToSend, nullptr, 0);
        if (!ReceiveDataBlock<SlaveStreamCodes>(g_link, text.data(), text.size()))
            Leave(1);
        if (size.value == 0)
            text.clear();
        std::string flat;
        for (char c : text)
            flat += c == '\n' ? std::string("\\n") : std::string(1, c);
        Note("params " + flat);
    } else if (a == "writeparams") {
        std::string text;
        for (size_t i = 3; i < w.size(); ++i)
            text += (i > 3 ? " " : "") + w[i];
        text = Unescape(text);
        Int32Msg m;
        m.value = int32_t(text.size());
        Send(S2M_WriteParameters, &m, m.size);
        if (g_link.pad().get_msg_code() == M2S_ClearToSend && !text.empty())
            SendDataBlock<SlaveStreamCodes>(g_link, text.data(), text.size());
        if (g_link.pad().get_msg_code() == M2S_Handle) {
            HandleMsg h;
            LoadRecord(g_link.pad(), h);
            Note("descriptor " + std::to_string(h.handle != 0));
        }
    } else if (a == "suite" && w.size() >= 6) {
        SuiteMsg m;
        m.acquire = uint8_t(Num(w[3]));
        std::strncpy(m.name, w[4].c_str(), sizeof m.name - 1);
        m.version = int32_t(Num(w[5]));
        Send(S2M_AcquireOrReleaseSuite, &m, m.size);
        Int32Msg reply;
        LoadRecord(g_link.pad(), reply);
        Note("suite " + w[3] + " result=" + std::to_string(reply.value));
    } else if (a == "handle" && w.size() >= 4) {
        // A host handle filled through the link and read back.
        Int32Msg size;
        size.value = int32_t(Num(w[3]));
        Send(S2M_NewPIHandle, &size, size.size);
        HandleMsg h;
        LoadRecord(g_link.pad(), h);
        if (w.size() >= 5)
            h.handle = uint64_t(Num(w[4])); // a handle the host never gave
        std::vector<uint8_t> bytes(size_t(std::max(size.value, 0)));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 13 + 7);
        Send(S2M_StoreHandleMemory, &h, h.size);
        if (g_link.pad().get_msg_code() != M2S_ClearToSend)
            return;
        SendDataBlock<SlaveStreamCodes>(g_link, bytes.data(), bytes.size());
        Send(S2M_GetPIHandleSize, &h, h.size);
        Int32Msg got;
        LoadRecord(g_link.pad(), got);
        std::vector<uint8_t> back(bytes.size());
        Send(S2M_LoadHandleMemory, &h, h.size);
        ReceiveDataBlock<SlaveStreamCodes>(g_link, back.data(), back.size());
        Send(S2M_DisposePIHandle, &h, h.size);
        Note("handle size=" + std::to_string(got.value) + " same=" + std::to_string(back == bytes));
    } else if (a == "make-descriptor") {
        Send(S2M_ActionDescriptorProcs_Make, nullptr, 0);
        ActionMsg24 reply;
        LoadRecord(g_link.pad(), reply);
        Note("descriptor " + std::to_string(reply.object) + " error=" + std::to_string(int32_t(reply.slot16)));
    } else if (a == "exit") {
        Note("exit");
        std::_Exit(0);
    } else if (a == "return") {
        Return(selector, Options(w, 3));
        returned = true;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string link;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--master-link=", 14) == 0)
            link = argv[i] + 14;
    if (link.empty()) {
        std::fprintf(stderr, "fake_engine: started without --master-link\n");
        return 1;
    }
    if (const char* t = std::getenv("ZORPA_FAKE_ENGINE_LOG"))
        g_transcript = t;
    std::vector<std::vector<std::string>> script;
    std::map<std::string, std::string> inited;
    if (const char* path = std::getenv("ZORPA_FAKE_ENGINE_SCRIPT")) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (auto hash = line.find('#'); hash != std::string::npos)
                line.resize(hash);
            auto w = Split(line);
            if (w.empty())
                continue;
            if (w[0] == "die-at" && w.size() > 1)
                g_dieAt = int(Num(w[1]));
            else if (w[0] == "inited")
                inited = Options(w, 1);
            else if (w[0] == "on" && w.size() >= 3)
                script.push_back(w);
        }
    }
    Note("pid " + std::to_string(::getpid()));
    Note("link " + link);
    g_link.beforeSend = CountSend;
    if (!g_link.open(link))
        Leave(1);
    if (!g_link.wait(5000) || g_link.pad().get_msg_code() != M2S_Init)
        Leave(1);
    InitMsg init;
    LoadRecord(g_link.pad(), init);
    InitedMsg reply;
    reply.slave_pid = inited.count("pid") ? uint32_t(Num(inited["pid"])) : uint32_t(::getpid());
    reply.size = inited.count("size") ? uint32_t(Num(inited["size"])) : uint32_t(sizeof reply);
    Send(inited.count("code") ? int32_t(Num(inited["code"])) : S2M_Inited, &reply, sizeof reply);

    const std::map<int32_t, std::string> names = {{M2S_About, "about"},
                                                  {M2S_Parameters, "parameters"},
                                                  {M2S_Prepare, "prepare"},
                                                  {M2S_Start, "start"},
                                                  {M2S_Finish, "finish"}};
    for (;;) {
        const int32_t code = g_link.pad().get_msg_code();
        if (code == M2S_Stop)
            Leave(0);
        auto name = names.find(code);
        if (name == names.end()) {
            Note("unexpected " + std::to_string(code));
            Leave(1);
        }
        Note("selector " + name->second);
        if (code == M2S_About) {
            AboutMsg about;
            LoadRecord(g_link.pad(), about);
        } else {
            LoadRecord(g_link.pad(), g_snapshot);
        }
        bool returned = false, scripted = false;
        for (const auto& w : script) {
            if (w[1] != name->second)
                continue;
            scripted = true;
            RunAction(code, w, returned);
            if (returned)
                break;
        }
        if (!scripted && code == M2S_Start)
            ImagePass(Pass::Echo);
        if (!returned)
            Return(code, {});
    }
}
