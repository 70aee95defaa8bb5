// The band transfers of the JPEG, BMP and PAM loops against the general plane transfer
// (setPlaneData / getPlaneData) as the reference: 1 to 5 components,
// sizes that end inside a tile, uniform and missing channels, and the
// scalar, SSE4.1 and AVX2 roads (an edge tile of 57 pixels takes a 32-, a
// 16-pixel step and a scalar rest).
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "fileformat/io/PlaneBands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

struct Layout
{
    int components;
    int ids[5];
};

// Gray, gray and alpha, RGB, CMYK, CMYK and alpha.
const Layout kLayouts[] = {{1, {1}}, {2, {1, 13}}, {3, {2, 3, 4}}, {4, {5, 6, 7, 8}}, {5, {5, 6, 7, 8, 13}}};

uint32_t MaskOf(const Layout& l)
{
    uint32_t m = 0;
    for (int c = 0; c < l.components; ++c)
        m |= 1u << l.ids[c];
    return m;
}

} // namespace

TEST(PlaneBands, BandsMatchTheGeneralTransfer)
{
    std::mt19937 rng(7);
    for (int level : {0, int(Zorpa::DataStorage::kSimdSse41), int(Zorpa::DataStorage::kSimdAvx2)}) {
        Zorpa::DataStorage::ScopedSimdLevel simd(level);
        for (const Layout& l : kLayouts) {
            for (const QSize size : {QSize(131, 70), QSize(64, 64), QSize(15, 129), QSize(200, 1), QSize(121, 65)}) {
                SCOPED_TRACE(std::to_string(level) + " " + std::to_string(l.components) + " " +
                             std::to_string(size.width()) + "x" + std::to_string(size.height()));
                const int W = size.width(), H = size.height();
                const size_t stride = size_t(W) * size_t(l.components) + 5; // padded rows
                std::vector<uint8_t> image(stride * size_t(H));
                for (uint8_t& b : image)
                    b = uint8_t(rng());
                const PixelFormat format(std::vector<int>(l.ids, l.ids + l.components), -1);

                PixelPlane ours(MaskOf(l), -1, size);
                PixelPlane reference(MaskOf(l), -1, size);
                for (int y = 0; y < H; y += 64) {
                    const int n = std::min(64, H - y);
                    BandToPlane(ours, l.ids, l.components, y, n, image.data() + size_t(y) * stride, stride);
                }
                Zorpa::DataStorage::setPlaneData(reference, reference.Bounds(), image.data(), unsigned(stride), format);

                std::vector<uint8_t> a(size_t(W) * l.components * H), b(a.size());
                Zorpa::DataStorage::getPlaneData(ours, ours.Bounds(), a.data(), 0, format);
                Zorpa::DataStorage::getPlaneData(reference, reference.Bounds(), b.data(), 0, format);
                EXPECT_EQ(a, b);

                // Back out through the band reader: as written, then with
                // the first channel made uniform on its first tile and the
                // last one uniform everywhere (an opaque alpha).
                auto readBack = [&](const PixelPlane& from) {
                    std::vector<uint8_t> band(stride * 64, 0xEE), expected(size_t(W) * l.components * H);
                    Zorpa::DataStorage::getPlaneData(reference, reference.Bounds(), expected.data(), 0, format);
                    for (int y = 0; y < H; y += 64) {
                        const int n = std::min(64, H - y);
                        PlaneToBand(from, l.ids, l.components, y, n, band.data(), stride);
                        for (int r = 0; r < n; ++r) {
                            const uint8_t* row = band.data() + size_t(r) * stride;
                            const size_t rowBytes = size_t(W) * l.components;
                            ASSERT_EQ(0, std::memcmp(row, expected.data() + size_t(y + r) * rowBytes, rowBytes))
                                << "row " << y + r;
                            // The rows' padding is never written.
                            for (size_t i = rowBytes; i < stride; ++i)
                                ASSERT_EQ(row[i], 0xEE) << "row " << y + r << " byte " << i;
                        }
                    }
                };
                readBack(ours);
                const uint8_t v = 201, last = 77;
                for (PixelPlane* p : {&ours, &reference}) {
                    p->FillRect(Rect(0, 0, 64, 64), &v, PixelFormat(std::vector<int>{l.ids[0]}, -1));
                    if (l.components > 1)
                        p->FillRect(p->Bounds(), &last, PixelFormat(std::vector<int>{l.ids[l.components - 1]}, -1));
                }
                readBack(ours);
            }
        }
    }
}

// A channel the plane lacks reads as 0; a band not on a tile row takes the
// general road and gives the same.
TEST(PlaneBands, MissingChannelsAndUnalignedBands)
{
    PixelPlane plane(Zorpa::DataStorage::kColorsRGB & ~0x10u, -1, QSize(70, 90)); // red and green only
    const int ids[] = {2, 3, 4};
    std::vector<uint8_t> band(70 * 3 * 64, 0x55);
    PlaneToBand(plane, ids, 3, 0, 64, band.data(), 70 * 3);
    for (int x = 0; x < 70; ++x)
        EXPECT_EQ(band[size_t(x) * 3 + 2], 0);

    // Four components over a plane without the fourth: the SSE4.1 road
    // fills it with 0 as the scalar one does.
    for (int level : {0, int(Zorpa::DataStorage::kSimdSse41), int(Zorpa::DataStorage::kSimdAvx2)}) {
        Zorpa::DataStorage::ScopedSimdLevel simd(level);
        PixelPlane rgb(Zorpa::DataStorage::kColorsRGB, -1, QSize(70, 90));
        const uint8_t grey[] = {10, 20, 30};
        rgb.FillRect(rgb.Bounds(), grey, PixelFormat(std::vector<int>{2, 3, 4}, -1));
        const int rgba[] = {2, 3, 4, 13};
        std::vector<uint8_t> four(70 * 4 * 64, 0x55);
        PlaneToBand(rgb, rgba, 4, 0, 64, four.data(), 70 * 4);
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(std::vector<uint8_t>(four.begin() + x * 4, four.begin() + x * 4 + 4),
                      (std::vector<uint8_t>{10, 20, 30, 0}))
                << "level " << level << " pixel " << x;
    }

    PixelPlane full(Zorpa::DataStorage::kColorsRGB, -1, QSize(70, 90));
    std::vector<uint8_t> rows(70 * 3 * 10);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(i * 7);
    BandToPlane(full, ids, 3, 37, 10, rows.data(), 70 * 3); // starts inside a tile row
    std::vector<uint8_t> back(rows.size());
    PlaneToBand(full, ids, 3, 37, 10, back.data(), 70 * 3);
    EXPECT_EQ(rows, back);
}
