// Helpers of the text and shape layer tests: the fonts shipped with the test
// corpus, reading layer planes back as 8-bit RGBA, and the comparison of a
// rendering with a peer tool's (coverage within a level tolerance, edges
// within a one-pixel band).
#pragma once

#include "common/TestPaths.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/textshapes/FontLookup.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace TextShapesTest {

// The OFL Noto fonts of the corpus; the test fails when they are missing.
inline bool LoadCorpusFonts()
{
    static bool loaded = false;
    if (loaded)
        return true;
    const QString folder = ZorpaTest::CorpusDir() + "/resvg/fonts";
    const QStringList families = Zorpa::Document::AddFontFolder(folder);
    loaded = families.contains(QStringLiteral("Noto Sans"));
    if (!loaded)
        ADD_FAILURE() << "the corpus fonts are missing: " << folder.toStdString();
    return loaded;
}

// The plane's RGBA as an ARGB32 image (straight alpha), pixel (x, y) of the
// image at (x, y) of the plane.
inline QImage PlaneImage(const Zorpa::DataStorage::PixelPlane& plane)
{
    QImage image(std::max(1, plane.Width()), std::max(1, plane.Height()), QImage::Format_ARGB32);
    image.fill(0);
    if (plane.Width() > 0 && plane.Height() > 0)
        Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), image.bits(), unsigned(image.bytesPerLine()),
                                         Zorpa::DataStorage::PixelFormat::Bgra8());
    return image;
}

inline int AlphaAt(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    return qAlpha(image.pixel(x, y));
}

struct Agreement
{
    int worst = 0;        // largest difference outside the edge band
    int outside = 0;      // pixels outside the band differing by more than the tolerance
    int64_t compared = 0; // pixels compared
    // Sums of the channel over the whole images: where the edges lie, in
    // area (an edge that moves by half a pixel along its length shows here).
    int64_t sumGot = 0, sumWant = 0;
    double SumError() const { return sumWant ? std::abs(double(sumGot - sumWant)) / double(sumWant) : 0.0; }
};

// Compares one channel (0 B, 1 G, 2 R, 3 A of ARGB32 bytes, colours weighted
// by alpha) of two images of the same size. Pixels within one pixel of an
// edge of the reference may differ freely: a neighbour with a different alpha
// class (0, partial, 255), or a neighbour whose premultiplied colour or alpha
// differs by more than `step` (the antialiased border between a fill and a
// stroke); the rest by at most `tolerance`.
inline Agreement Compare(const QImage& got, const QImage& want, int channel, int tolerance, int step = 12)
{
    Agreement a;
    const int w = std::min(got.width(), want.width()), h = std::min(got.height(), want.height());
    auto klass = [&](int x, int y) {
        const int v = AlphaAt(want, x, y);
        return v == 0 ? 0 : (v == 255 ? 2 : 1);
    };
    auto valueOf = [](const QImage& im, int x, int y, int ch) {
        if (x < 0 || y < 0 || x >= im.width() || y >= im.height())
            return 0;
        const QRgb p = im.pixel(x, y);
        const int al = qAlpha(p);
        const int c = ch == 3 ? al : (ch == 2 ? qRed(p) : ch == 1 ? qGreen(p) : qBlue(p));
        return ch == 3 ? c : (c * al + 127) / 255;
    };
    auto value = [&](const QImage& im, int x, int y) { return valueOf(im, x, y, channel); };
    auto jump = [&](int x, int y, int nx, int ny) {
        for (int ch = 0; ch < 4; ++ch)
            if (std::abs(valueOf(want, x, y, ch) - valueOf(want, nx, ny, ch)) > step)
                return true;
        return false;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            a.sumGot += value(got, x, y);
            a.sumWant += value(want, x, y);
            bool edge = klass(x, y) == 1;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = klass(x + dx, y + dy) != klass(x, y) || jump(x, y, x + dx, y + dy);
            if (edge)
                continue;
            ++a.compared;
            const int d = std::abs(value(got, x, y) - value(want, x, y));
            a.worst = std::max(a.worst, d);
            if (d > tolerance)
                ++a.outside;
        }
    }
    return a;
}

} // namespace TextShapesTest
