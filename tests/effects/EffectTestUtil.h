// Small helpers of the effects tests: planes built from functions, pixels
// read back as B, G, R, A bytes, one batch-style run, and imgprobe's effect
// command as a child process with a digest of its picture.
#pragma once

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/filterBase.h"

#include "common/TestPaths.h"

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace EffectTest {

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Px = std::array<uint8_t, 4>; // B, G, R, A

// An 8-bit RGB plane (with alpha when withAlpha) whose pixel (x, y) is f(x, y).
inline PixelPlane MakeRgb(int w, int h, bool withAlpha, const std::function<Px(int, int)>& f)
{
    const uint32_t mask = withAlpha ? Zorpa::DataStorage::kMaskRGB : Zorpa::DataStorage::kColorsRGB;
    PixelPlane plane(mask, -1, QSize(w, h));
    std::vector<uint8_t> buf(size_t(w) * size_t(h) * 4u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Px p = f(x, y);
            std::copy(p.begin(), p.end(), buf.begin() + (size_t(y) * size_t(w) + size_t(x)) * 4);
        }
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), 0, PixelFormat::Bgra8());
    return plane;
}

// All pixels as B, G, R, A (a missing alpha reads 255).
inline std::vector<uint8_t> ReadBgra(const PixelPlane& plane)
{
    std::vector<uint8_t> buf(size_t(plane.Width()) * size_t(plane.Height()) * 4u);
    Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), buf.data(), 0, PixelFormat::Bgra8());
    return buf;
}

inline Px At(const std::vector<uint8_t>& buf, int w, int x, int y)
{
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4u;
    return {buf[i], buf[i + 1], buf[i + 2], buf[i + 3]};
}

// An ARGB32 image whose pixel (x, y) is f(x, y) (B, G, R, A).
inline QImage MakeImage(int w, int h, const std::function<Px(int, int)>& f)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Px p = f(x, y);
            img.setPixel(x, y, qRgba(p[2], p[1], p[0], p[3]));
        }
    return img;
}

// The effect run as batch processing runs it, on plane in place.
inline bool RunLists(filterBase& f, PixelPlane& plane, const QStringList& names, const QVariantList& values,
                     CalcThread* thread = nullptr, Zorpa::DataStorage::ProgressData* progress = nullptr)
{
    const Zorpa::DataStorage::DataPyramid source(plane);
    PixelPlane dst;
    dst = source;
    const bool ok = filterBase::ExecuteRun(f, source, dst, thread, nullptr, true, &names, &values, progress);
    plane = dst;
    return ok;
}

// Runs `imgprobe effect NAME IN OUT key=value...` (effectArgs: the name, then
// the pairs) with the given pool size, on the scalar kernels when scalar,
// and returns a SHA-256 of the written picture's pixels read at 16 bits a
// sample (so 16-bit outputs are compared whole); empty when the run fails.
inline QByteArray ImgprobeEffectDigest(const QString& in, const QString& out, const QStringList& effectArgs,
                                       const QString& threads, bool scalar)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("ZORPA_OVERRIDE_THREADS", threads);
    if (scalar)
        e.insert("ZORPA_DISABLE_SIMD", "1");
    p.setProcessEnvironment(e);
    QStringList args{"effect", effectArgs.front(), in, out};
    args << effectArgs.mid(1);
    p.start(ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe", args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QByteArray();
    QImage img(out);
    if (img.isNull())
        return QByteArray();
    img = img.convertToFormat(QImage::Format_RGBA64);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int y = 0; y < img.height(); ++y)
        h.addData(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 8);
    return h.result();
}

} // namespace EffectTest
