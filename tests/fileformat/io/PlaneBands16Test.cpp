// The 16-bit band transfers of the TIFF reader and the PAM writer against
// the general plane transfer (setPlaneData / getPlaneData) as the
// reference: 1 to 4 components, sizes that end inside a tile, uniform and
// missing channels, host and big-endian order, and both the scalar and the
// SSE4.1 roads.
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "fileformat/io/PlaneBands16.h"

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
    int ids[4];
};

const Layout kLayouts[] = {{1, {1}}, {2, {1, 13}}, {3, {2, 3, 4}}, {4, {2, 3, 4, 13}}, {4, {5, 6, 7, 8}}};

uint32_t MaskOf(const Layout& l)
{
    uint32_t m = 0;
    for (int c = 0; c < l.components; ++c)
        m |= 1u << l.ids[c];
    return m;
}

// The two bytes of each 16-bit value swapped.
std::vector<uint8_t> Swapped(std::vector<uint8_t> v)
{
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        std::swap(v[i], v[i + 1]);
    return v;
}

} // namespace

TEST(PlaneBands16, BandsMatchTheGeneralTransfer)
{
    std::mt19937 rng(11);
    for (int level : {0, int(Zorpa::DataStorage::kSimdSse41), int(Zorpa::DataStorage::kSimdAvx2)}) {
        Zorpa::DataStorage::ScopedSimdLevel simd(level);
        for (const Layout& l : kLayouts) {
            for (const QSize size :
                 {QSize(131, 70), QSize(64, 64), QSize(15, 129), QSize(200, 1), QSize(9, 3), QSize(121, 65)}) {
                SCOPED_TRACE(std::to_string(level) + " " + std::to_string(l.components) + " " +
                             std::to_string(size.width()) + "x" + std::to_string(size.height()));
                const int W = size.width(), H = size.height();
                const size_t rowBytes = 2 * size_t(W) * size_t(l.components);
                const size_t stride = rowBytes + 6; // padded rows
                std::vector<uint8_t> image(stride * size_t(H));
                for (uint8_t& b : image)
                    b = uint8_t(rng());
                const PixelFormat format(std::vector<int>(l.ids, l.ids + l.components), -2);

                PixelPlane ours(MaskOf(l), -2, size);
                PixelPlane reference(MaskOf(l), -2, size);
                for (int y = 0; y < H; y += 64) {
                    const int n = std::min(64, H - y);
                    BandToPlane16(ours, l.ids, l.components, y, n, image.data() + size_t(y) * stride, stride);
                }
                Zorpa::DataStorage::setPlaneData(reference, reference.Bounds(), image.data(), unsigned(stride), format);

                std::vector<uint8_t> a(rowBytes * size_t(H)), b(a.size());
                Zorpa::DataStorage::getPlaneData(ours, ours.Bounds(), a.data(), 0, format);
                Zorpa::DataStorage::getPlaneData(reference, reference.Bounds(), b.data(), 0, format);
                ASSERT_EQ(a, b);

                // Back out through the band reader, with the first channel
                // made uniform on its first tile and the last one uniform
                // everywhere (an opaque alpha), in both byte orders.
                const uint16_t v = 0xC3A1, last = 0x0F7E;
                for (PixelPlane* p : {&ours, &reference}) {
                    p->FillRect(Rect(0, 0, 64, 64), &v, PixelFormat(std::vector<int>{l.ids[0]}, -2));
                    if (l.components > 1)
                        p->FillRect(p->Bounds(), &last, PixelFormat(std::vector<int>{l.ids[l.components - 1]}, -2));
                }
                std::vector<uint8_t> expected(rowBytes * size_t(H));
                Zorpa::DataStorage::getPlaneData(reference, reference.Bounds(), expected.data(), 0, format);
                for (bool bigEndian : {false, true}) {
                    const std::vector<uint8_t> want = bigEndian ? Swapped(expected) : expected;
                    std::vector<uint8_t> band(stride * 64, 0xEE);
                    for (int y = 0; y < H; y += 64) {
                        const int n = std::min(64, H - y);
                        PlaneToBand16(ours, l.ids, l.components, y, n, band.data(), stride, bigEndian);
                        for (int r = 0; r < n; ++r) {
                            const uint8_t* row = band.data() + size_t(r) * stride;
                            ASSERT_EQ(0, std::memcmp(row, want.data() + size_t(y + r) * rowBytes, rowBytes))
                                << "row " << y + r << (bigEndian ? " big-endian" : "");
                            // The rows' padding is never written.
                            for (size_t i = rowBytes; i < stride; ++i)
                                ASSERT_EQ(row[i], 0xEE) << "row " << y + r << " byte " << i;
                        }
                    }
                }
            }
        }
    }
}

// A channel the plane lacks reads as 0 on both roads; bands not on a tile
// row and planes of another sample type take the general road and give the
// same.
TEST(PlaneBands16, MissingChannelsUnalignedBandsAndOtherTypes)
{
    for (int level : {0, int(Zorpa::DataStorage::kSimdSse41), int(Zorpa::DataStorage::kSimdAvx2)}) {
        Zorpa::DataStorage::ScopedSimdLevel simd(level);
        PixelPlane rgb(Zorpa::DataStorage::kColorsRGB, -2, QSize(70, 90));
        const uint16_t grey[] = {0x1020, 0x3040, 0x5060};
        rgb.FillRect(rgb.Bounds(), grey, PixelFormat(std::vector<int>{2, 3, 4}, -2));
        const int rgba[] = {2, 3, 4, 13};
        std::vector<uint8_t> four(70 * 8 * 64, 0x55);
        PlaneToBand16(rgb, rgba, 4, 0, 64, four.data(), 70 * 8, true);
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(std::vector<uint8_t>(four.begin() + x * 8, four.begin() + x * 8 + 8),
                      (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0}))
                << "level " << level << " pixel " << x;
    }

    const int ids[] = {2, 3, 4};
    PixelPlane full(Zorpa::DataStorage::kColorsRGB, -2, QSize(70, 90));
    std::vector<uint8_t> rows(70 * 6 * 10);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(i * 7);
    BandToPlane16(full, ids, 3, 37, 10, rows.data(), 70 * 6); // starts inside a tile row
    std::vector<uint8_t> back(rows.size());
    PlaneToBand16(full, ids, 3, 37, 10, back.data(), 70 * 6, false);
    EXPECT_EQ(rows, back);
    PlaneToBand16(full, ids, 3, 37, 10, back.data(), 70 * 6, true);
    EXPECT_EQ(Swapped(rows), back);

    // A float plane: the general transfer converts.
    PixelPlane floats(Zorpa::DataStorage::kColorsRGB, -3, QSize(70, 90));
    BandToPlane16(floats, ids, 3, 0, 10, rows.data(), 70 * 6);
    std::vector<uint8_t> viaGeneral(rows.size());
    Zorpa::DataStorage::getPlaneData(floats, Rect(0, 0, 70, 10), viaGeneral.data(), 70 * 6,
                                     PixelFormat(std::vector<int>{2, 3, 4}, -2));
    PlaneToBand16(floats, ids, 3, 0, 10, back.data(), 70 * 6, false);
    EXPECT_EQ(viaGeneral, back);
}
