// The 4:2:0, 4:2:2 and 4:4:4 colour rows the reader's pool road makes from
// libjpeg's raw samples (JpegYcc.h): the vector rows against the scalar
// ones at every SIMD level, and whole decodes on that road against djpeg
// of the same libjpeg (its own chroma widening and colour conversion), byte
// for byte.
#include "JpegTestSupport.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Simd.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/jpeg/JpegYcc.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace JpegTest;

namespace {

struct Rows
{
    std::vector<uint8_t> r, g, b;
    explicit Rows(int n) : r(static_cast<size_t>(n)), g(static_cast<size_t>(n)), b(static_cast<size_t>(n)) {}
    bool operator==(const Rows& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The rows of both kernels for the same inputs, at every SIMD level the
// processor offers.
void ExpectKernelsAgree(YccSampling sampling, const std::vector<uint8_t>& y, const uint8_t* cbNear,
                        const uint8_t* cbFar, const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int x0,
                        int count)
{
    Rows scalar(count);
    Detail::YccRowScalar(sampling, y.data() + x0, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, scalar.r.data(),
                         scalar.g.data(), scalar.b.data());
    for (int level = 0; level <= Zorpa::DataStorage::DetectSimdLevel(); ++level) {
        const Zorpa::DataStorage::ScopedSimdLevel at(level);
        Rows chosen(count);
        Detail::YccRow(sampling, y.data() + x0, cbNear, cbFar, crNear, crFar, chromaWidth, x0, count, chosen.r.data(),
                       chosen.g.data(), chosen.b.data());
        ASSERT_TRUE(chosen == scalar) << "sampling " << int(sampling) << ", level " << level << ", chroma width "
                                      << chromaWidth << ", x0 " << x0 << ", count " << count;
    }
}

// A whole row into tiles (every tile column, and the columns from the
// second on) at every SIMD level against the scalar row parts, written at
// a row offset inside 64-byte tile rows; the bytes beside each part stay.
void ExpectTileRowsAgree(YccSampling sampling, const std::vector<uint8_t>& y, const uint8_t* cbNear,
                         const uint8_t* cbFar, const uint8_t* crNear, const uint8_t* crFar, int chromaWidth, int width)
{
    constexpr int kOffset = 3 * 64;
    const int tiles = (width + 63) / 64;
    std::vector<uint8_t> expected(size_t(tiles) * 3 * 256, 0xA5);
    for (int tx = 0; tx < tiles; ++tx) {
        uint8_t* t = expected.data() + size_t(tx) * 3 * 256 + kOffset;
        const int x0 = tx * 64;
        Detail::YccRowScalar(sampling, y.data() + x0, cbNear, cbFar, crNear, crFar, chromaWidth, x0,
                             std::min(64, width - x0), t, t + 256, t + 512);
    }
    for (int level = 0; level <= Zorpa::DataStorage::DetectSimdLevel(); ++level) {
        const Zorpa::DataStorage::ScopedSimdLevel at(level);
        for (const int from : {0, 1}) {
            if (from >= tiles)
                continue;
            std::vector<uint8_t> got(expected.size(), 0xA5);
            std::vector<uint8_t*> pointers;
            for (int tx = from; tx < tiles; ++tx)
                for (int c = 0; c < 3; ++c)
                    pointers.push_back(got.data() + size_t(tx) * 3 * 256 + size_t(c) * 256);
            Detail::YccTilesRow(sampling, y.data(), cbNear, cbFar, crNear, crFar, chromaWidth, width, from, tiles,
                                pointers.data(), kOffset);
            std::vector<uint8_t> want = expected;
            std::fill(want.begin(), want.begin() + from * 3 * 256, uint8_t(0xA5));
            ASSERT_TRUE(got == want) << "sampling " << int(sampling) << ", level " << level << ", width " << width
                                     << ", from tile " << from;
        }
    }
}

} // namespace

// Every luma, Cb and Cr value through the conversion on AVX2 (chroma rows
// of one value widen to that value), and rows of noise at widths from the
// narrowest the road takes to several tiles, each whole tile and edge part
// (steps of 32 pixels ending at the row's last chroma column, odd widths),
// for each sampling. The chroma rows lie between bytes of other noise, so
// a kernel that takes a column from beyond the row's ends differs.
TEST(JpegYcc, VectorRowsEqualScalarRows)
{
    const YccSampling samplings[] = {YccSampling::k420, YccSampling::k422, YccSampling::k444};
    constexpr int kWidth = 128;
    if (Zorpa::DataStorage::DetectSimdLevel() >= Zorpa::DataStorage::kSimdAvx2) {
        std::vector<uint8_t> y(kWidth);
        std::vector<uint8_t> cb(kWidth), cr(kWidth);
        Rows scalar(64), vector(64);
        for (const YccSampling sampling : samplings) {
            const int chromaWidth = sampling == YccSampling::k444 ? kWidth : kWidth / 2;
            for (int u = 0; u < 256; ++u) {
                for (int v = 0; v < 256; ++v) {
                    std::fill(cb.begin(), cb.end(), uint8_t(u));
                    std::fill(cr.begin(), cr.end(), uint8_t(v));
                    for (int part = 0; part < 4; ++part) {
                        for (int i = 0; i < 64; ++i)
                            y[size_t(64 + i)] = uint8_t(part * 64 + i);
                        Detail::YccRowScalar(sampling, y.data() + 64, cb.data(), cb.data(), cr.data(), cr.data(),
                                             chromaWidth, 64, 64, scalar.r.data(), scalar.g.data(), scalar.b.data());
                        Detail::YccRowAvx2(sampling, y.data() + 64, cb.data(), cb.data(), cr.data(), cr.data(),
                                           chromaWidth, 64, 64, vector.r.data(), vector.g.data(), vector.b.data());
                        ASSERT_TRUE(vector == scalar) << "sampling " << int(sampling) << ", Cb " << u << ", Cr " << v
                                                      << ", luma from " << part * 64;
                    }
                }
            }
        }
    }
    uint32_t state = 7;
    auto noise = [&state](std::vector<uint8_t>& row) {
        for (uint8_t& v : row) {
            state = state * 1664525u + 1013904223u;
            v = uint8_t(state >> 24);
        }
    };
    constexpr int kMargin = 32;
    for (const YccSampling sampling : samplings) {
        for (int width :
             {5, 6, 31, 32, 33, 63, 64, 65, 66, 95, 96, 97, 127, 128, 129, 130, 191, 192, 255, 320, 333, 1000}) {
            const int chromaWidth = sampling == YccSampling::k444 ? width : (width + 1) / 2;
            const size_t padded = static_cast<size_t>(chromaWidth + 2 * kMargin);
            std::vector<uint8_t> luma(static_cast<size_t>(width)), nb(padded), fb(padded), nr(padded), fr(padded);
            for (int round = 0; round < 4; ++round) {
                noise(luma);
                noise(nb);
                noise(fb);
                noise(nr);
                noise(fr);
                for (int x0 = 0; x0 < width; x0 += 64) {
                    ExpectKernelsAgree(sampling, luma, nb.data() + kMargin, fb.data() + kMargin, nr.data() + kMargin,
                                       fr.data() + kMargin, chromaWidth, x0, std::min(64, width - x0));
                    if (HasFatalFailure())
                        return;
                }
                ExpectTileRowsAgree(sampling, luma, nb.data() + kMargin, fb.data() + kMargin, nr.data() + kMargin,
                                    fr.data() + kMargin, chromaWidth, width);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// 4:2:0, 4:2:2 and 4:4:4 pictures on the pool's road, where libjpeg hands
// over raw samples (sizes with odd widths and heights, partial last bands
// and tile columns, the narrowest chroma rows the road takes and one
// narrower that keeps libjpeg's colour output; sequential, progressive,
// restart intervals in rows and in blocks, optimised tables, a stream cut
// inside the scan) equal djpeg's decode of the same file.
TEST(JpegYcc, SubsampledPicturesOnThePoolEqualDjpeg)
{
    // Every picture of this test takes the pool's road while this lives.
    struct PoolRoad
    {
        int64_t before = JpegFileStruct::PoolFromPixels();
        PoolRoad() { JpegFileStruct::PoolFromPixels() = 0; }
        ~PoolRoad() { JpegFileStruct::PoolFromPixels() = before; }
    } road;
    struct Size
    {
        int width, height;
    };
    const Size sizes[] = {{333, 257}, {64, 1000}, {5, 300}, {4, 200}, {1, 150}, {1000, 130}, {700, 650}};
    std::vector<QStringList> encodings;
    for (const char* sample : {"2x2", "2x1", "1x1"}) {
        const QString s = QString::fromLatin1(sample);
        encodings.push_back({"-quality", "90", "-sample", s});
        encodings.push_back({"-quality", "75", "-sample", s, "-progressive"});
        encodings.push_back({"-quality", "60", "-sample", s, "-restart", "1"});
        encodings.push_back({"-quality", "85", "-sample", s, "-optimize", "-restart", "3B"});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int seed = 1;
    for (const Size& size : sizes) {
        // A pattern mixed half and half with noise: saturated colours
        // (chroma far from 128, where the conversion's rounding is most
        // sensitive) and neighbouring chroma samples that differ.
        const Image picture = NoisyPatternPixels(0x1C, size.width, size.height, seed++);
        const QString ppm = WriteFile(dir, "in.ppm", Ppm(picture));
        for (const QStringList& args : encodings) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + " " +
                         args.join(' ').toStdString());
            const ToolResult made = RunTool(QStringLiteral("cjpeg"), args + QStringList{ppm});
            ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
            const int scan = made.out.indexOf("\xFF\xDA");
            ASSERT_GT(scan, 0);
            // (A progressive stream is cut between its scans' tables, not in
            // coded data: only the sequential ones are cut.)
            for (const bool cut : {false, true}) {
                if (cut && args.contains(QStringLiteral("-progressive")))
                    continue;
                SCOPED_TRACE(cut ? "cut" : "whole");
                QByteArray bytes = cut ? made.out.left(scan + (made.out.size() - scan) * 2 / 3) : made.out;
                const QString path = WriteFile(dir, "in.jpg", bytes);
                const ToolResult peer = RunTool(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
                ASSERT_TRUE(peer.exitCode == 0 || peer.exitCode == 2) << peer.err.toStdString();
                QBuffer buffer(&bytes);
                ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
                JpegFileStruct s(&buffer, 0);
                ASSERT_EQ(s.SaveMarkers(true, true), 1);
                PixelPlane plane;
                s.ReadScanlines(plane, 1, true, 1, nullptr);
                EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x1C), ReadPnm(peer.out)), 0);
                EXPECT_EQ(s.DataEndedEarly(), cut);
            }
        }
    }
}
