// The plug-in link's speed: a 6000 x 4000 RGBA 8-bit image moved host ->
// engine and engine -> host through the pad in 64-row bands (4 MiB blocks),
// the engine being the scripted test engine; a memcpy of the same bytes in
// the same run as the yardstick; and the cost of an About call, engine start
// to reply. Each Start call starts and stops its engine (BM_StartEmpty): the
// transfers make eight passes over the image per call.
//
//   build/bench/plugin/bench_plugin [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/link/HostInterface.h"
#include "plugin/thunk/ThunkState.h"

using namespace Zorpa::Host;

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kPlanes = 4;
constexpr size_t kBytes = size_t(kWidth) * kHeight * kPlanes;

std::vector<uint8_t> g_in(kBytes, 0x41), g_out(kBytes, 0);
FilterRecord g_fr{};
PlatformData g_platform{0};

VRect Rect(const Rect16& r) { return VRect{r.top, r.left, r.bottom, r.right}; }

// The host's buffers are the images themselves: rows lie kWidth * 4 apart.
OSErr AdvanceState()
{
    const VRect in = Rect(g_fr.inRect), out = Rect(g_fr.outRect);
    g_fr.inData = in.bottom > in.top ? &g_in[(size_t(in.top) * kWidth + in.left) * kPlanes] : nullptr;
    g_fr.inRowBytes = kWidth * kPlanes;
    g_fr.outData = out.bottom > out.top ? &g_out[(size_t(out.top) * kWidth + out.left) * kPlanes] : nullptr;
    g_fr.outRowBytes = kWidth * kPlanes;
    return noErr;
}

std::string Engine()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self = n > 0 ? std::string(path, size_t(n)) : std::string();
    self = self.substr(0, self.rfind('/'));
    return self + "/../../tests/tools/hostprobe/fake_engine";
}

void UseScript(const std::string& text)
{
    const std::string path = "/tmp/zorpa_bench_plugin_" + std::to_string(::getpid()) + ".script";
    std::ofstream(path) << text;
    ::setenv("ZORPA_FAKE_ENGINE_SCRIPT", path.c_str(), 1);
    if (!std::getenv("ZORPA_PLUGIN_ENGINE"))
        ::setenv("ZORPA_PLUGIN_ENGINE", Engine().c_str(), 1);
}

void SetUpRecord()
{
    g_fr = FilterRecord{};
    g_fr.imageSize = Point16{int16_t(kHeight), int16_t(kWidth)};
    g_fr.filterRect = Rect16{0, 0, int16_t(kHeight), int16_t(kWidth)};
    g_fr.planes = kPlanes;
    g_fr.imageMode = plugInModeRGBColor;
    g_fr.depth = 8;
    g_fr.inLayerPlanes = 3;
    g_fr.inTransparencyMask = 1;
    g_fr.advanceState = AdvanceState;
    g_fr.platformData = &g_platform;
}

bool Start(benchmark::State& state)
{
    intptr_t data = 0;
    int16_t result = 0;
    Zorpa::Thunk::do_entrypoint(filterSelectorStart, &g_fr, &data, &result);
    if (result != 0) {
        state.SkipWithError("the Start call failed");
        return false;
    }
    return true;
}

void RunStart(benchmark::State& state, const char* script, size_t bytes)
{
    SetUpRecord();
    UseScript(script);
    for (auto _ : state)
        if (!Start(state))
            break;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// Eight passes over the image per Start, so that starting the engine is a
// small part of each measurement.
constexpr int kPasses = 8;

std::string Passes(const char* action)
{
    std::string script;
    for (int i = 0; i < kPasses; ++i)
        script += std::string("on start ") + action + "\n";
    return script;
}

void BM_HostToEngine(benchmark::State& state) { RunStart(state, Passes("read").c_str(), kPasses * kBytes); }
void BM_EngineToHost(benchmark::State& state) { RunStart(state, Passes("write").c_str(), kPasses * kBytes); }
void BM_RoundTrip(benchmark::State& state) { RunStart(state, Passes("echo").c_str(), 2 * kPasses * kBytes); }
void BM_StartEmpty(benchmark::State& state) { RunStart(state, "on start return\n", 0); }

void BM_Memcpy(benchmark::State& state)
{
    for (auto _ : state) {
        std::memcpy(g_out.data(), g_in.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_About(benchmark::State& state)
{
    UseScript("");
    AboutRecord about{};
    about.platformData = &g_platform;
    for (auto _ : state) {
        intptr_t data = 0;
        int16_t result = 0;
        Zorpa::Thunk::do_entrypoint(filterSelectorAbout, &about, &data, &result);
        if (result != 0) {
            state.SkipWithError("the About call failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostToEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineToHost)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartEmpty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_About)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
