// Thumbnails and previews: planes and channels into Qt images, sampled image
// scaling, cursors from resources.
#include "datastorage/ImageHelpers.h"

#include "datastorage/PixelFormat.h"
#include "datastorage/Pictures.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/PlaneTransfer.h"

#include <QPixmap>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;

namespace {

inline int RoundAway(double v) { return v < 0 ? int(v - 0.5) : int(v + 0.5); }

// Per-byte average of two 32-bit pixels, rounding down.
inline uint32_t Avg(uint32_t a, uint32_t b) { return (((a ^ b) >> 1) & 0x7F7F7F7Fu) + (a & b); }

// Target size of a thumbnail with longer side `side`.
QSize FitSize(int w, int h, int side)
{
    const double r = double(w) / double(h);
    if (r >= 1.0)
        return QSize(side, std::max(1, RoundAway(side / r)));
    return QSize(std::max(1, RoundAway(side * r)), side);
}

template <typename T>
inline int RampIndex(T v)
{
    if constexpr (std::is_same_v<T, uint8_t>) {
        return v;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return v / 257;
    } else {
        // Values outside 0..1 are clamped to the ramp's ends; NaN shows c0.
        const double p = double(v) * 255.0;
        if (!(p > 0.0))
            return 0;
        if (p >= 255.0)
            return 255;
        return int(p + 0.5);
    }
}

template <typename T>
void RampTiles(const DataChannel& ch, const QRgb* table, QImage& img)
{
    DataChannel::TileReadOnly cursor(&ch, -1);
    for (int ty = 0; ty < ch.tilesY(); ++ty) {
        for (int tx = 0; tx < ch.tilesX(); ++tx) {
            cursor.switchTo(ch.tileIndex(tx, ty));
            const T* data = cursor.dataAs<T>();
            if (!data)
                continue;
            const int x2 = std::min(ch.width(), tx * 64 + 64), y2 = std::min(ch.height(), ty * 64 + 64);
            for (int y = ty * 64; y < y2; ++y) {
                auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
                const T* in = data + size_t(y & 63) * 64;
                for (int x = tx * 64; x < x2; ++x)
                    out[x] = table[RampIndex(in[x & 63])];
            }
        }
    }
}

} // namespace

QImage scaleImageSampled(const QImage& source, int w, int h)
{
    QImage src = source;
    if (src.format() != QImage::Format_RGB32 && src.format() != QImage::Format_ARGB32)
        src = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (w <= 0)
        w = 1;
    if (h <= 0)
        h = 1;
    QImage result(w, h, src.format());
    if (result.isNull() || src.isNull())
        return result;
    const int dx = src.width() * 256 / w;
    const int dy = src.height() * 256 / h;
    for (int i = 0; i < h; ++i) {
        const int r0 = (dy / 4 + i * dy) >> 8;
        const int r1 = (dy / 4 + dy / 2 + i * dy) >> 8;
        if (r0 >= src.height() || r1 >= src.height())
            break; // the source cannot give these rows
        const auto* row0 = reinterpret_cast<const uint32_t*>(src.constScanLine(r0));
        const auto* row1 = reinterpret_cast<const uint32_t*>(src.constScanLine(r1));
        auto* out = reinterpret_cast<uint32_t*>(result.scanLine(i));
        for (int j = 0; j < w; ++j) {
            const int c0 = std::min(src.width() - 1, (dx / 4 + j * dx) >> 8);
            const int c1 = std::min(src.width() - 1, (dx * 3 / 4 + j * dx) >> 8);
            out[j] = Avg(Avg(row0[c0], row0[c1]), Avg(row1[c0], row1[c1]));
        }
    }
    return result;
}

QImage scaleImageToSide(const QImage& source, int side)
{
    const int w = source.width(), h = source.height();
    if (side == std::max(w, h) || w <= 0 || h <= 0)
        return source.copy();
    const double f = w < h ? double(side) / h : double(side) / w;
    return scaleImageSampled(source, RoundAway(w * f), RoundAway(h * f));
}

QImage channelToImageRamp(const DataChannel& ch, QRgb c0, QRgb c1)
{
    if (ch.width() <= 0 || ch.height() <= 0)
        return QImage();
    QRgb table[256];
    for (int i = 0; i < 256; ++i) {
        auto mix = [i](int a, int b) { return (a * (255 - i) + b * i + 127) / 255; };
        table[i] = qRgba(mix(qRed(c0), qRed(c1)), mix(qGreen(c0), qGreen(c1)), mix(qBlue(c0), qBlue(c1)),
                         mix(qAlpha(c0), qAlpha(c1)));
    }
    QImage img(ch.width(), ch.height(), QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.fill(0xFF000000u);
    switch (ch.type()) {
    case -1: RampTiles<uint8_t>(ch, table, img); break;
    case -2: RampTiles<uint16_t>(ch, table, img); break;
    case -3: RampTiles<float>(ch, table, img); break;
    case -4: RampTiles<double>(ch, table, img); break;
    default: break;
    }
    return img;
}

bool ChannelToImageNow(QImage& out, const DataChannel& ch, QRgb colour, int side)
{
    const QRgb black = qRgb(0, 0, 0);
    if (side < 1) { // nothing fits: no image rather than a channel of negative size
        out = QImage();
        return true;
    }
    const int mx = std::max(ch.width(), ch.height());
    if (side >= mx || ch.width() <= 0 || ch.height() <= 0) {
        out = channelToImageRamp(ch, black, colour);
        return true;
    }
    const QSize target = FitSize(ch.width(), ch.height(), side);
    if (side * 2 < mx && ch.type() < 0) {
        DataChannel small(target * 2, ch.type());
        resampleNearest(small, ch, small.bounds(), ch.bounds());
        out = scaleImageToSide(channelToImageRamp(small, black, colour), side);
    } else {
        out = scaleImageToSide(channelToImageRamp(ch, black, colour), side);
    }
    return true;
}

namespace {

QVector<QRgb> greyRamp()
{
    QVector<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(i, i, i);
    return table;
}

// One channel (through the colour engine when it converts the source format
// into the one-channel destination) into an Indexed8 image with the table.
bool planeToIndexed(QImage& image, const CMM::cProfile::ptr_t& profile, const PixelPlane& plane,
                    const PixelFormat& source, int id, const QVector<QRgb>& table)
{
    QImage img(plane.Width(), plane.Height(), QImage::Format_Indexed8);
    if (img.isNull()) { // too large to allocate
        image = QImage();
        return true;
    }
    img.setColorTable(table);
    const PixelFormat::Pair one[] = {{id, -1}, {-1, 0}};
    const PixelFormat dst(one);
    const RectI all = plane.Bounds();
    CMM::cProcessing::ptr_t conv;
    if (id != 12) // palette indices are never colour-converted
        conv = CMM::CreateCMMProcessing(source, plane.Profile(), dst, profile);
    if (conv && CMM::FormatPixelSize(conv->DestinationFormat()) == 1)
        getPlaneDataConverted(plane, all, img.bits(), unsigned(img.bytesPerLine()), *conv);
    else
        getPlaneData(plane, all, img.bits(), unsigned(img.bytesPerLine()), dst);
    image = img;
    return true;
}

bool planeToRgbImage(QImage& out, const CMM::cProfile::ptr_t& dstProfile, const PixelPlane& plane);

} // namespace

bool PlaneToImageNow(QImage& out, const CMM::cProfile::ptr_t& dstProfile, const PixelPlane& plane, bool forceRgb)
{
    if (plane.Width() < 1 || plane.Height() < 1) {
        out = QImage();
        return true;
    }
    if (forceRgb)
        return planeToRgbImage(out, dstProfile, plane);
    PixelFormat format = plane.GetPixelFormat(kPlaneChannelsMask);

    if (plane.HasChannel(12)) {
        QVector<QRgb> table;
        if (const auto& pal = plane.Palette()) {
            const int n = std::min(pal->Size(), int(DataPalette::kCapacity));
            table.resize(n);
            for (int i = 0; i < n; ++i)
                table[i] = (*pal)[i];
        }
        // Indices beyond the table would make Qt read past it when drawing.
        if (table.size() < 256) {
            const int used = table.size();
            table.resize(256);
            for (int i = used; i < 256; ++i)
                table[i] = qRgba(0, 0, 0, 0);
        }
        if (!plane.HasPalette())
            table = greyRamp();
        return planeToIndexed(out, dstProfile, plane, format, 12, table);
    }
    if (!plane.HasChannel(1)) {
        if (format.Count() == 1)
            return planeToIndexed(out, dstProfile, plane, format, format.Id(0), greyRamp());
        return planeToRgbImage(out, dstProfile, plane);
    }
    // Grey: an alpha channel of one value everywhere says nothing and is
    // dropped; any other alpha needs the ARGB image.
    if (plane.HasChannel(kChannelAlpha)) {
        const DataChannel* alpha = plane.GetChannel(kChannelAlpha);
        uint8_t value[8] = {};
        if (!alpha || alpha->elementSize() > int(sizeof(value)) || !alpha->isUniform(value))
            return planeToRgbImage(out, dstProfile, plane);
        format.RemoveChannel(kChannelAlpha);
    }
    return planeToIndexed(out, dstProfile, plane, format, format.Id(0), greyRamp());
}

namespace {

bool planeToRgbImage(QImage& out, const CMM::cProfile::ptr_t& dstProfile, const PixelPlane& plane)
{
    if (plane.Width() < 1 || plane.Height() < 1) {
        out = QImage();
        return true;
    }
    const bool alpha = plane.HasChannel(kChannelAlpha);
    QImage img(plane.Width(), plane.Height(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (img.isNull()) {
        out = img;
        return true;
    }
    img.fill(0xFF000000u);
    const RectI all = plane.Bounds();
    const PixelFormat bgra = PixelFormat::Bgra8();
    const CMM::cProcessing::ptr_t conv =
        CMM::CreateCMMProcessing(plane.GetPixelFormat(kPlaneChannelsMask), plane.Profile(), bgra, dstProfile);
    const uint32_t colours = plane.GetChannelMask(kColorChannelsMask);
    if (conv && CMM::FormatPixelSize(conv->DestinationFormat()) == 4) {
        getPlaneDataConverted(plane, all, img.bits(), unsigned(img.bytesPerLine()), *conv);
    } else if (colours == kColorsGray) {
        // No colour engine: gray goes into all three colour bytes.
        const PixelFormat::Pair g[] = {{1, -1}, {1, -1}, {1, -1}, {kChannelAlpha, -1}, {-1, 0}};
        getPlaneData(plane, all, img.bits(), unsigned(img.bytesPerLine()), PixelFormat(g));
    } else if (colours == kMaskIndexed && plane.Palette()) {
        const PixelFormat::Pair ia[] = {{kChannelIndex, -1}, {0, -1}, {0, -1}, {kChannelAlpha, -1}, {-1, 0}};
        getPlaneData(plane, all, img.bits(), unsigned(img.bytesPerLine()), PixelFormat(ia));
        const DataPalette& pal = *plane.Palette();
        for (int y = 0; y < img.height(); ++y) {
            uint8_t* p = img.scanLine(y);
            for (int x = 0; x < img.width(); ++x, p += 4) {
                const uint32_t c = p[0] < pal.Size() ? pal[p[0]] : 0u;
                const uint8_t a = p[3];
                std::memcpy(p, &c, 4);
                p[3] = a;
            }
        }
    } else {
        getPlaneData(plane, all, img.bits(), unsigned(img.bytesPerLine()), bgra);
    }
    if (!alpha) // RGB32 pixels carry 0xFF in the top byte
        for (int y = 0; y < img.height(); ++y) {
            uint8_t* p = img.scanLine(y);
            for (int x = 0; x < img.width(); ++x)
                p[4 * x + 3] = 0xFF;
        }
    out = img;
    return true;
}

} // namespace

bool ToImageNow(QImage& out, const PixelPlane& plane, int side)
{
    const uint32_t mask = plane.GetChannelMask(kAllChannelsMask);
    if (mask != 0 && (mask & (mask - 1)) == 0) {
        int id = 1;
        while (!(mask & (1u << id)))
            ++id;
        return ChannelToImageNow(out, *plane.GetChannel(id), qRgb(255, 255, 255), side);
    }
    if (side < 1) {
        out = QImage();
        return true;
    }
    const int mx = std::max(plane.Width(), plane.Height());
    if (side >= mx)
        return PlaneToImageNow(out, CMM::cProfile::ptr_t(), plane, true);
    const QSize target = FitSize(plane.Width(), plane.Height(), side);
    QImage img;
    bool ok;
    if (side * 2 < mx) {
        // A plane whose channels were found mixed has no stored common type;
        // the intermediate then takes the type of its first channel.
        int type = plane.GetChannelType(0);
        for (int id = 1; type == 0 && id < PixelPlane::kSlots; ++id)
            type = plane.GetChannelType(id);
        if (type == 0 || type > 0)
            type = -1;
        PixelPlane small(mask, type, target * 2, plane.Profile());
        small.SetPalette(plane.Palette()); // indexed planes need their colours to be shown
        for (int id = 1; id <= 16; ++id) {
            if (!(mask & (1u << id)))
                continue;
            const DataChannel* from = plane.GetChannel(id);
            DataChannel* to = small.GetChannelForWrite(id);
            if (!from || !to)
                continue;
            if (from->type() == to->type()) {
                resampleNearest(*to, *from, to->bounds(), from->bounds());
            } else {
                DataChannel conv(*from, to->type());
                resampleNearest(*to, conv, to->bounds(), conv.bounds());
            }
        }
        ok = PlaneToImageNow(img, CMM::cProfile::ptr_t(), small, true);
    } else {
        ok = PlaneToImageNow(img, CMM::cProfile::ptr_t(), plane, true);
    }
    out = scaleImageToSide(img, side);
    return ok;
}

QCursor cursorFromResource(const QString& name, int hotX, int hotY)
{
    QPixmap pix(QStringLiteral(":/cursors/") + name);
    if (pix.isNull())
        pix = QPixmap(QStringLiteral(":/cursors/Resources/") + name);
    if (pix.isNull()) {
        qCritical("Resource '%s' not found (searched: :/cursors and :/cursors/Resources)\n", qPrintable(name));
        return QCursor(Qt::ArrowCursor);
    }
    return QCursor(pix, hotX, hotY);
}

namespace {

bool ThumbnailPixelsNow(const PixelPlane& plane, int side, bool alpha, ThumbnailRows& out)
{
    QImage picture;
    if (!ToImageNow(picture, plane, side) || picture.isNull())
        return false;
    const QImage rgb = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int rowBytes = rgb.width() * (alpha ? 4 : 3);
    out.width = rgb.width();
    out.height = rgb.height();
    out.bytes.resize(rowBytes * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(out.bytes.data() + qsizetype(y) * rowBytes, rgb.constScanLine(y), size_t(rowBytes));
    return true;
}

const Pictures::Services kPictures = {&ToImageNow, &PlaneToImageNow, &ChannelToImageNow, &ThumbnailPixelsNow};

const bool g_picturesInstalled = (Pictures::Install(&kPictures), true);

} // namespace

} // namespace Zorpa::DataStorage

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_pictures_qt = 1;
