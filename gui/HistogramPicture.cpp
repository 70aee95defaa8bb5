#include "gui/HistogramPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Zorpa::GUI {

using DataStorage::HistogramData;

namespace {

// Overlaid colours by which channels cover a pixel: RGB by 4 red + 2 green +
// blue, CMYK by 8 cyan + 4 magenta + 2 yellow + black.
constexpr QRgb kRgbTable[8] = {0x00000000, 0xFF2125F6, 0xFF18FF13, 0xFF1AFAF5,
                               0xFFE22D11, 0xFFEC18DF, 0xFFE3F012, 0xFF5E715E};
constexpr QRgb kCmykTable[16] = {0x00000000, 0xFF000000, 0xFFFFF200, 0xFF7F7C3F, 0xFFEC008C, 0xFF763B5D,
                                 0xFFF52B00, 0xFFA34936, 0xFF00AEEF, 0xFF3B6777, 0xFF00F71B, 0xFF36A443,
                                 0xFF5000ED, 0xFF58349E, 0xFFF30056, 0xFF7A685E};

// Single-channel colours of ids 2..8.
QRgb ChannelColor(int id)
{
    switch (id) {
    case 2: return kRgbTable[4];
    case 3: return kRgbTable[2];
    case 4: return kRgbTable[1];
    case 5: return kCmykTable[8];
    case 6: return kCmykTable[4];
    case 7: return kCmykTable[2];
    case 8: return kCmykTable[1];
    default: return 0;
    }
}

// ceil(h x min(v, m) / m) for m > 0.
int BarHeight(int64_t h, int64_t v, int64_t m)
{
    v = std::clamp<int64_t>(v, 0, m);
    return int((h * v + m - 1) / m);
}

// The pixel value of a colour in a 32-bit format.
QRgb Pixel(QRgb c, QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32: return c | 0xFF000000u;
    case QImage::Format_ARGB32_Premultiplied: return qPremultiply(c);
    default: return c;
    }
}

// Copies a row into the picture.
void StoreRow(QRgb* dst, const QRgb* src, int w) { std::memcpy(dst, src, size_t(w) * sizeof(QRgb)); }

// Paints rows from the top down. Each column's colour changes only where a
// bar starts, so every row is the row above it with those columns patched:
// the rows are copies, and the per-pixel work is one event per bar.
// heights holds `slotCount` rows of w bar heights (0 for absent channels);
// lut maps the bit set of the covering slotCount to a pixel.
void PaintBars(QImage& image, const std::vector<int>& heights, int slotCount, const std::vector<QRgb>& lut)
{
    const int w = image.width();
    const int h = image.height();
    // Events bucketed by row from the top: a bar of height b starts at row
    // h - b (counted from the top).
    std::vector<int> start(static_cast<size_t>(h) + 1, 0);
    for (int s = 0; s < slotCount; ++s)
        for (int x = 0; x < w; ++x) {
            const int b = heights[size_t(s) * size_t(w) + size_t(x)];
            if (b > 0)
                ++start[size_t(h - b) + 1];
        }
    for (int y = 0; y < h; ++y)
        start[size_t(y) + 1] += start[size_t(y)];
    std::vector<int> fill(start.begin(), start.end() - 1);
    std::vector<uint32_t> events(static_cast<size_t>(start[static_cast<size_t>(h)]));
    for (int s = 0; s < slotCount; ++s)
        for (int x = 0; x < w; ++x) {
            const int b = heights[size_t(s) * size_t(w) + size_t(x)];
            if (b > 0)
                events[size_t(fill[size_t(h - b)]++)] = uint32_t(x) << 3 | uint32_t(s);
        }
    // The current row lives in a small buffer (it stays in the first-level
    // cache); each picture row is a copy of it.
    std::vector<uint8_t> bits(static_cast<size_t>(w), 0);
    std::vector<QRgb> row(static_cast<size_t>(w), lut[0]);
    for (int y = 0; y < h; ++y) {
        for (int e = start[size_t(y)]; e < start[size_t(y) + 1]; ++e) {
            const uint32_t x = events[size_t(e)] >> 3;
            bits[x] = uint8_t(bits[x] | (1u << (events[size_t(e)] & 7u)));
            row[x] = lut[bits[x]];
        }
        StoreRow(reinterpret_cast<QRgb*>(image.scanLine(y)), row.data(), w);
    }
}

void Paint32(QImage& image, const std::vector<HistogramData::StatPtr>& histograms, int channel, bool coloured,
             QRgb background, QRgb bars)
{
    const int w = image.width();
    const int h = image.height();
    const QImage::Format format = image.format();
    const QRgb bg = Pixel(background, format);
    if (histograms.empty() || w <= 0 || h <= 0) {
        image.fill(bg);
        return;
    }

    if (channel != kHistogramAllChannels) {
        QRgb color = bars;
        if (coloured && channel >= 2 && channel <= 8)
            color = ChannelColor(channel);
        const HistogramData::Histogram* source = nullptr;
        for (const HistogramData::StatPtr& s : histograms) {
            if (s && s->histogram.channelId == channel) {
                source = &s->histogram;
                break;
            }
        }
        HistogramData::Histogram resampled;
        if (source && !source->bins.empty())
            source->Resample(resampled, w);
        const int64_t e = resampled.bins.empty() ? 0 : resampled.DisplayMax();
        if (e <= 0 || int(resampled.bins.size()) != w) {
            image.fill(bg);
            return;
        }
        std::vector<int> heights(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x)
            heights[size_t(x)] = BarHeight(h, resampled.bins[size_t(x)], e);
        PaintBars(image, heights, 1, {bg, Pixel(color, format)});
        return;
    }

    // Every colour channel: bar heights against the shared maximum.
    std::vector<HistogramData::Histogram> resampled;
    std::vector<int> ids;
    int64_t d = 0;
    for (const HistogramData::StatPtr& s : histograms) {
        if (!s || s->histogram.channelId >= kHistogramAllChannels || s->histogram.bins.empty())
            continue;
        HistogramData::Histogram r;
        s->histogram.Resample(r, w);
        if (int(r.bins.size()) != w)
            continue;
        d = std::max<int64_t>(d, r.DisplayMax());
        ids.push_back(s->histogram.channelId);
        resampled.push_back(std::move(r));
    }
    if (d <= 0) {
        image.fill(bg);
        return;
    }
    // Slots 0..6 are the painting channels 2..8 (red, green, blue, cyan,
    // magenta, yellow, black); the first histogram of each id counts.
    std::vector<int> heights(size_t(7) * size_t(w), 0);
    bool present[7] = {};
    for (size_t i = 0; i < resampled.size(); ++i) {
        const int slot = ids[i] - 2;
        if (slot < 0 || slot >= 7 || present[slot])
            continue;
        present[slot] = true;
        int* hs = &heights[size_t(slot) * size_t(w)];
        for (int x = 0; x < w; ++x)
            hs[x] = BarHeight(h, resampled[i].bins[size_t(x)], d);
    }
    // CMYK coverage paints over RGB coverage.
    std::vector<QRgb> lut(128);
    for (int b = 0; b < 128; ++b) {
        const int rgb = ((b & 1) ? 4 : 0) | ((b & 2) ? 2 : 0) | ((b & 4) ? 1 : 0);
        const int cmyk = ((b & 8) ? 8 : 0) | ((b & 16) ? 4 : 0) | ((b & 32) ? 2 : 0) | ((b & 64) ? 1 : 0);
        QRgb out = bg;
        if (rgb)
            out = Pixel(coloured ? kRgbTable[rgb] : bars, format);
        if (cmyk)
            out = Pixel(coloured ? kCmykTable[cmyk] : bars, format);
        lut[size_t(b)] = out;
    }
    PaintBars(image, heights, 7, lut);
}

} // namespace

void PaintHistogram(QImage& image, const std::vector<HistogramData::StatPtr>& histograms, int channel, bool coloured,
                    const QColor& background, const QColor& bars)
{
    if (image.isNull())
        return;
    const QImage::Format format = image.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    if (direct) {
        Paint32(image, histograms, channel, coloured, background.rgba(), bars.rgba());
        return;
    }
    QImage work(image.size(), QImage::Format_ARGB32);
    Paint32(work, histograms, channel, coloured, background.rgba(), bars.rgba());
    image = work.convertToFormat(format);
}

} // namespace Zorpa::GUI
