// Helpers of the resampling tests: generated images, PAM files for the peer
// tools (ImageMagick 6, Debian's python3 with numpy/scipy) and running them.
#pragma once

#include "common/ToolRun.h"
#include "common/TestPaths.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace ResampleTest {

// Deterministic test image: smooth gradients, a few hard edges and noise, so
// that both interpolation and edge handling matter.
inline std::vector<uint8_t> makeImage(int w, int h, int channels, uint32_t seed)
{
    std::vector<uint8_t> img(size_t(w) * size_t(h) * size_t(channels));
    // The noise state is unsigned, so overflow wraps by definition and a given seed repeats the
    // same noise sequence.
    uint32_t s = seed * 2654435761u + 1u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                s = s * 1664525u + 1013904223u;
                // The top byte of the state modulo 41 is 0 to 40, so the noise runs from -20 to
                // 20. The high bits are used because the low bits of such a generator repeat after
                // short periods.
                const int noise = int((s >> 24) % 41) - 20;
                // The integer divisions make blocks 7 pixels wide and 5 high. One block in three
                // gets +40 and the others -30, which gives hard steps of 70. The sum can reach 128
                // + 90 + 40 + 20 = 278 or fall to -12.
                double v = 128 + 90 * std::sin((x * (c + 1)) * 0.21 + y * 0.13 * (c + 2)) +
                           ((x / 7 + y / 5 + c) % 3 == 0 ? 40 : -30);
                v += noise;
                // The clamp must come before the cast, because converting a double outside the
                // range of uint8_t is undefined.
                img[(size_t(y) * w + x) * channels + c] = uint8_t(std::min(255.0, std::max(0.0, v)));
            }
    return img;
}

// Smooth content that stays in [30, 225]: cubic overshoot never leaves the
// 8-bit range, so peers that clamp between their two axis passes agree.
inline std::vector<uint8_t> makeSmoothImage(int w, int h, int channels, uint32_t seed)
{
    std::vector<uint8_t> img(size_t(w) * size_t(h) * size_t(channels));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // The extremes are 128 + 60 + 30 = 218 and 128 - 60 - 25 = 43, so the clamp below
                // acts only if these amplitudes are raised.
                const double v = 128 + 60 * std::sin(x * 0.37 * (c + 1) + seed) * std::cos(y * 0.29 + c) +
                                 ((x / 9 + y / 7 + c + int(seed)) % 3 == 0 ? 30 : -25);
                img[(size_t(y) * w + x) * channels + c] = uint8_t(std::min(225.0, std::max(30.0, v)));
            }
    return img;
}

inline bool writePam(const QString& path, int w, int h, int channels, const uint8_t* data)
{
    // The caller passes 1 to 4 channels: whatever is not 1, 2 or 3 gets the last name.
    const char* tuple = channels == 1   ? "GRAYSCALE"
                        : channels == 2 ? "GRAYSCALE_ALPHA"
                        : channels == 3 ? "RGB"
                                        : "RGB_ALPHA";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray head = QStringLiteral("P7\nWIDTH %1\nHEIGHT %2\nDEPTH %3\nMAXVAL 255\nTUPLTYPE %4\nENDHDR\n")
                                .arg(w)
                                .arg(h)
                                .arg(channels)
                                .arg(tuple)
                                .toLatin1();
    f.write(head);
    // The samples must be tightly packed, without row padding. Widening w first makes the whole
    // product 64-bit.
    f.write(reinterpret_cast<const char*>(data), qint64(w) * h * channels);
    return true;
}

// Reads a binary P7 (or P5/P6) file of 8-bit samples.
inline bool readPam(const QString& path, int& w, int& h, int& channels, std::vector<uint8_t>& data)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    int pos = 0;
    // Skips whitespace and '#' comments, then returns the bytes up to the next whitespace, or an
    // empty array at the end of the data. It leaves pos on the whitespace that ended the token,
    // which the step to the samples relies on.
    auto token = [&]() {
        while (pos < all.size()) {
            if (all[pos] == '#') {
                while (pos < all.size() && all[pos] != '\n')
                    ++pos;
            } else if (isspace(uchar(all[pos]))) {
                ++pos;
            } else {
                break;
            }
        }
        const int start = pos;
        while (pos < all.size() && !isspace(uchar(all[pos])))
            ++pos;
        return all.mid(start, pos - start);
    };
    const QByteArray magic = token();
    int maxval = 255;
    if (magic == "P7") {
        // The P7 fields may come in any order. On a false return w, h and channels may already
        // have changed, while data is assigned only on success.
        for (;;) {
            const QByteArray t = token();
            // An empty token means the data ended before ENDHDR; without this return the loop
            // would never finish.
            if (t.isEmpty())
                return false;
            if (t == "WIDTH")
                w = token().toInt();
            else if (t == "HEIGHT")
                h = token().toInt();
            else if (t == "DEPTH")
                channels = token().toInt();
            else if (t == "MAXVAL")
                maxval = token().toInt();
            else if (t == "TUPLTYPE")
                token();
            else if (t == "ENDHDR")
                break;
        }
    } else if (magic == "P5" || magic == "P6") {
        channels = magic == "P5" ? 1 : 3;
        w = token().toInt();
        h = token().toInt();
        maxval = token().toInt();
    } else {
        return false;
    }
    // Exactly one byte is skipped, since the first sample may itself have the value of a space or
    // newline (32 or 10) and must not be taken for header whitespace.
    ++pos; // the single whitespace after the header
    if (maxval != 255)
        return false;
    const qint64 n = qint64(w) * h * channels;
    // Bytes after the last sample are tolerated; only too few are an error.
    if (all.size() - pos < n)
        return false;
    data.assign(reinterpret_cast<const uint8_t*>(all.constData()) + pos,
                reinterpret_cast<const uint8_t*>(all.constData()) + pos + n);
    return true;
}

// Runs a peer tool; a missing tool or a failed run fails the test.
inline bool runTool(const QString& name, const QStringList& args, QByteArray* out = nullptr)
{
    const QString exe = ZorpaTest::FindTool(name);
    // EXPECT_FALSE records the failure but does not leave the function, hence the separate return
    // below.
    EXPECT_FALSE(exe.isEmpty()) << "peer tool missing: " << name.toStdString();
    if (exe.isEmpty())
        return false;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(exe, args);
    // The output is handed over before the exit check, so the caller also gets what a failed run
    // printed.
    if (out)
        *out = run.out;
    if (!run.ok()) {
        ADD_FAILURE() << name.toStdString() << " failed: " << run.err.toStdString();
        return false;
    }
    return true;
}

// Debian's own interpreter (numpy and scipy load only there).
inline QString systemPython() { return QStringLiteral("/usr/bin/python3"); }

// Largest absolute difference of channel c (or all channels when c < 0)
// over the pixels with border <= x < w - border, border <= y < h - border.
inline int maxDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, int channels, int border,
                   int c = -1, int stride = -1)
{
    // The stride is the pixel size of b alone; a is stepped by channels. With channels 3 and
    // stride 4, an RGB image is compared with the first three bytes of RGBA pixels.
    const int bs = stride < 0 ? channels : stride;
    int m = 0;
    // When the border leaves no pixels, as with border 8 on a width of 16, the result is 0.
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x)
            for (int k = 0; k < channels; ++k) {
                if (c >= 0 && k != c)
                    continue;
                const int d =
                    std::abs(int(a[(size_t(y) * w + x) * channels + k]) - int(b[(size_t(y) * w + x) * bs + k]));
                m = std::max(m, d);
            }
    return m;
}

// Exact area average (overlap lengths in double), alpha-weighted when asked.
inline std::vector<uint8_t> exactArea(const std::vector<uint8_t>& src, int sw, int sh, int dw, int dh, int alphaIndex)
{
    // Lists for each destination cell the source pixels that touch it, with overlap lengths in
    // destination units. For s = 3, d = 2 a source pixel is 0.667 wide: pixel 1 spans 0.667 to
    // 1.333 and gives 0.333 to both cells. The weights of a cell add up to 1, so the sums need no
    // division afterwards.
    auto overlaps = [](int s, int d) {
        const double e = double(d) / s;
        std::vector<std::vector<std::pair<int, double>>> o{size_t(d)};
        for (int x = 0; x < s; ++x) {
            const double a = x * e, b = (x + 1) * e;
            for (int l = int(a); l < d && l < b; ++l) {
                const double ov = std::min(b, double(l + 1)) - std::max(a, double(l));
                if (ov > 0)
                    o[size_t(l)].push_back({x, ov});
            }
        }
        return o;
    };
    const auto ox = overlaps(sw, dw), oy = overlaps(sh, dh);
    std::vector<uint8_t> dst(size_t(dw) * dh * 4);
    // Rounds halves up, so 127.5 becomes 128.
    auto q = [](double v) { return uint8_t(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); };
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            double acc[4] = {};
            for (auto [yy, wy] : oy[size_t(y)])
                for (auto [xx, wx] : ox[size_t(x)]) {
                    const uint8_t* p = &src[(size_t(yy) * sw + xx) * 4];
                    // Colours are summed multiplied by alpha, so transparent pixels do not bleed
                    // into the result; alpha itself is averaged plainly.
                    for (int c = 0; c < 4; ++c)
                        acc[c] += wx * wy * (alphaIndex >= 0 && c != alphaIndex ? p[c] * p[alphaIndex] / 255.0 : p[c]);
                }
            uint8_t* o = &dst[(size_t(y) * dw + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // Divides the alpha weight out again. Two equally weighted pixels, colour 200 with
                // alpha 255 and colour 0 with alpha 0, sum to 100 and 127.5, and 100 * 255 / 127.5
                // restores 200. Where alpha is practically zero the colour is set to 0 instead of
                // dividing.
                if (alphaIndex >= 0 && c != alphaIndex)
                    o[c] = acc[alphaIndex] > 1e-9 ? q(acc[c] * 255.0 / acc[alphaIndex]) : 0;
                else
                    o[c] = q(acc[c]);
            }
        }
    return dst;
}

// Takes the image by value, so the caller's copy keeps its alpha. It must have four channels; the
// fourth byte is overwritten.
inline std::vector<uint8_t> withAlpha(std::vector<uint8_t> img, int w, int h)
{
    // Alpha: an opaque disc, a transparent corner and a soft ramp between.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance is scaled so that 1 lies at 45% of the shorter side from the disc's
            // centre.
            const double d = std::hypot(x - w * 0.4, y - h * 0.5) / (0.45 * std::min(w, h));
            // The ramp falls from 255 at d = 0.6 to 0 at d = 1; d = 0.8 gives 127.
            int a = d < 0.6 ? 255 : d > 1.0 ? 0 : int(255 * (1.0 - d) / 0.4);
            if (x > w * 3 / 4 && y < h / 4)
                a = 0;
            img[(size_t(y) * w + x) * 4 + 3] = uint8_t(a);
        }
    return img;
}

} // namespace ResampleTest
