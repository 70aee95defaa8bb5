// Helpers of the BMP and TGA tests: see ImageOracle.h.
#include "common/ToolRun.h"
#include "ImageOracle.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "document/MetaData.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace BmpTgaTest {

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

QString ConvertTool()
{
    const QString tool = ZorpaTest::FindTool(QStringLiteral("convert-im6.q16"));
    EXPECT_FALSE(tool.isEmpty()) << "the peer tool convert-im6.q16 (ImageMagick 6) is missing";
    return tool;
}

bool RunTool(const QString& program, const QStringList& args, QByteArray* out, QString* err)
{
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(program, args);
    if (out)
        *out = run.out;
    if (err)
        *err = QString::fromLocal8Bit(run.err);
    return run.ok();
}

bool ParsePam(const QByteArray& data, Rgba& out)
{
    if (!data.startsWith("P7\n"))
        return false;
    int pos = 3, w = 0, h = 0, depth = 0, maxval = 0;
    while (pos < data.size()) {
        const int nl = data.indexOf('\n', pos);
        if (nl < 0)
            return false;
        const QByteArray line = data.mid(pos, nl - pos).trimmed();
        pos = nl + 1;
        if (line == "ENDHDR")
            break;
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 2)
            continue;
        if (f[0] == "WIDTH")
            w = f[1].toInt();
        else if (f[0] == "HEIGHT")
            h = f[1].toInt();
        else if (f[0] == "DEPTH")
            depth = f[1].toInt();
        else if (f[0] == "MAXVAL")
            maxval = f[1].toInt();
    }
    const int bytes = maxval > 255 ? 2 : 1;
    if (w <= 0 || h <= 0 || depth < 1 || depth > 4 || maxval <= 0 || data.size() - pos < int64_t(w) * h * depth * bytes)
        return false;
    out.w = w;
    out.h = h;
    out.px.assign(size_t(w) * h * 4, 255);
    const auto* s = reinterpret_cast<const uint8_t*>(data.constData()) + pos;
    auto sample = [&](int64_t i) -> uint8_t {
        const int v = bytes == 2 ? (s[i * 2] << 8) | s[i * 2 + 1] : s[i];
        return uint8_t((v * 255 + maxval / 2) / maxval);
    };
    for (int64_t p = 0; p < int64_t(w) * h; ++p) {
        uint8_t* d = &out.px[size_t(p) * 4];
        const int64_t b = p * depth;
        if (depth <= 2) {
            d[0] = d[1] = d[2] = sample(b);
            if (depth == 2)
                d[3] = sample(b + 1);
        } else {
            d[0] = sample(b);
            d[1] = sample(b + 1);
            d[2] = sample(b + 2);
            if (depth == 4)
                d[3] = sample(b + 3);
        }
    }
    return true;
}

Rgba ImDecode(const QString& path)
{
    Rgba img;
    QByteArray out;
    QString err;
    const QString tool = ConvertTool();
    if (tool.isEmpty())
        return img;
    // -auto-orient: ImageMagick keeps a TGA's row order as stored and only
    // notes the origin corner; its decoding of the picture applies it.
    if (!RunTool(tool, {path + "[0]", "-auto-orient", "-depth", "8", "pam:-"}, &out, &err)) {
        ADD_FAILURE() << "convert failed on " << path.toStdString() << ": " << err.toStdString();
        return img;
    }
    EXPECT_TRUE(ParsePam(out, img)) << "unreadable PAM from convert for " << path.toStdString();
    return img;
}

Rgba PilDecode(const QString& path)
{
    Rgba img;
    const QString python = ZorpaTest::FindTool(QStringLiteral("python3"));
    const QString script =
        QStringLiteral("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGBA')\n"
                       "sys.stdout.buffer.write(b'%d %d\\n' % im.size + im.tobytes())\n");
    QByteArray out;
    QString err;
    // The system interpreter carries the PIL package.
    if (!RunTool(QStringLiteral("/usr/bin/python3"), {"-c", script, path}, &out, &err)) {
        ADD_FAILURE() << "PIL failed on " << path.toStdString() << ": " << err.toStdString() << python.toStdString();
        return img;
    }
    const int nl = out.indexOf('\n');
    const QList<QByteArray> wh = out.left(nl).split(' ');
    if (nl < 0 || wh.size() != 2)
        return img;
    img.w = wh[0].toInt();
    img.h = wh[1].toInt();
    img.px.assign(out.constData() + nl + 1, out.constData() + out.size());
    EXPECT_TRUE(img.Valid());
    return img;
}

Rgba PlaneToRgba(const PixelPlane& plane)
{
    Rgba img;
    img.w = plane.Width();
    img.h = plane.Height();
    img.px.assign(size_t(img.w) * img.h * 4, 255);
    const bool grey = plane.HasChannel(Zorpa::DataStorage::kChannelGray);
    if (grey) {
        std::vector<uint8_t> ga(size_t(img.w) * img.h * 2);
        Zorpa::DataStorage::getPlaneData(
            plane, plane.Bounds(), ga.data(), 0,
            PixelFormat(std::vector<int>{Zorpa::DataStorage::kChannelGray, Zorpa::DataStorage::kChannelAlpha}, -1));
        for (size_t i = 0; i < ga.size() / 2; ++i) {
            img.px[i * 4] = img.px[i * 4 + 1] = img.px[i * 4 + 2] = ga[i * 2];
            img.px[i * 4 + 3] = ga[i * 2 + 1];
        }
    } else {
        Zorpa::DataStorage::getPlaneData(
            plane, plane.Bounds(), img.px.data(), 0,
            PixelFormat(std::vector<int>{Zorpa::DataStorage::kChannelRed, Zorpa::DataStorage::kChannelGreen,
                                         Zorpa::DataStorage::kChannelBlue, Zorpa::DataStorage::kChannelAlpha},
                        -1));
    }
    return img;
}

PixelPlane RgbaToPlane(const Rgba& img, bool grey)
{
    using namespace Zorpa::DataStorage;
    PixelPlane plane(grey ? kMaskGray : kMaskRGB, kChannelU8, QSize(img.w, img.h));
    if (grey) {
        std::vector<uint8_t> ga(size_t(img.w) * img.h * 2);
        for (size_t i = 0; i < ga.size() / 2; ++i) {
            ga[i * 2] = img.px[i * 4];
            ga[i * 2 + 1] = img.px[i * 4 + 3];
        }
        setPlaneData(plane, plane.Bounds(), ga.data(), 0,
                     PixelFormat(std::vector<int>{kChannelGray, kChannelAlpha}, kChannelU8));
    } else {
        setPlaneData(
            plane, plane.Bounds(), img.px.data(), 0,
            PixelFormat(std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, kChannelU8));
    }
    return plane;
}

Difference Compare(const Rgba& a, const Rgba& b, bool withAlpha)
{
    Difference d;
    if (a.w != b.w || a.h != b.h || !a.Valid() || !b.Valid()) {
        d.maxDiff = 256;
        d.pixels = -1;
        return d;
    }
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const size_t i = (size_t(y) * a.w + x) * 4;
            int m = 0;
            for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
                m = std::max(m, std::abs(int(a.px[i + c]) - int(b.px[i + c])));
            if (m > 0) {
                if (d.pixels == 0) {
                    d.firstX = x;
                    d.firstY = y;
                    std::memcpy(d.first[0], &a.px[i], 4);
                    std::memcpy(d.first[1], &b.px[i], 4);
                }
                ++d.pixels;
                d.maxDiff = std::max(d.maxDiff, m);
            }
        }
    return d;
}

std::string Describe(const Difference& d)
{
    if (d.pixels < 0)
        return "sizes differ or an image is missing";
    auto px = [](const uint8_t* p) {
        return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
               std::to_string(p[3]) + ")";
    };
    return std::to_string(d.pixels) + " pixels differ, first at " + std::to_string(d.firstX) + "," +
           std::to_string(d.firstY) + ": " + px(d.first[0]) + " vs " + px(d.first[1]);
}

bool LoadBytesWith(Zorpa::Document::FileFormat::FileFormatBase& format, const QByteArray& bytes, PixelPlane& plane,
                   QString* error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Zorpa::Document::FileFormat::ProfilePtr profile;
    Zorpa::Document::FileFormat::MetaDataPtr meta(new Zorpa::Document::MetaData());
    const bool ok = format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
    if (error)
        *error = ok ? QString() : format.GetLastError();
    return ok;
}

bool LoadWith(Zorpa::Document::FileFormat::FileFormatBase& format, const QString& path, PixelPlane& plane,
              QString* error)
{
    QFile file(path);
    Zorpa::Document::FileFormat::ProfilePtr profile;
    Zorpa::Document::FileFormat::MetaDataPtr meta(new Zorpa::Document::MetaData());
    const bool ok = format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr);
    if (error)
        *error = ok ? QString() : format.GetLastError();
    return ok;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace BmpTgaTest
