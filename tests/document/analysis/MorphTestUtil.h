// Shared helpers of the morphology tests: channel fill and read-back, the
// predicted polygon of a radius, and the OpenCV oracle run through the
// system's Python.
#pragma once

#include "common/TestPaths.h"
#include "datastorage/DataChannel.h"
#include "document/analysis/MorphOps.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace MorphTest {

using Zorpa::DataStorage::DataChannel;
using Rect = Zorpa::Detail::RectT<int>;

template <class T>
constexpr int ChannelTypeOf()
{
    // Chosen by sample size alone, so any type that is neither one nor two bytes wide gets -3; the
    // tests mean float by it.
    return sizeof(T) == 1 ? -1 : sizeof(T) == 2 ? -2 : -3;
}

template <class T>
std::vector<T> ReadAll(const DataChannel& ch)
{
    // Rows are packed without padding, the pitch being width * sizeof(T). T has to match the
    // channel's sample type, which is not checked here.
    std::vector<T> v(size_t(ch.width()) * size_t(ch.height()));
    Zorpa::DataStorage::getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

template <class T>
void WriteAll(DataChannel& ch, const std::vector<T>& v)
{
    // v must hold width * height samples, row by row; its size is not compared with the channel's.
    Zorpa::DataStorage::setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
}

template <class T>
std::vector<T> RandomSamples(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<T> v(n);
    for (auto& s : v) {
        // Floats cover -2 to 2, so negative values occur. Integers keep the low bits of a 32-bit
        // draw and thus span their full range: a draw of 300 becomes 44 in eight bits.
        if constexpr (std::is_floating_point_v<T>)
            s = std::uniform_real_distribution<float>(-2.0f, 2.0f)(rng);
        else
            s = T(rng());
    }
    return v;
}

// The sum of the decomposition's centred segments as a (2R + 1)^2 mask,
// R = its reach, built by OR-ing shifted bit rows: independent of the passes.
struct Footprint
{
    int reach = 0;
    int size = 0;
    std::vector<uint8_t> mask; // size x size, 1 inside
    bool at(int dx, int dy) const
    {
        // Offsets beyond the reach count as outside, so callers may probe any offset once the mask
        // is filled.
        if (dx < -reach || dx > reach || dy < -reach || dy > reach)
            return false;
        return mask[size_t(dy + reach) * size + size_t(dx + reach)] != 0;
    }
};

inline Footprint PredictedFootprint(int radius)
{
    const Zorpa::DataStorage::CircleDecomposition d = Zorpa::DataStorage::CircleDecompositionFor(radius);
    struct Seg
    {
        int dx, dy, L;
    };
    // A segment stands for the offsets t * (dx, dy) with t from -L to L. Each kind adds its own
    // directions to the two axes, and kind 12 takes the 2:1 slopes without the diagonals, hence
    // the separate conditions.
    std::vector<Seg> segs = {{1, 0, d.A}, {0, 1, d.A}};
    if (d.kind == 8 || d.kind == 16 || d.kind == 24) {
        segs.push_back({1, 1, d.B});
        segs.push_back({-1, 1, d.B});
    }
    if (d.kind >= 12) {
        segs.push_back({2, 1, d.C});
        segs.push_back({1, 2, d.C});
        segs.push_back({-2, 1, d.C});
        segs.push_back({-1, 2, d.C});
    }
    if (d.kind == 24) {
        segs.push_back({4, 1, d.D});
        segs.push_back({1, 4, d.D});
        segs.push_back({-4, 1, d.D});
        segs.push_back({-1, 4, d.D});
    }
    // Summing the column extents is enough for the rows too, since each slope comes with its
    // transposed partner of equal L. Kind 8 with A = B = 1 gives 1 + 0 + 1 + 1 = 3, a 7 x 7 mask.
    int reach = 0;
    for (const Seg& s : segs)
        reach += std::abs(s.dx) * s.L;
    Footprint f;
    f.reach = reach;
    f.size = 2 * reach + 1;
    const int n = f.size;
    const int words = (n + 63) / 64;
    // Bit rows; shifting a row by s columns moves bit x to x + s.
    auto shifted = [words](const std::vector<uint64_t>& row, int s, std::vector<uint64_t>& into) {
        // Splits the distance into whole words and remaining bits: a shift of 70 is one word and 6
        // bits.
        const int ws = (s >= 0 ? s : -s) / 64, bs = (s >= 0 ? s : -s) % 64;
        for (int i = 0; i < words; ++i) {
            uint64_t v = 0;
            if (s >= 0) {
                const int a = i - ws, b = i - ws - 1;
                if (a >= 0 && a < words)
                    v |= row[a] << bs;
                // The test of bs is needed because shifting a 64-bit value by 64 is undefined;
                // with bs = 0 the neighbouring word contributes nothing anyway.
                if (bs && b >= 0 && b < words)
                    v |= row[b] >> (64 - bs);
            } else {
                const int a = i + ws, b = i + ws + 1;
                if (a >= 0 && a < words)
                    v |= row[a] >> bs;
                if (bs && b >= 0 && b < words)
                    v |= row[b] << (64 - bs);
            }
            into[i] |= v;
        }
    };
    std::vector<std::vector<uint64_t>> cur(n, std::vector<uint64_t>(words, 0)), next;
    // Starts from the single centre sample; each segment then spreads the shape reached so far,
    // which builds the sum of the segments.
    cur[reach][reach / 64] |= uint64_t(1) << (reach % 64);
    for (const Seg& s : segs) {
        // Must be cleared for each segment, because shifted ORs into its target and would
        // otherwise keep bits of an earlier shape.
        next.assign(n, std::vector<uint64_t>(words, 0));
        for (int y = 0; y < n; ++y)
            for (int t = -s.L; t <= s.L; ++t) {
                const int yy = y + t * s.dy;
                // Empty rows near the border are visited as well, and their targets can fall
                // outside the mask. Set bits never do, as reach bounds the sum of the segments.
                if (yy >= 0 && yy < n)
                    shifted(cur[y], t * s.dx, next[yy]);
            }
        cur.swap(next);
    }
    f.mask.assign(size_t(n) * n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            f.mask[size_t(y) * n + x] = (cur[y][x / 64] >> (x % 64)) & 1;
    return f;
}

// One dilation or erosion for OpenCV to compute with edge replication.
struct OracleJob
{
    // Serves as file name and as a field of a line split at white space, so it must be unique
    // among the jobs and free of spaces.
    std::string name;
    int width = 0, height = 0;
    const char* dtype = "u1"; // numpy dtype: u1, u2, f4
    bool dilate = true;
    int radius = 0;
    std::vector<uint8_t> input; // raw samples
    std::vector<uint8_t> output;
};

// Runs every job through cv2.dilate / cv2.erode with the predicted footprint
// and BORDER_REPLICATE. A missing Python or OpenCV fails the test.
inline void RunOpenCV(std::vector<OracleJob>& jobs)
{
    // Holds the exchange files and removes them when it goes out of scope, so it has to live until
    // the outputs are read. A failed ASSERT returns from this function only: the caller carries
    // on, possibly with empty outputs.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile manifest(dir.filePath("jobs.txt"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    for (const OracleJob& j : jobs) {
        const Footprint f = PredictedFootprint(j.radius);
        QFile in(dir.filePath(QString::fromStdString(j.name) + ".in"));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(reinterpret_cast<const char*>(j.input.data()), qint64(j.input.size()));
        QFile fp(dir.filePath(QString::fromStdString(j.name) + ".fp"));
        ASSERT_TRUE(fp.open(QIODevice::WriteOnly));
        fp.write(reinterpret_cast<const char*>(f.mask.data()), qint64(f.mask.size()));
        manifest.write(QString("%1 %2 %3 %4 %5 %6\n")
                           .arg(QString::fromStdString(j.name))
                           .arg(j.width)
                           .arg(j.height)
                           .arg(j.dtype)
                           .arg(j.dilate ? "d" : "e")
                           .arg(f.size)
                           .toUtf8());
    }
    // Closing flushes the list before Python opens it; the sample and footprint files were closed
    // at the end of their loop turn.
    manifest.close();
    const char* script = R"PY(
import sys, os
import numpy as np, cv2
d = sys.argv[1]
for line in open(os.path.join(d, 'jobs.txt')):
    name, w, h, dt, op, ks = line.split()
    w, h, ks = int(w), int(h), int(ks)
    img = np.fromfile(os.path.join(d, name + '.in'), dtype=np.dtype(dt)).reshape(h, w)
    k = np.fromfile(os.path.join(d, name + '.fp'), dtype=np.uint8).reshape(ks, ks)
    f = cv2.dilate if op == 'd' else cv2.erode
    f(img, k, borderType=cv2.BORDER_REPLICATE).astype(np.dtype(dt)).tofile(os.path.join(d, name + '.out'))
)PY";
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {"-c", script, dir.path()});
    ASSERT_TRUE(py.waitForFinished(600000)) << "python3 did not finish";
    // A failed import or a bad job ends the script with a nonzero code, and its traceback becomes
    // the failure message.
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    for (OracleJob& j : jobs) {
        QFile out(dir.filePath(QString::fromStdString(j.name) + ".out"));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << j.name;
        const QByteArray b = out.readAll();
        j.output.assign(b.begin(), b.end());
        ASSERT_EQ(j.output.size(), j.input.size()) << j.name;
    }
}

} // namespace MorphTest
