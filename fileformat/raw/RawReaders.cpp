// Sensor-layout readers: see RawReaders.h.
#include "fileformat/raw/RawReaders.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawCalibration.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Turns LibRaw's unpacked samples into 16-bit planes: a reader checks the frame, sets the output
// size, counts histograms, derives the levels and assigns the plane last, so a failed check leaves
// the target as it was. The order matters, because the neutral is computed from the histograms and
// the dark levels. Failures pass through Fail, which keeps its text in this per-thread pointer.
// Success does not clear it, so the text has meaning only after a reader returned false on the
// same thread.
thread_local const char* tLastError = "";

// Keeps the pointer and not a copy, so the text must outlive the call, as string literals do.
bool Fail(const char* text)
{
    tLastError = text;
    qCCritical(lcFf) << text;
    return false;
}

// Stored in a pattern as a char and read back through uint8_t pointers, so it compares above every
// channel count and the tests on the colour index drop the sample.
constexpr uint8_t kNoColor = 0xFF;

// The raw frame as LibRaw left it: samples, row stride in samples, sizes.
struct Frame
{
    // Borrowed from the LibRaw object, which must keep its raw data while a Frame is in use.
    const uint16_t* raw = nullptr;
    int rawWidth = 0, rawHeight = 0, stride = 0;
    int width = 0, height = 0, top = 0, left = 0;
};

Frame FrameOf(LibRaw& p)
{
    const libraw_rawdata_t& rd = p.imgdata.rawdata;
    Frame f;
    f.raw = rd.raw_image;
    f.rawWidth = rd.sizes.raw_width;
    f.rawHeight = rd.sizes.raw_height;
    // raw_pitch counts bytes, two per sample: a pitch of 12032 gives 6016 samples for a frame 6000
    // wide. A pitch of zero falls back to the width, so rows never overlap.
    f.stride = std::max<int>(rd.sizes.raw_pitch / 2, f.rawWidth);
    f.width = rd.sizes.width;
    f.height = rd.sizes.height;
    f.top = rd.sizes.top_margin;
    f.left = rd.sizes.left_margin;
    return f;
}

bool HasSamples(const Frame& f) { return f.raw && f.rawWidth > 0 && f.rawHeight > 0; }

// The visible rectangle lies inside the frame.
bool VisibleInside(const Frame& f)
{
    return f.width > 0 && f.height > 0 && f.top >= 0 && f.left >= 0 && int64_t(f.left) + f.width <= f.rawWidth &&
           int64_t(f.top) + f.height <= f.rawHeight;
}

void ClearHistograms(CameraSensor& s, int channels)
{
    // One counter for each 16-bit value, so a sample can index its histogram without a range
    // check.
    s.Histograms.assign(size_t(channels), std::vector<uint32_t>(65536, 0));
}

// Positive modulo of a frame coordinate relative to the visible origin.
inline uint32_t Rel(int v, int origin, int period)
{
    // The remainder in C++ keeps the sign of the dividend, and samples left of or above the
    // visible area have negative offsets. With v 0, origin 5 and period 6 the remainder is -5,
    // which becomes 1.
    const int r = (v - origin) % period;
    return uint32_t(r < 0 ? r + period : r);
}

// The colour of frame samples along one row, for patterns of a given period
// across (2, 4 or 6): cells of the row's pattern line, stepped without a
// division per sample. Unknown colours are 0xFF.
struct RowColors
{
    const uint8_t* cells; // pattern line of this row
    int period;
    int start; // index of frame column 0
};

// Counts every sample of the frame into the histogram of its colour
// (unknown colours skipped), in parallel row bands merged at the end (up to
// the largest sample seen, usually 12 or 14 bits of the 16). One band
// counts straight into the sensor's histograms. A band of its own clears and
// merges channels x 64 K counters, so each band counts at least four times
// that many samples, and there are no more bands than the pool has threads:
// a small frame, or a pool of one thread, is counted in one band.
template <class RowOf>
void CountFrame(CameraSensor& s, const Frame& f, int channels, RowOf rowOf)
{
    ClearHistograms(s, channels);
    JobsPool::instance(); // made now, so that its size is known
    const int64_t threads = JobsPool::IsSerial() ? 1 : std::max(1, JobsPool::ThreadCount());
    const int64_t samplesPerBand = int64_t(channels) * 65536 * 4;
    const int64_t samples = int64_t(f.rawWidth) * int64_t(f.rawHeight);
    // With three channels a band needs 786432 samples, so a 6000 x 4000 frame could fill 30 bands,
    // and a pool of 8 threads lowers that to 8. The outer maximum lifts a small frame's zero to
    // one.
    const int bands = int(std::max<int64_t>(1, std::min({threads, int64_t(f.rawHeight), samples / samplesPerBand})));
    std::vector<std::vector<uint32_t>> partial(bands > 1 ? size_t(bands) * size_t(channels) : 0);
    std::vector<uint32_t> largest(size_t(bands), 0);
    JobsPool::ParallelFor(0, uint32_t(bands), [&](uint32_t b0, uint32_t b1) {
        for (uint32_t b = b0; b < b1; ++b) {
            uint32_t* hist[4] = {nullptr, nullptr, nullptr, nullptr};
            for (int c = 0; c < channels; ++c) {
                if (bands == 1) {
                    hist[c] = s.Histograms[size_t(c)].data();
                    continue;
                }
                std::vector<uint32_t>& h = partial[size_t(b) * size_t(channels) + size_t(c)];
                h.assign(65536, 0);
                hist[c] = h.data();
            }
            uint16_t top = 0;
            // Neighbouring bands compute the same boundary, so no row is missed or counted twice:
            // 10 rows in 3 bands give 0 to 3, 3 to 6 and 6 to 10.
            const int y0 = int(int64_t(f.rawHeight) * b / bands);
            const int y1 = int(int64_t(f.rawHeight) * (b + 1) / bands);
            for (int y = y0; y < y1; ++y) {
                const uint16_t* row = f.raw + size_t(y) * size_t(f.stride);
                const RowColors rc = rowOf(y);
                int k = rc.start;
                for (int x = 0; x < f.rawWidth; ++x) {
                    const uint8_t c = rc.cells[k];
                    if (++k == rc.period)
                        k = 0;
                    const uint16_t v = row[x];
                    top = v > top ? v : top;
                    if (c < channels)
                        ++hist[c][v];
                }
            }
            largest[b] = top;
        }
    });
    if (bands == 1)
        return;
    // The merge includes this value. With 16383 as the largest sample, 16384 counters per channel
    // and band are added instead of 65536.
    const uint32_t last = *std::max_element(largest.begin(), largest.end());
    for (int b = 0; b < bands; ++b)
        for (int c = 0; c < channels; ++c) {
            const uint32_t* src = partial[size_t(b) * size_t(channels) + size_t(c)].data();
            uint32_t* dst = s.Histograms[size_t(c)].data();
            for (uint32_t i = 0; i <= last; ++i)
                dst[i] += src[i];
        }
}

// Output plane of w x h with the channel list ids (16-bit) from pixel rows
// filled by fill(y, rowPointer) (zeroed first); bands of 64 rows (whole
// tile rows) are filled and written in parallel.
template <class Fill>
PixelPlane MakeMosaic(const std::vector<int>& ids, int w, int h, Fill fill)
{
    // The mask says which channels exist but not their order; format keeps the order of ids, in
    // which fill writes the values of a pixel.
    uint32_t mask = 0;
    for (int id : ids)
        mask |= 1u << id;
    PixelPlane out(mask, kType16, QSize(w, h));
    const PixelFormat format(ids, kType16);
    const size_t n = ids.size();
    // Rounded up to keep a short last band: 100 rows give 2 bands, rows 0 to 63 and 64 to 99.
    // Bands start at multiples of 64 so that two jobs never write into the same tile row.
    const uint32_t bands = uint32_t((h + 63) / 64);
    JobsPool::ParallelFor(0, bands, [&](uint32_t b0, uint32_t b1) {
        std::vector<uint16_t> band(size_t(w) * 64 * n);
        for (uint32_t b = b0; b < b1; ++b) {
            const int y0 = int(b) * 64, y1 = std::min(h, y0 + 64);
            // The buffer serves several bands, and a mosaic's fill sets only one channel of a
            // pixel; without this, values of the previous band would show up in the others.
            std::fill(band.begin(), band.end(), uint16_t(0));
            for (int y = y0; y < y1; ++y)
                fill(y, band.data() + size_t(y - y0) * size_t(w) * n);
            DataStorage::setPlaneData(out, Rect(0, y0, w, y1), band.data(), 0, format);
        }
    });
    return out;
}

// Needs filled histograms and one threshold for each of them. Dark levels already present are
// kept, and measured ones are appended in channel order; the neutral comes last because it takes
// the dark levels as input.
void FinishLevels(CameraSensor& s, const std::vector<uint64_t>& thresholds)
{
    if (s.BlackLevels.empty())
        for (size_t c = 0; c < s.Histograms.size(); ++c)
            s.BlackLevels.push_back(uint16_t(DarkLevelFromHistogram(s.Histograms[c], thresholds[c])));
    s.AutoNeutral = AutoNeutralFromHistograms(s.Histograms, s.BlackLevels);
}

std::vector<int> RgbIds(const CameraSensor& s)
{
    if (s.Colors == 1)
        return {DataStorage::kChannelGray};
    return {DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue};
}

// Unpacks the 32 bits of filters into 16 two-bit codes, lowest bits first, code i going to row i /
// 2 and column i % 2. A low byte of 0x94 gives 0, 1, 1, 2, which with the letters RGBG reads R G
// over G B. Without letters the bare codes are kept, so four filter colours stay apart even where
// color_num_by_char has no index for them.
QByteArray TwoColumnTable(const libraw_iparams_t& id, bool letters)
{
    QByteArray t(16, 0);
    for (int i = 0; i < 16; ++i) {
        const unsigned code = (id.filters >> (2 * i)) & 3;
        t[i] = char(letters ? color_num_by_char(id.cdesc[code]) : uint8_t(code));
    }
    return t;
}

// Builds the 4 x 4 cell from the four lowest codes, a 2 x 2 block, with one order for even rows
// and another for odd ones. With a low byte of 0x94 and the letters RGBG, even rows become G R G B
// and odd rows G B G R.
QByteArray DiagonalTable(const libraw_iparams_t& id)
{
    auto F = [&](int r, int c) { return char(color_num_by_char(id.cdesc[(id.filters >> (((r * 2) + c) * 2)) & 3])); };
    const char row0[4] = {F(1, 0), F(0, 0), F(0, 1), F(1, 1)};
    const char row1[4] = {F(0, 1), F(1, 1), F(1, 0), F(0, 0)};
    QByteArray t;
    for (int r = 0; r < 4; ++r)
        t.append(r % 2 ? row1 : row0, 4);
    return t;
}

QByteArray XTransTable(const libraw_iparams_t& id)
{
    QByteArray t(36, 0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            // The code is checked before it indexes cdesc; one outside 0 to 3 marks the cell as
            // unknown.
            const int code = id.xtrans[r][c];
            t[r * 6 + c] = char(code >= 0 && code < 4 ? color_num_by_char(id.cdesc[code]) : kNoColor);
        }
    return t;
}

} // namespace

const char* LastReaderError() { return tLastError; }

uint8_t color_num_by_char(char letter)
{
    switch (letter) {
    case 'R': return 0;
    case 'G': return 1;
    case 'B': return 2;
    case 'E': return 3;
    default: qCCritical(lcFf) << "color_num_by_char: unknown component in raw data"; return kNoColor;
    }
}

bool ReadBayerImage(CameraSensor& s, PixelPlane& target, LibRaw& p)
{
    const libraw_iparams_t& id = p.imgdata.idata;
    const bool fujiDng = s.FujiWidth > 0 && s.DngVersion != 0;
    int period;
    int rowPeriod;
    if (s.XTrans) {
        s.Pattern = XTransTable(id);
        period = 6;
        rowPeriod = 6;
    } else if (fujiDng) {
        s.Pattern = DiagonalTable(id);
        period = 4;
        rowPeriod = 4;
    } else {
        s.Pattern = TwoColumnTable(id, true);
        period = 2;
        rowPeriod = 8;
    }
    Frame f = FrameOf(p);
    if (!HasSamples(f))
        return Fail("ReadBayerImage: rawdata -> raw image is null");
    if (s.Monochrome)
        return Fail("ReadImage: unsupported image type or colorspace");
    // For this layout the whole raw frame becomes the output, so the margins are zeroed before the
    // check, and the right and bottom margins below come out as 0.
    if (fujiDng) {
        f.width = f.rawWidth;
        f.height = f.rawHeight;
        f.top = f.left = 0;
    }
    if (!VisibleInside(f))
        return Fail("ReadBayerImage: Access violation in read image");
    s.OutputWidth = f.width;
    s.OutputHeight = f.height;
    s.RightMargin = f.rawWidth - f.left - f.width;
    s.BottomMargin = f.rawHeight - f.top - f.height;

    const QByteArray pattern = s.Pattern;
    const uint8_t* cells = reinterpret_cast<const uint8_t*>(pattern.constData());
    const int cols = s.XTrans ? 6 : (fujiDng ? 4 : 2);
    // Rows and columns are taken relative to the visible origin because CountFrame also visits the
    // margins, whose samples need their colour too.
    auto rowOf = [&](int y) {
        return RowColors{cells + Rel(y, f.top, rowPeriod) * uint32_t(cols), period, int(Rel(0, f.left, period))};
    };
    CountFrame(s, f, 3, rowOf);
    // The thresholds follow the whole frame, margins included, because that is what was counted.
    // For 6000 x 4000 samples they are 6, 12 and 6 million; X-Trans doubles these and ExrSensor
    // multiplies them by 8.
    const uint64_t n = uint64_t(f.rawWidth) * uint64_t(f.rawHeight) * (s.ExrSensor ? 8 : 1);
    FinishLevels(s, s.XTrans ? std::vector<uint64_t>{n / 2, n, n / 2} : std::vector<uint64_t>{n / 4, n / 2, n / 4});

    target = MakeMosaic(RgbIds(s), f.width, f.height, [&](int y, uint16_t* out) {
        const uint16_t* row = f.raw + size_t(y + f.top) * size_t(f.stride) + size_t(f.left);
        const uint8_t* line = cells + Rel(y + f.top, f.top, rowPeriod) * uint32_t(cols);
        int k = 0; // visible column 0 is pattern column 0
        for (int x = 0; x < f.width; ++x) {
            const uint8_t c = line[k];
            if (++k == period)
                k = 0;
            if (c < 3)
                out[size_t(x) * 3 + c] = row[x];
        }
    });
    return true;
}

bool ReadGMCYImage(CameraSensor& s, PixelPlane& target, LibRaw& p)
{
    s.Pattern = TwoColumnTable(p.imgdata.idata, false);
    const Frame f = FrameOf(p);
    if (!HasSamples(f))
        return Fail("ReadGMCYImage: rawdata -> raw image is null");
    if (s.Monochrome || s.BitsPerSample <= 8)
        return Fail("ReadGMCYImage: not supported color space");
    if (!VisibleInside(f))
        return Fail("ReadGMCYImage: Access violation in read image");
    s.OutputWidth = f.width;
    s.OutputHeight = f.height;
    s.RightMargin = f.rawWidth - f.left - f.width;
    s.BottomMargin = f.rawHeight - f.top - f.height;
    const QByteArray pattern = s.Pattern;
    const uint8_t* cells = reinterpret_cast<const uint8_t*>(pattern.constData());
    auto colorOf = [&](int x, int y) { return cells[Rel(y, f.top, 8) * 2 + Rel(x, f.left, 2)]; };
    CountFrame(s, f, 4, [&](int y) { return RowColors{cells + Rel(y, f.top, 8) * 2, 2, int(Rel(0, f.left, 2))}; });
    // With the list emptied, FinishLevels measures all four levels and keeps none that were there
    // before.
    s.BlackLevels.clear();
    const uint64_t t = uint64_t(s.OutputWidth) * uint64_t(s.OutputHeight) / 4;
    FinishLevels(s, {t, t, t, t});
    s.AsShotNeutral = s.AutoNeutral;
    for (size_t c = 0; c < 4 && c < s.AsShotNeutral.size(); ++c) {
        const double v = s.AsShotNeutral[c];
        // The gains are the reciprocals of the neutral, so 0.5 becomes 2.0. A neutral of zero or
        // less gives 1, which avoids a division by zero.
        s.WhiteBalance[c] = v > 0.0 ? float(1.0 / v) : 1.0f;
    }
    const std::vector<int> ids{DataStorage::kChannelGreen, DataStorage::kChannelCyan, DataStorage::kChannelMagenta,
                               DataStorage::kChannelYellow};
    target = MakeMosaic(ids, f.width, f.height, [&](int y, uint16_t* out) {
        const uint16_t* row = f.raw + size_t(y + f.top) * size_t(f.stride) + size_t(f.left);
        for (int x = 0; x < f.width; ++x)
            out[size_t(x) * 4 + colorOf(x + f.left, y + f.top)] = row[x];
    });
    return true;
}

bool ReadFullColorImage(CameraSensor& s, PixelPlane& target, LibRaw& p)
{
    const libraw_rawdata_t& rd = p.imgdata.rawdata;
    Frame f = FrameOf(p);
    if (!rd.color4_image && !rd.color3_image && !rd.raw_image)
        return Fail("ReadFullColorImage: rawdata and color4_image are null");
    const int colors = s.Colors == 1 ? 1 : 3;
    if ((colors == 1 && !rd.raw_image) || (colors == 3 && !rd.color4_image && !rd.color3_image) || f.rawWidth <= 0 ||
        f.rawHeight <= 0)
        return Fail("ReadFullColorImage: empty data-source");
    if (!VisibleInside(f))
        return Fail("ReadFullColorImage: Access violation in read image");
    s.OutputWidth = f.width;
    s.OutputHeight = f.height;
    s.RightMargin = f.rawWidth - f.left - f.width;
    s.BottomMargin = f.rawHeight - f.top - f.height;
    // color4_image wins when both colour images exist; its fourth value is never read but counts
    // in the pixel size. The pitch is turned from bytes into pixels: 48000 bytes at 4 values of 2
    // bytes are 6000 pixels.
    const int pixelValues = rd.color4_image ? 4 : 3;
    const int pitch = rd.color4_image || rd.color3_image
                          ? std::max<int>(int(rd.sizes.raw_pitch) / (2 * pixelValues), f.rawWidth)
                          : f.stride;
    auto sample = [&](int x, int y, int c) -> uint16_t {
        const size_t i = size_t(y) * size_t(pitch) + size_t(x);
        if (colors == 1)
            return rd.raw_image[size_t(y) * size_t(f.stride) + size_t(x)];
        return rd.color4_image ? rd.color4_image[i][c] : rd.color3_image[i][c];
    };
    ClearHistograms(s, colors);
    for (int y = 0; y < f.rawHeight; ++y)
        for (int x = 0; x < f.rawWidth; ++x)
            for (int c = 0; c < colors; ++c)
                ++s.Histograms[size_t(c)][sample(x, y, c)];
    const uint64_t n = uint64_t(f.rawWidth) * uint64_t(f.rawHeight);
    std::vector<uint64_t> thresholds(size_t(colors), n / 4);
    if (colors > 1)
        thresholds[1] = n / 2;
    FinishLevels(s, thresholds);
    target = MakeMosaic(RgbIds(s), f.width, f.height, [&](int y, uint16_t* out) {
        for (int x = 0; x < f.width; ++x)
            for (int c = 0; c < colors; ++c)
                out[size_t(x) * size_t(colors) + size_t(c)] = sample(x + f.left, y + f.top, c);
    });
    return true;
}

bool ReadDirectRafImage(CameraSensor& s, PixelPlane& target, LibRaw& p)
{
    s.Pattern = DiagonalTable(p.imgdata.idata);
    s.PatternKind = 2;
    const Frame f = FrameOf(p);
    if (!HasSamples(f))
        return Fail("ReadDirectRafImage: rawdata -> raw image is null");
    // The right and bottom margins mirror the left and top ones of the sensor record, and LibRaw's
    // visible area is not used: a raw width of 4000 with LeftMargin 16 leaves 3968 columns.
    s.BottomMargin = s.TopMargin;
    s.RightMargin = s.LeftMargin;
    const int64_t ow = int64_t(f.rawWidth) - 2 * int64_t(s.LeftMargin);
    const int64_t oh = int64_t(f.rawHeight) - 2 * int64_t(s.TopMargin);
    if (s.Monochrome)
        return Fail("ReadDirectRafImage: unsupported image type or colorspace");
    if (ow <= 0 || oh <= 0 || s.TopMargin < 0 || s.LeftMargin < 0)
        return Fail("ReadDirectRafImage: Access violation in read image");
    s.OutputWidth = int32_t(ow);
    s.OutputHeight = int32_t(oh);
    const QByteArray pattern = s.Pattern;
    const uint8_t* cells = reinterpret_cast<const uint8_t*>(pattern.constData());
    // The cell is indexed by frame coordinates here, not from the visible origin as in
    // ReadBayerImage. They are never negative, because the margins were checked above.
    auto colorOf = [&](int x, int y) { return cells[uint32_t(y % 4) * 4 + uint32_t(x % 4)]; };
    ClearHistograms(s, 3);
    for (int y = s.TopMargin; y < s.TopMargin + s.OutputHeight; ++y)
        for (int x = s.LeftMargin; x < s.LeftMargin + s.OutputWidth; ++x) {
            const uint8_t c = colorOf(x, y);
            if (c < 3)
                ++s.Histograms[c][f.raw[size_t(y) * size_t(f.stride) + size_t(x)]];
        }
    const uint64_t n = uint64_t(s.OutputWidth) * uint64_t(s.OutputHeight);
    FinishLevels(s, {uint64_t(double(n) * 0.25), uint64_t(double(n) * 0.5), uint64_t(double(n) * 0.25)});
    target = MakeMosaic(RgbIds(s), s.OutputWidth, s.OutputHeight, [&](int j, uint16_t* out) {
        const int y = j + s.TopMargin;
        for (int l = 0; l < s.OutputWidth; ++l) {
            const int x = l + s.LeftMargin;
            const uint8_t c = colorOf(x, y);
            if (c < 3)
                out[size_t(l) * 3 + c] = f.raw[size_t(y) * size_t(f.stride) + size_t(x)];
        }
    });
    return true;
}

// Two raw rows fill one output row: even raw rows the even output columns
// (from start column 0), odd raw rows the odd ones. The frame is taken from
// the file: a portrait frame is used whole, a landscape frame holds the
// lattice in its left half (W = raw_width / 2).
bool ReadRafImage(CameraSensor& s, PixelPlane& target, LibRaw& p)
{
    // Every entry is below 3, so the loop indexes histograms and buffer without testing for an
    // unknown colour.
    static const uint8_t kInput[16] = {0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2, 0, 1, 1, 1, 1};
    const Frame f = FrameOf(p);
    if (!HasSamples(f))
        return Fail("ReadRafImage: rawdata -> raw image is null");
    const int W = f.rawHeight > f.rawWidth ? f.rawWidth : f.rawWidth / 2;
    const int H = f.rawHeight;
    s.BottomMargin = s.TopMargin;
    s.RightMargin = s.LeftMargin;
    // A 4000 x 3000 frame gives W 2000. With LeftMargin 10 and TopMargin 20 there remain 1980
    // columns and 2960 rows, hence an output of 3960 x 1480. Fewer than 2 rows are refused, since
    // an output row takes two.
    const int64_t cols = int64_t(W) - 2 * int64_t(s.LeftMargin);
    const int64_t rows = int64_t(H) - 2 * int64_t(s.TopMargin);
    if (s.Monochrome)
        return Fail("ReadRafImage: unsupported image type or colorspace");
    if (cols <= 0 || rows < 2 || s.TopMargin < 0 || s.LeftMargin < 0)
        return Fail("ReadRafImage: Access violation in read image");
    s.OutputWidth = int32_t(2 * cols);
    s.OutputHeight = int32_t(uint32_t(rows) / 2);
    ClearHistograms(s, 3);
    const int ow = s.OutputWidth, oh = s.OutputHeight;
    std::vector<uint16_t> buffer(size_t(ow) * size_t(oh) * 3, 0);
    int r = 0, start = 0;
    for (int y = s.TopMargin; y < H - s.BottomMargin; ++y) {
        // An odd number of raw rows can leave one without a partner; stopping here keeps it from
        // writing past the buffer.
        if (r >= oh)
            break;
        int k = start;
        for (int x = s.LeftMargin; x < W - s.RightMargin; ++x, k += 2) {
            const uint8_t c = kInput[uint32_t(y % 4) * 4 + uint32_t(x % 4)];
            const uint16_t v = f.raw[size_t(y) * size_t(f.stride) + size_t(x)];
            ++s.Histograms[c][v];
            if (k < ow)
                buffer[(size_t(r) * size_t(ow) + size_t(k)) * 3 + c] = v;
        }
        // After an even raw row the next one starts at output column 1, and the output row moves
        // on only after an odd one. With TopMargin 20, raw row 20 fills columns 0, 2, 4 and so on
        // of output row 0, and raw row 21 fills columns 1, 3, 5.
        start = (y % 2 == 0) ? 1 : 0;
        if (y % 2 == 1)
            ++r;
    }
    const uint64_t n = uint64_t(ow) * uint64_t(oh);
    FinishLevels(s, {uint64_t(double(n) * 0.25), uint64_t(double(n) * 0.5), uint64_t(double(n) * 0.25)});
    PixelPlane out(uint32_t(kSetRGB), kType16, QSize(ow, oh));
    DataStorage::setPlaneData(out, Rect(0, 0, ow, oh), buffer.data(), 0, PixelFormat(RgbIds(s), kType16));
    s.Pattern = DiagonalTable(p.imgdata.idata);
    s.PatternKind = 2;
    target = out;
    return true;
}

} // namespace Zorpa::Document::FileFormat
