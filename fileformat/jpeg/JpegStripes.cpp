// One stripe of a gray picture decoded by a decompressor of its own (see
// JpegStripes.h). libjpeg leaves a fatal error through error_exit, which
// jumps back to Run below; Run's frame and the small op functions hold no
// object with a destructor, and everything with one lives in
// DecodeJpegStripe's frame, outside the jumps.
#include "fileformat/jpeg/JpegStripes.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include <jpeglib.h>
#include <unistd.h>
#if defined(__linux__)
#include <sched.h>
#endif

namespace Zorpa::Document::FileFormat {

namespace {

constexpr int kBandRows = 64;
// Rows skipped a call: a stop is seen within one such call.
constexpr int kSkipRows = 256;
// A read of the file descriptor: libjpeg's fast Huffman decoder wants at
// least 512 bytes a block in the buffer.
constexpr int64_t kReadChunk = int64_t(256) << 10;

struct StripeDecoder
{
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    std::jmp_buf jump;
    jpeg_source_mgr src;
    JpegStripeBytes bytes;
    int64_t next = 0; // the next byte to hand libjpeg
    bool hitEnd = false;
    bool created = false;
    uint8_t* chunk = nullptr; // kReadChunk bytes for reads of a descriptor
    uint8_t fakeEnd[2] = {0xFF, JPEG_EOI};
};

StripeDecoder* DecoderOf(j_common_ptr cinfo) { return static_cast<StripeDecoder*>(cinfo->client_data); }
StripeDecoder* DecoderOf(j_decompress_ptr cinfo) { return static_cast<StripeDecoder*>(cinfo->client_data); }

void ErrorExit(j_common_ptr cinfo) { std::longjmp(DecoderOf(cinfo)->jump, 1); }

// Messages are not shown: a stripe that meets one is thrown away, and the
// serial decode that replaces it shows its own.
void OutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    StripeDecoder* s = DecoderOf(cinfo);
    int64_t n = 0;
    if (s->next < s->bytes.size) {
        if (s->bytes.data) {
            n = s->bytes.size - s->next;
            s->src.next_input_byte = s->bytes.data + s->next;
        } else {
            const ssize_t got =
                ::pread(s->bytes.fd, s->chunk, size_t(std::min(kReadChunk, s->bytes.size - s->next)), off_t(s->next));
            n = got > 0 ? int64_t(got) : 0;
            s->src.next_input_byte = s->chunk;
        }
    }
    if (n <= 0) {
        // As the reader's own source does at the end of the data.
        s->hitEnd = true;
        s->src.next_input_byte = s->fakeEnd;
        n = 2;
    } else {
        s->next += n;
    }
    s->src.bytes_in_buffer = size_t(n);
    return TRUE;
}

void TermSource(j_decompress_ptr) {}

using Op = void (*)(StripeDecoder* s, void* args);

// op with the error exit armed; false when libjpeg failed.
bool Run(StripeDecoder* s, Op op, void* args) noexcept
{
    if (setjmp(s->jump) != 0)
        return false;
    op(s, args);
    return true;
}

struct RowsArgs
{
    JSAMPROW* rows;
    int wanted;
    int got;
    bool raw;
};

void ReadRows(StripeDecoder* s, void* p)
{
    auto* a = static_cast<RowsArgs*>(p);
    while (a->got < a->wanted) {
        JDIMENSION n = 0;
        if (a->raw) {
            JSAMPARRAY planes[1] = {a->rows + a->got};
            n = jpeg_read_raw_data(&s->d, planes, DCTSIZE);
        } else {
            n = jpeg_read_scanlines(&s->d, a->rows + a->got, JDIMENSION(a->wanted - a->got));
        }
        if (n == 0)
            break;
        a->got += int(n);
    }
}

bool StopAsked(const JpegStripeTask& task)
{
    return (task.stop && task.stop->load(std::memory_order_acquire)) ||
           DataStorage::ProgressData::IsCanceled(task.progress);
}

// The decode between the set-up and the tear-down; true when every row of
// the stripe moved. BandToPlane may throw (memory); that ends the stripe.
bool DecodeRows(StripeDecoder* s, JpegStripeTask& task, uint8_t* band, JSAMPROW* rows, size_t rowBytes)
{
    static const int kGray[] = {DataStorage::kChannelGray};
    for (int y = 0; y < task.first;) {
        if (StopAsked(task))
            return false;
        struct SkipArgs
        {
            int count;
        } skip{std::min(kSkipRows, task.first - y)};
        if (!Run(
                s,
                [](StripeDecoder* d, void* p) {
                    jpeg_skip_scanlines(&d->d, JDIMENSION(static_cast<SkipArgs*>(p)->count));
                },
                &skip))
            return false;
        y += skip.count;
        if (int(s->d.output_scanline) != y)
            return false;
    }
    for (int y0 = task.first; y0 < task.end; y0 += kBandRows) {
        if (StopAsked(task))
            return false;
        RowsArgs args{rows, std::min(kBandRows, task.end - y0), 0, task.raw};
        if (!Run(s, &ReadRows, &args) || args.got < args.wanted)
            return false;
        try {
            BandToPlane(*task.plane, kGray, 1, y0, args.got, band, rowBytes);
        } catch (...) {
            return false;
        }
        task.rowsDone.store(y0 + args.got - task.first, std::memory_order_release);
    }
    return true;
}

} // namespace

namespace {
std::atomic<int> g_running{0};
} // namespace

int JpegStripesRunning() noexcept { return g_running.load(std::memory_order_acquire); }

void DecodeJpegStripe(JpegStripeTask& task) noexcept
{
    g_running.fetch_add(1, std::memory_order_acq_rel);
    struct Running
    {
        ~Running() { g_running.fetch_sub(1, std::memory_order_acq_rel); }
    } running;
    task.clean.store(false, std::memory_order_relaxed);
    if (!task.bytes.Usable() || !task.plane || task.first < 0 || task.first >= task.end || task.end > task.height ||
        (task.raw && task.first != 0))
        return;
    std::unique_ptr<StripeDecoder> holder;
    std::unique_ptr<uint8_t[]> chunk;
    std::unique_ptr<uint8_t[]> band;
    std::unique_ptr<JSAMPROW[]> rows;
    try {
        holder = std::make_unique<StripeDecoder>();
        if (!task.bytes.data)
            chunk.reset(new uint8_t[size_t(kReadChunk)]);
    } catch (...) {
        return;
    }
    StripeDecoder* s = holder.get();
    s->bytes = task.bytes;
    s->chunk = chunk.get();
    s->d.err = jpeg_std_error(&s->err);
    s->err.error_exit = &ErrorExit;
    s->err.output_message = &OutputMessage;
    s->d.client_data = s;
    if (!Run(
            s,
            [](StripeDecoder* d, void*) {
                jpeg_CreateDecompress(&d->d, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
                d->created = true;
            },
            nullptr)) {
        if (s->created)
            Run(
                s, [](StripeDecoder* d, void*) { jpeg_destroy_decompress(&d->d); }, nullptr);
        return;
    }
    s->d.client_data = s;
    s->d.mem->max_memory_to_use = task.maxMemory;
    s->src.init_source = &InitSource;
    s->src.fill_input_buffer = &FillInputBuffer;
    s->src.skip_input_data = &JpegFileStruct::SkipInputData;
    s->src.resync_to_restart = &jpeg_resync_to_restart;
    s->src.term_source = &TermSource;
    s->src.next_input_byte = nullptr;
    s->src.bytes_in_buffer = 0;
    s->d.src = &s->src;

    struct Header
    {
        int result;
        bool raw;
    } header{0, task.raw};
    bool ok = Run(
        s,
        [](StripeDecoder* d, void* p) {
            auto* h = static_cast<Header*>(p);
            h->result = jpeg_read_header(&d->d, TRUE);
            // The frame the reader checked before it cut the picture.
            const jpeg_decompress_struct& c = d->d;
            if (h->result != JPEG_HEADER_OK || c.num_components != 1 || c.jpeg_color_space != JCS_GRAYSCALE ||
                c.out_color_space != JCS_GRAYSCALE || c.data_precision != 8 || c.progressive_mode || c.arith_code ||
                c.comp_info[0].h_samp_factor != 1 || c.comp_info[0].v_samp_factor != 1) {
                h->result = -1;
                return;
            }
            d->d.raw_data_out = h->raw ? TRUE : FALSE;
            jpeg_start_decompress(&d->d);
        },
        &header);
    ok = ok && header.result == JPEG_HEADER_OK && int(s->d.output_width) == task.width &&
         int(s->d.output_height) == task.height && s->d.output_components == 1;
    if (ok) {
        // Raw rows are whole blocks wide (libjpeg writes the last block's
        // padding columns too).
        const size_t rowBytes =
            task.raw ? size_t(s->d.comp_info[0].width_in_blocks) * DCTSIZE : size_t(s->d.output_width);
        try {
            band.reset(new uint8_t[rowBytes * kBandRows]);
            rows.reset(new JSAMPROW[kBandRows]);
        } catch (...) {
            ok = false;
        }
        if (ok) {
            for (int i = 0; i < kBandRows; ++i)
                rows[size_t(i)] = band.get() + rowBytes * size_t(i);
            ok = DecodeRows(s, task, band.get(), rows.get(), rowBytes);
        }
    }
    // A warning (corrupt data), an error or data that ran out: the picture
    // is decoded again on the serial road.
    ok = ok && s->err.num_warnings == 0 && !s->hitEnd;
    Run(
        s, [](StripeDecoder* d, void*) { jpeg_destroy_decompress(&d->d); }, nullptr);
    task.clean.store(ok, std::memory_order_release);
}

namespace {

// The ends of the stripes above the last of n that all take time t, from
// the top: stripe k covering [s, e) takes entropy e + (rest + move) (e - s).
// The last stripe's time with those ends comes back.
double LastStripeTime(double height, int n, double t, const JpegStripeCosts& c, std::vector<double>& ends)
{
    ends.clear();
    double s = 0.0;
    const double poolRow = c.rest + c.move;
    for (int k = 0; k + 1 < n; ++k) {
        s = std::min(height, (t + poolRow * s) / (c.entropy + poolRow));
        ends.push_back(s);
    }
    return c.entropy * height + c.rest * (height - s);
}

// The common time of n stripes (bisection: the last stripe's time falls as
// t grows, while t rises).
double StripesTime(double height, int n, const JpegStripeCosts& c, std::vector<double>& ends)
{
    double lo = c.entropy * height;
    double hi = (c.entropy + c.rest) * height;
    for (int i = 0; i < 60; ++i) {
        const double t = 0.5 * (lo + hi);
        if (LastStripeTime(height, n, t, c, ends) > t)
            lo = t;
        else
            hi = t;
    }
    return LastStripeTime(height, n, hi, c, ends) > hi ? LastStripeTime(height, n, hi, c, ends) : hi;
}

} // namespace

std::vector<int> JpegStripeStarts(int height, int stripes, const JpegStripeCosts& costs, double gain)
{
    std::vector<int> starts{0};
    if (stripes <= 1 || height <= kBandRows || !(costs.entropy > 0.0) || !(costs.rest > 0.0) || costs.move < 0.0)
        return starts;
    const double h = double(height);
    const double serial = (costs.entropy + costs.rest) * h;
    std::vector<double> ends;
    int n = 1;
    double time = serial;
    while (n < stripes) {
        const double next = StripesTime(h, n + 1, costs, ends);
        if (!(next < time) || time - next < gain * serial)
            break;
        time = next;
        ++n;
    }
    if (n == 1)
        return starts;
    StripesTime(h, n, costs, ends);
    for (const double end : ends) {
        const int row = int(std::lround(end / kBandRows)) * kBandRows;
        if (row > starts.back() && row < height)
            starts.push_back(row);
    }
    return starts;
}

int JpegIdleProcessors() noexcept
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cpus = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    if (!file)
        return cpus;
    double averages[3] = {};
    int running = 0;
    int threads = 0;
    const int read =
        std::fscanf(file, "%lf %lf %lf %d/%d", &averages[0], &averages[1], &averages[2], &running, &threads);
    std::fclose(file);
    return read == 5 ? std::max(0, cpus - running) : cpus;
#else
    return int(std::thread::hardware_concurrency());
#endif
}

JpegStripeCosts JpegStripeCostsFor(double bitsPerBlock)
{
    // Nanoseconds a block, fitted to whole and skipped decodes of a smooth
    // (27 bits a block) and a grainy (358 bits a block) 24 MP picture, and
    // to the stripes' own times.
    const double b = std::max(0.0, bitsPerBlock);
    JpegStripeCosts c;
    c.entropy = 2.9 + 0.173 * b;
    c.rest = 5.2 + 0.086 * b;
    c.move = 4.0;
    return c;
}

} // namespace Zorpa::Document::FileFormat
