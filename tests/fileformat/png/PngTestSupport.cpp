// Helpers of the PNG tests: see PngTestSupport.h.
#include "common/ToolRun.h"
#include "PngTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <memory>
#include <sstream>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace PngTest {

bool Run(const QString& program, const QStringList& args, QByteArray* out, QString* err)
{
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(program, args);
    if (out)
        *out = run.out;
    if (err)
        *err = QString::fromLocal8Bit(run.err);
    return run.ok();
}

QString Tool(const char* name)
{
    const QString path = ZorpaTest::FindTool(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << "peer tool " << name << " is missing";
    return path;
}

namespace {

bool ReadToken(const QByteArray& d, int& pos, QByteArray& tok)
{
    while (pos < d.size()) {
        if (d[pos] == '#') {
            while (pos < d.size() && d[pos] != '\n')
                ++pos;
        } else if (std::isspace(uint8_t(d[pos]))) {
            ++pos;
        } else {
            break;
        }
    }
    const int start = pos;
    while (pos < d.size() && !std::isspace(uint8_t(d[pos])))
        ++pos;
    tok = d.mid(start, pos - start);
    return !tok.isEmpty();
}

} // namespace

bool ParseNetpbm(const QByteArray& data, Rgba& out)
{
    int pos = 0;
    int w = 0, h = 0, depth = 0, maxval = 0;
    if (data.startsWith("P7")) {
        pos = 3;
        for (;;) {
            const int nl = data.indexOf('\n', pos);
            if (nl < 0)
                return false;
            const QList<QByteArray> parts = data.mid(pos, nl - pos).simplified().split(' ');
            pos = nl + 1;
            if (parts.value(0) == "ENDHDR")
                break;
            if (parts.size() < 2)
                continue;
            if (parts[0] == "WIDTH")
                w = parts[1].toInt();
            else if (parts[0] == "HEIGHT")
                h = parts[1].toInt();
            else if (parts[0] == "DEPTH")
                depth = parts[1].toInt();
            else if (parts[0] == "MAXVAL")
                maxval = parts[1].toInt();
        }
    } else if (data.startsWith("P5") || data.startsWith("P6")) {
        depth = data[1] == '6' ? 3 : 1;
        pos = 2;
        QByteArray t;
        if (!ReadToken(data, pos, t))
            return false;
        w = t.toInt();
        if (!ReadToken(data, pos, t))
            return false;
        h = t.toInt();
        if (!ReadToken(data, pos, t))
            return false;
        maxval = t.toInt();
        ++pos;
    } else {
        return false;
    }
    if (w <= 0 || h <= 0 || depth < 1 || depth > 4 || maxval <= 0 || maxval > 65535)
        return false;
    const int bytes = maxval > 255 ? 2 : 1;
    if (data.size() - pos < int64_t(w) * h * depth * bytes)
        return false;
    const int target = maxval > 255 ? 65535 : 255;
    out.w = w;
    out.h = h;
    out.maxval = target;
    out.px.assign(size_t(w) * size_t(h) * 4, uint32_t(target));
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData()) + pos;
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        uint32_t s[4];
        for (int c = 0; c < depth; ++c) {
            uint32_t v = bytes == 2 ? (uint32_t(p[0]) << 8) | p[1] : p[0];
            p += bytes;
            s[c] = maxval == target ? v : (v * uint32_t(target) + uint32_t(maxval) / 2) / uint32_t(maxval);
        }
        uint32_t* o = &out.px[i * 4];
        if (depth <= 2) {
            o[0] = o[1] = o[2] = s[0];
            if (depth == 2)
                o[3] = s[1];
        } else {
            o[0] = s[0], o[1] = s[1], o[2] = s[2];
            if (depth == 4)
                o[3] = s[3];
        }
    }
    return true;
}

Rgba LibpngDecode(const QString& path, QString* err)
{
    Rgba r;
    QByteArray out;
    if (Run(Tool("pngtopam"), {"-alphapam", path}, &out, err))
        ParseNetpbm(out, r);
    return r;
}

Rgba MagickDecode(const QString& path, int depth)
{
    Rgba r;
    QByteArray out;
    if (Run(Tool("convert-im6.q16"), {path + "[0]", "-depth", QString::number(depth), "pam:-"}, &out))
        ParseNetpbm(out, r);
    return r;
}

Rgba JsonReference(const QString& jsonPath, int w, int h, int maxval)
{
    Rgba r;
    QFile f(jsonPath);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QJsonArray a = QJsonDocument::fromJson(f.readAll()).array();
    if (a.size() != w * h * 4)
        return r;
    r.w = w;
    r.h = h;
    r.maxval = maxval;
    r.px.resize(size_t(a.size()));
    for (int i = 0; i < a.size(); ++i)
        r.px[size_t(i)] = uint32_t(a[i].toInt());
    return r;
}

Rgba PlaneToRgba(const PixelPlane& plane)
{
    Rgba r;
    r.w = plane.Width();
    r.h = plane.Height();
    const bool sixteen = plane.GetCommonType() == Zorpa::DataStorage::kChannelU16;
    r.maxval = sixteen ? 65535 : 255;
    const bool gray = plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask) == Zorpa::DataStorage::kColorsGray;
    const uint32_t mask =
        (gray ? Zorpa::DataStorage::kColorsGray : Zorpa::DataStorage::kColorsRGB) | Zorpa::DataStorage::kAlphaMask;
    const PixelFormat format(mask, sixteen ? Zorpa::DataStorage::kChannelU16 : Zorpa::DataStorage::kChannelU8);
    const int k = format.Count();
    const size_t n = size_t(r.w) * size_t(r.h);
    r.px.assign(n * 4, 0);
    if (sixteen) {
        std::vector<uint16_t> buf(n * size_t(k));
        Zorpa::DataStorage::getPlaneData(plane, Rect(0, 0, r.w, r.h), buf.data(), 0, format);
        for (size_t i = 0; i < n; ++i) {
            const uint16_t* s = &buf[i * size_t(k)];
            uint32_t* o = &r.px[i * 4];
            o[0] = s[0], o[1] = gray ? s[0] : s[1], o[2] = gray ? s[0] : s[2], o[3] = s[k - 1];
        }
    } else {
        std::vector<uint8_t> buf(n * size_t(k));
        Zorpa::DataStorage::getPlaneData(plane, Rect(0, 0, r.w, r.h), buf.data(), 0, format);
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* s = &buf[i * size_t(k)];
            uint32_t* o = &r.px[i * 4];
            o[0] = s[0], o[1] = gray ? s[0] : s[1], o[2] = gray ? s[0] : s[2], o[3] = s[k - 1];
        }
    }
    return r;
}

std::string Differ(const Rgba& a, const Rgba& b)
{
    std::ostringstream o;
    if (a.w != b.w || a.h != b.h || a.maxval != b.maxval) {
        o << "size/maxval " << a.w << "x" << a.h << "/" << a.maxval << " vs " << b.w << "x" << b.h << "/" << b.maxval;
        return o.str();
    }
    int64_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < a.px.size() / 4; ++i)
        for (int c = 0; c < 4; ++c)
            if (a.px[i * 4 + size_t(c)] != b.px[i * 4 + size_t(c)]) {
                if (!count)
                    first = i;
                ++count;
                break;
            }
    if (!count)
        return {};
    o << count << " pixels differ, first at " << first % size_t(a.w) << "," << first / size_t(a.w) << ": (";
    for (int c = 0; c < 4; ++c)
        o << a.px[first * 4 + size_t(c)] << (c < 3 ? "," : ") vs (");
    for (int c = 0; c < 4; ++c)
        o << b.px[first * 4 + size_t(c)] << (c < 3 ? "," : ")");
    return o.str();
}

bool LoadBytes(const QByteArray& bytes, PixelPlane& plane, QString* error, ProfilePtr* profile, MetaDataPtr* meta)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatPNG format;
    ProfilePtr p;
    MetaDataPtr m(new Zorpa::Document::MetaData());
    const bool ok = format.LoadPlane(&buffer, plane, p, m, nullptr, nullptr);
    if (error)
        *error = format.GetLastError();
    if (profile)
        *profile = p;
    if (meta)
        *meta = m;
    return ok;
}

bool Load(const QString& path, PixelPlane& plane, QString* error, ProfilePtr* profile, MetaDataPtr* meta)
{
    QFile file(path);
    FileFormatPNG format;
    ProfilePtr p;
    MetaDataPtr m(new Zorpa::Document::MetaData());
    const bool ok = format.LoadPlane(&file, plane, p, m, nullptr, nullptr);
    if (error)
        *error = format.GetLastError();
    if (profile)
        *profile = p;
    if (meta)
        *meta = m;
    return ok;
}

PixelPlane MakePlane(int w, int h, bool gray, bool alpha, bool sixteen, uint32_t seed)
{
    const uint32_t mask = (gray ? Zorpa::DataStorage::kColorsGray : Zorpa::DataStorage::kColorsRGB) |
                          (alpha ? Zorpa::DataStorage::kAlphaMask : 0u);
    const int type = sixteen ? Zorpa::DataStorage::kChannelU16 : Zorpa::DataStorage::kChannelU8;
    PixelPlane plane(mask, type, QSize(w, h));
    const PixelFormat format(mask, type);
    const int k = format.Count();
    const int maxv = sixteen ? 65535 : 255;
    std::vector<uint16_t> b16(sixteen ? size_t(w) * size_t(h) * size_t(k) : 0);
    std::vector<uint8_t> b8(sixteen ? 0 : size_t(w) * size_t(h) * size_t(k));
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < k; ++c) {
                state = state * 1664525u + 1013904223u;
                const double smooth =
                    0.5 + 0.35 * std::sin((x * (c + 1) + y * 2) * 0.05) * std::cos((y * (c + 2) - x) * 0.03);
                const int noise = int((state >> 24) % 9) - 4;
                int v = int(smooth * maxv) + noise * (sixteen ? 97 : 1);
                if (alpha && c == k - 1)
                    v = (x * maxv) / std::max(1, w - 1); // alpha ramp, 0 and max at the ends
                v = std::clamp(v, 0, maxv);
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * size_t(k) + size_t(c);
                if (sixteen)
                    b16[i] = uint16_t(v);
                else
                    b8[i] = uint8_t(v);
            }
    Zorpa::DataStorage::setPlaneData(plane, Rect(0, 0, w, h),
                                     sixteen ? static_cast<const void*>(b16.data()) : b8.data(), 0, format);
    return plane;
}

bool SaveBytes(const PixelPlane& plane, const SaveSettings& s, QByteArray& out, QString* error, MetaDataPtr meta)
{
    FileFormatPNG format;
    const bool hasAlpha = plane.HasChannel(13);
    const int used = (hasAlpha ? kFeatureAlpha : 0) | kFeatureProfile;
    SaveOptionsPtr options = format.CreateSaveOptions(
        plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask) == 2 ? kModelGray : kModelRGB,
        s.bitDepth == 16 ? kType16 : kType8, plane.Size(), used, 0, QStringLiteral("PngTest"));
    auto* o = dynamic_cast<FileSaveOptionsPNG*>(options.get());
    if (!o)
        return false;
    o->Plane = plane;
    o->BitDepth = s.bitDepth;
    o->Compression = s.compression;
    o->Interlaced = s.interlaced;
    o->Resolution = s.resolution;
    o->SetUsedAlpha(s.keepAlpha);
    o->SetUsedProfile(s.keepProfile);
    o->Meta = meta;
    out.clear();
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    o->OutputDevice = &buffer;
    const bool ok = format.Save(options, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok;
}

QByteArray Ihdr(uint32_t w, uint32_t h, int depth, int colorType, int interlace)
{
    QByteArray d(13, '\0');
    for (int i = 0; i < 4; ++i) {
        d[i] = char(w >> (24 - 8 * i));
        d[4 + i] = char(h >> (24 - 8 * i));
    }
    d[8] = char(depth);
    d[9] = char(colorType);
    d[12] = char(interlace);
    return d;
}

QByteArray ZlibRows(const std::vector<QByteArray>& rows, bool raw)
{
    QByteArray in;
    for (const QByteArray& r : rows) {
        in.append('\0');
        in.append(r);
    }
    return Zlib(in, raw);
}

QByteArray Zlib(const QByteArray& data, bool raw, bool finish)
{
    QByteArray in = data;
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, raw ? -15 : 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(in.size()))) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, finish ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QByteArray BuildPng(const std::vector<Chunk>& chunks)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    for (const Chunk& c : chunks) {
        const uint32_t len = c.length >= 0 ? uint32_t(c.length) : uint32_t(c.data.size());
        for (int i = 0; i < 4; ++i)
            png.append(char(len >> (24 - 8 * i)));
        png.append(c.type);
        png.append(c.data);
        uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(c.type.constData()), 4));
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(c.data.constData()), uInt(c.data.size())));
        if (c.badCrc)
            crc ^= 0x5A5A5A5Au;
        for (int i = 0; i < 4; ++i)
            png.append(char(crc >> (24 - 8 * i)));
    }
    return png;
}

std::vector<std::pair<QByteArray, QByteArray>> ListChunks(const QByteArray& png)
{
    std::vector<std::pair<QByteArray, QByteArray>> out;
    int pos = 8;
    while (pos + 12 <= png.size()) {
        const auto* p = reinterpret_cast<const uint8_t*>(png.constData()) + pos;
        const uint32_t len = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        if (int64_t(pos) + 12 + len > png.size())
            break;
        out.emplace_back(png.mid(pos + 4, 4), png.mid(pos + 8, int(len)));
        pos += 12 + int(len);
    }
    return out;
}

QByteArray InflateIdat(const QByteArray& png)
{
    QByteArray z;
    for (const auto& [type, data] : ListChunks(png))
        if (type == "IDAT")
            z.append(data);
    z_stream zs{};
    inflateInit(&zs);
    QByteArray out;
    zs.next_in = reinterpret_cast<Bytef*>(z.data());
    zs.avail_in = uInt(z.size());
    char piece[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(piece);
        zs.avail_out = sizeof(piece);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(piece, int(sizeof(piece) - zs.avail_out));
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

QString TempPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace PngTest
