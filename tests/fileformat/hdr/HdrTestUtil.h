// Helpers of the Radiance tests: building pictures byte by byte, reading them
// with or without tone mapping, reading planes back as floats, and running
// the peer tools (ImageMagick, the numpy oracle).
#pragma once

#include "common/ToolRun.h"
#include "common/TestPaths.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/hdr/FileFormatHDR.h"
#include "fileformat/hdr/HdrFileStruct.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <vector>

namespace HdrTest {

using Zorpa::DataStorage::PixelPlane;
namespace FF = Zorpa::Document::FileFormat;

struct Rgbe
{
    uint8_t r, g, b, e;
};

// A picture with the given resolution line and raw pixel bytes after it.
inline QByteArray Picture(const QByteArray& resolution, const QByteArray& pixels,
                          const QByteArray& header = "FORMAT=32-bit_rle_rgbe\n")
{
    return "#?RADIANCE\n" + header + "\n" + resolution + "\n" + pixels;
}

inline QByteArray Flat(const std::vector<Rgbe>& px)
{
    QByteArray out;
    for (const Rgbe& p : px) {
        out.append(char(p.r));
        out.append(char(p.g));
        out.append(char(p.b));
        out.append(char(p.e));
    }
    return out;
}

// Scan lines of `width` pixels in the run-length scheme, each component as
// one literal packet (width <= 128).
inline QByteArray RleLiteral(const std::vector<Rgbe>& px, int width)
{
    QByteArray out;
    for (size_t y = 0; y < px.size() / size_t(width); ++y) {
        out.append(char(2));
        out.append(char(2));
        out.append(char(width >> 8));
        out.append(char(width & 255));
        for (int c = 0; c < 4; ++c) {
            out.append(char(width));
            for (int x = 0; x < width; ++x) {
                const Rgbe& p = px[y * size_t(width) + size_t(x)];
                const uint8_t v[4] = {p.r, p.g, p.b, p.e};
                out.append(char(v[c]));
            }
        }
    }
    return out;
}

// RGB floats of a plane, rows top down.
inline std::vector<float> Floats(const PixelPlane& plane)
{
    using namespace Zorpa::DataStorage;
    const PixelFormat format(std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue}, kChannelFloat);
    std::vector<float> out(size_t(plane.Width()) * size_t(plane.Height()) * 3);
    for (int y = 0; y < plane.Height(); ++y)
        getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, plane.Width(), y + 1),
                     &out[size_t(y) * size_t(plane.Width()) * 3], 0, format);
    return out;
}

inline void SetFloats(PixelPlane& plane, const std::vector<float>& rgb)
{
    using namespace Zorpa::DataStorage;
    const PixelFormat format(std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue}, kChannelFloat);
    for (int y = 0; y < plane.Height(); ++y)
        setPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, plane.Width(), y + 1),
                     &rgb[size_t(y) * size_t(plane.Width()) * 3], 0, format);
}

// Reads a picture through the file structure (the format's own steps);
// false with the error text when it fails.
inline bool Read(const QByteArray& bytes, PixelPlane& plane, bool toneMap, QString* error = nullptr, int factor = 1,
                 FF::HdrFileStruct* info = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        FF::HdrFileStruct s(&buffer);
        s.ReadHeader(FF::ContainerNode::Create());
        if (!s.ReadResolutionString()) {
            if (error)
                *error = FF::FileFormatHDR::TextBadResolution();
            return false;
        }
        s.SelectCodec();
        s.ToneMap = toneMap;
        s.ReadPlane(plane, factor, nullptr);
        if (info) {
            info->XSize = s.XSize;
            info->YSize = s.YSize;
            info->Orientation = s.Orientation;
        }
        return true;
    } catch (const FF::FileFormatError& e) {
        if (error)
            *error = e.Message();
    }
    return false;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a program; its exit code (-1 when it did not start), stdout in *out.
inline int RunTool(const QString& program, const QStringList& args, QByteArray* out = nullptr,
                   QByteArray* err = nullptr)
{
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(program, args);
    if (out)
        *out = run.out;
    if (err)
        *err = run.err;
    return run.code;
}

// The numpy reference lives beside this file.
inline QString Oracle() { return ZorpaTest::SourceDir() + "/tests/fileformat/hdr/rgbe_oracle.py"; }
inline QString Python() { return QStringLiteral("/usr/bin/python3"); }

inline std::vector<float> ReadF32(const QString& path)
{
    const QByteArray b = ReadFile(path);
    std::vector<float> v(size_t(b.size()) / 4);
    if (!v.empty())
        std::memcpy(v.data(), b.constData(), v.size() * 4);
    return v;
}

} // namespace HdrTest
