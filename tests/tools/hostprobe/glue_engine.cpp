// glue_engine: the engine's link side (the glue library) with a small
// in-process filter of its own instead of the editor, so the slave side is
// tested through the real filter library without the editor.
//
//   glue_engine --master-link=NAME --master-pid=HEX
//   ZORPA_GLUE_ENGINE  words that say what the filter does in Start:
//     invert            invert every colour plane, 64 x 64 tiles through advanceState
//     rows              the same in whole-row bands of 64 rows
//     mask              invert only where the host's selection mask is set
//     params            read the host's descriptor with the read procedures and
//                       write what it read back with the write procedures
//     lock-forever      store "kept" in a new host handle that stays locked and
//                       make it the parameters handle
//     title             put the document title into the error text
//     throw             throw from the entry
//     sleep=MS          sleep before the work
//     result=N          the result word of Start
//   Every selector writes "selector N" to ZORPA_GLUE_ENGINE_LOG when set.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plugin/glue/GlueAPI.h"
#include "plugin/glue/SlaveMain.h"
#include "plugin/link/LinkSupport.h"

using namespace Zorpa::Host;

namespace {

std::vector<std::string> Words()
{
    std::vector<std::string> words;
    if (const char* s = std::getenv("ZORPA_GLUE_ENGINE")) {
        std::istringstream in(s);
        std::string w;
        while (in >> w)
            words.push_back(w);
    }
    return words;
}

bool Has(const std::vector<std::string>& words, const std::string& w)
{
    for (const auto& x : words)
        if (x == w)
            return true;
    return false;
}

std::string Value(const std::vector<std::string>& words, const std::string& key)
{
    for (const auto& x : words)
        if (x.rfind(key + "=", 0) == 0)
            return x.substr(key.size() + 1);
    return {};
}

void Note(const std::string& line)
{
    if (const char* path = std::getenv("ZORPA_GLUE_ENGINE_LOG")) {
        std::ofstream out(path, std::ios::app);
        out << line << "\n";
    }
}

int BytesPerSample(const FilterRecord& fr) { return fr.depth > 8 ? fr.depth / 8 : 1; }

void SetRects(FilterRecord& fr, const VRect& in, const VRect& out, const VRect& mask)
{
    if (BigDocumentStruct* bd = fr.bigDocumentData) {
        bd->inRect32 = in;
        bd->outRect32 = out;
        bd->maskRect32 = mask;
        fr.inRect = fr.outRect = fr.maskRect = Rect16{0, 0, 0, 0};
    } else {
        fr.inRect = Rect16{int16_t(in.top), int16_t(in.left), int16_t(in.bottom), int16_t(in.right)};
        fr.outRect = Rect16{int16_t(out.top), int16_t(out.left), int16_t(out.bottom), int16_t(out.right)};
        fr.maskRect = Rect16{int16_t(mask.top), int16_t(mask.left), int16_t(mask.bottom), int16_t(mask.right)};
    }
}

// Inverts the colour planes in steps of `stepW` x `stepH`.
void Invert(FilterRecord& fr, int stepW, bool useMask)
{
    const int32_t w = fr.bigDocumentData ? fr.bigDocumentData->imageSize32.h : fr.imageSize.h;
    const int32_t h = fr.bigDocumentData ? fr.bigDocumentData->imageSize32.v : fr.imageSize.v;
    const int colour = fr.planes - (fr.inTransparencyMask ? 1 : 0);
    const int bps = BytesPerSample(fr);
    fr.inLoPlane = fr.outLoPlane = 0;
    fr.inHiPlane = fr.outHiPlane = int16_t(colour - 1);
    for (int32_t y = 0; y < h; y += 64) {
        for (int32_t x = 0; x < w; x += stepW) {
            const VRect r{y, x, std::min(h, y + 64), std::min(w, x + stepW)};
            SetRects(fr, r, r, useMask ? r : VRect{0, 0, 0, 0});
            if (fr.advanceState() != noErr)
                throw std::runtime_error("advanceState failed");
            for (int32_t row = 0; row < r.bottom - r.top; ++row) {
                const auto* src = static_cast<const uint8_t*>(fr.inData) + size_t(row) * size_t(fr.inRowBytes);
                auto* dst = static_cast<uint8_t*>(fr.outData) + size_t(row) * size_t(fr.outRowBytes);
                const auto* m = useMask
                                    ? static_cast<const uint8_t*>(fr.maskData) + size_t(row) * size_t(fr.maskRowBytes)
                                    : nullptr;
                for (int32_t col = 0; col < r.right - r.left; ++col) {
                    if (m && m[col] == 0)
                        continue;
                    for (int p = 0; p < colour; ++p) {
                        const size_t at = (size_t(col) * colour + p) * bps;
                        if (bps == 1) {
                            dst[at] = uint8_t(255 - src[at]);
                        } else if (bps == 2) {
                            uint16_t v;
                            std::memcpy(&v, src + at, 2);
                            v = uint16_t(32768 - std::min<uint16_t>(v, 32768));
                            std::memcpy(dst + at, &v, 2);
                        } else {
                            float v;
                            std::memcpy(&v, src + at, 4);
                            v = 1.0f - v;
                            std::memcpy(dst + at, &v, 4);
                        }
                    }
                }
            }
        }
    }
    SetRects(fr, VRect{0, 0, 0, 0}, VRect{0, 0, 0, 0}, VRect{0, 0, 0, 0});
}

// Reads every key of the host's descriptor and writes back what it read:
// texts through both the text handle and the Pascal string, integers pinned
// to 10..20, booleans as read.
void EchoParameters(FilterRecord& fr)
{
    PIDescriptorParameters* dp = fr.descriptorParameters;
    if (!dp || !dp->descriptor)
        return;
    ReadDescriptorProcs* r = dp->readDescriptorProcs;
    WriteDescriptorProcs* w = dp->writeDescriptorProcs;
    PIReadDescriptor token = r->openReadDescriptorProc(dp->descriptor, nullptr);
    PIWriteDescriptor out = w->openWriteDescriptorProc();
    DescriptorKeyID key;
    DescriptorTypeID type;
    int32 flags;
    while (r->getKeyProc(token, &key, &type, &flags)) {
        const std::string t = Zorpa::RPC::string_from_code(type);
        if (t == "TEXT") {
            Handle h = nullptr;
            r->getTextProc(token, &h);
            w->putTextProc(out, key, h);
            unsigned char pascal[256];
            r->getStringProc(token, pascal);
            w->putStringProc(out, key + 1, pascal);
        } else if (t == "long") {
            int32 v = 0;
            r->getPinnedIntegerProc(token, 10, 20, &v);
            w->putIntegerProc(out, key, v);
        } else if (t == "bool") {
            Boolean b = 0;
            r->getBooleanProc(token, &b);
            w->putBooleanProc(out, key, b);
        } else if (t == "doub") {
            double v = 0;
            r->getFloatProc(token, &v);
            w->putFloatProc(out, key, &v);
        }
    }
    r->closeReadDescriptorProc(token);
    PIDescriptorHandle result = nullptr;
    w->closeWriteDescriptorProc(out, &result);
}

void Start(FilterRecord& fr, int16_t* result, const std::vector<std::string>& words)
{
    if (!Value(words, "sleep").empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(Value(words, "sleep").c_str())));
    if (Has(words, "throw"))
        throw std::runtime_error("the glue engine's filter threw");
    if (Has(words, "invert") || Has(words, "mask"))
        Invert(fr, 64, Has(words, "mask") && fr.haveMask);
    if (Has(words, "rows"))
        Invert(fr, 1 << 30, false);
    if (Has(words, "params"))
        EchoParameters(fr);
    if (Has(words, "lock-forever") && fr.handleProcs) {
        Handle h = fr.handleProcs->newProc(5);
        char* p = fr.handleProcs->lockProc(h, 0);
        std::memcpy(p, "kept", 5);
        fr.parameters = h;
    }
    static unsigned char error[256];
    if (Has(words, "title") && fr.propertyProcs) {
        intptr_t simple = 0;
        Handle h = nullptr;
        fr.propertyProcs->getPropertyProc(0x3842494D, 0x7469746C, 0, &simple, &h);
        const int32 size = h ? fr.handleProcs->getSizeProc(h) : 0;
        std::string title;
        if (size > 0) {
            title.assign(fr.handleProcs->lockProc(h, 0), size_t(size));
            fr.handleProcs->unlockProc(h);
        }
        if (h)
            fr.handleProcs->disposeProc(h);
        error[0] = uint8_t(std::min<size_t>(title.size(), 255));
        std::memcpy(error + 1, title.data(), error[0]);
        fr.errorString = error;
    }
    if (!Value(words, "result").empty())
        *result = int16_t(std::atoi(Value(words, "result").c_str()));
}

} // namespace

extern "C" void slave_ENTRYPOINT(int16_t selector, void* record, intptr_t*, int16_t* result)
{
    Note("selector " + std::to_string(selector));
    if (selector == filterSelectorStart)
        Start(*static_cast<FilterRecord*>(record), result, Words());
}

int main(int argc, char** argv) { return Zorpa::Glue::RunSlave(argc, argv); }
