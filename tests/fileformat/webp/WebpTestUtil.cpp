// Helpers of the WebP tests: see WebpTestUtil.h.
#include "common/ToolRun.h"
#include "WebpTestUtil.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>

#include <cmath>
#include <cstdlib>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace WebpTest {

namespace {
// Moves test images between three forms: plain RGBA buffers, pixel planes and WebP bytes. The
// in-memory route runs from MakeImage through RgbaToPlane and SaveToBytes, then back through
// LoadBytes and PlaneToRgba, with MaxDiff as the judge. A second route runs dwebp on a file and
// parses the PAM it writes, so the library's reader can be compared with an independent one. Both
// plane transfers describe the plain buffer with the one layout given here.
DataStorage::PixelFormat Rgba8() { return DataStorage::PixelFormat(uint32_t(kSetRGBAlpha), kType8); }
} // namespace

QString Tool(const char* name)
{
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with an
    // empty path.
    const QString path = ZorpaTest::FindTool(QString::fromLatin1(name));
    if (path.isEmpty())
        ADD_FAILURE() << "peer tool missing: " << name;
    return path;
}

bool RunTool(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err)
{
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 300000;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(program, args, options);
    // The captured output is handed over before the result is judged, so callers can print the
    // error text of a failed run.
    if (out)
        *out = run.out;
    if (err)
        *err = run.err;
    return run.ok();
}

bool ParsePam(const QByteArray& data, Rgba& out)
{
    // The zeros double as "not seen": a header that lacks one of these fields, or has an
    // unreadable number in it, fails the range check after the loop.
    int w = 0, h = 0, depth = 0, maxval = 0;
    int pos = 0;
    if (!data.startsWith("P7\n"))
        return false;
    pos = 3;
    for (;;) {
        const int nl = data.indexOf('\n', pos);
        if (nl < 0)
            return false;
        const QByteArray line = data.mid(pos, nl - pos).trimmed();
        // This must come before the ENDHDR test, because on leaving the loop pos has to point at
        // the first pixel byte.
        pos = nl + 1;
        if (line == "ENDHDR")
            break;
        const QList<QByteArray> parts = line.split(' ');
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
    if (w < 1 || h < 1 || maxval != 255 || (depth != 3 && depth != 4))
        return false;
    // The product is computed in 64 bits so that a large header cannot overflow it. A 40x20 image
    // of depth 4 needs 3200 bytes after the header; extra bytes are ignored.
    if (data.size() - pos < int64_t(w) * h * depth)
        return false;
    out.w = w;
    out.h = h;
    // Filling with 255 supplies the alpha for depth 3. Pixel 1 then takes source bytes 3 to 5 into
    // px[4] to px[6], and px[7] keeps its 255.
    out.px.assign(size_t(w) * h * 4, 255);
    const auto* src = reinterpret_cast<const uint8_t*>(data.constData()) + pos;
    for (size_t i = 0; i < size_t(w) * h; ++i)
        for (int c = 0; c < depth; ++c)
            out.px[i * 4 + c] = src[i * depth + c];
    return true;
}

Rgba DwebpDecode(const QString& path)
{
    Rgba img;
    // The folder is deleted on return, so the PAM has to be parsed inside this function. On
    // failure the image stays 0x0, and comparing it with a real image gives -1.
    QTemporaryDir dir;
    const QString pam = dir.filePath("d.pam");
    QByteArray err;
    if (!RunTool(Tool("dwebp"), {"-quiet", "-pam", path, "-o", pam}, nullptr, &err)) {
        ADD_FAILURE() << "dwebp failed on " << path.toStdString() << ": " << err.toStdString();
        return img;
    }
    if (!ParsePam(ReadFile(pam), img))
        ADD_FAILURE() << "dwebp output unreadable";
    return img;
}

Rgba MakeImage(int w, int h, bool alpha, uint32_t seed)
{
    Rgba img;
    img.w = w;
    img.h = h;
    img.px.resize(size_t(w) * h * 4);
    // The same seed gives the same image, as unsigned arithmetic wraps in a defined way. Each
    // pixel draws three numbers in the order red, green, blue, so adding or moving a draw changes
    // the picture.
    uint32_t state = seed * 2654435761u + 1;
    auto noise = [&state]() {
        state = state * 1664525u + 1013904223u;
        return int(state >> 27); // 0..31
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.px[(size_t(y) * w + x) * 4];
            // The lower bound of 1 avoids dividing by zero when a side is one pixel long.
            const double fx = double(x) / std::max(1, w - 1), fy = double(y) / std::max(1, h - 1);
            const bool edge = ((x / 16) + (y / 16)) % 2 == 0;
            // Red peaks at 200 + 40 + 15 = 255, exactly the clamp.
            p[0] = uint8_t(std::min(255, int(200 * fx) + (edge ? 40 : 0) + noise() / 2));
            p[1] = uint8_t(std::min(255, int(180 * fy) + noise()));
            p[2] = uint8_t(std::min(255, int(128 + 100 * std::sin(fx * 9 + fy * 5)) + noise() / 4));
            // The ramp wraps at 256: in row 0, column 8 gets alpha 56 and column 40 gets 280 - 256
            // = 24.
            if (!alpha) {
                p[3] = 255;
            } else {
                // Columns 0..7 of every 32 are fully transparent with their
                // colour kept; the rest ramp through every alpha.
                p[3] = (x % 32) < 8 ? 0 : uint8_t((x * 7 + y * 3) & 0xFF);
            }
        }
    return img;
}

PixelPlane RgbaToPlane(const Rgba& img, bool withAlpha)
{
    const uint32_t mask = withAlpha ? uint32_t(kSetRGBAlpha) : uint32_t(kSetRGB);
    PixelPlane plane(DataStorage::PixelFormat(mask, kType8), QSize(img.w, img.h));
    // The source is described as RGBA even when the plane has no alpha, because the buffer holds 4
    // bytes a pixel either way.
    DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, 0, img.w, img.h), img.px.data(), unsigned(img.w * 4),
                              Rgba8());
    return plane;
}

Rgba PlaneToRgba(const PixelPlane& plane)
{
    Rgba img;
    img.w = plane.Width();
    img.h = plane.Height();
    // getPlaneData writes through a raw pointer, so the buffer must have its full size beforehand.
    img.px.assign(size_t(img.w) * img.h * 4, 0);
    DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, 0, img.w, img.h), img.px.data(), unsigned(img.w * 4),
                              Rgba8());
    return img;
}

int MaxDiff(const Rgba& a, const Rgba& b, bool withAlpha)
{
    // A caller that checks against an upper bound must also rule out -1, which would pass such a
    // check.
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size())
        return -1;
    int m = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        if (!withAlpha && i % 4 == 3)
            continue;
        m = std::max(m, std::abs(int(a.px[i]) - int(b.px[i])));
    }
    return m;
}

bool WritePam(const QString& path, const Rgba& img)
{
    QByteArray data = QStringLiteral("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n")
                          .arg(img.w)
                          .arg(img.h)
                          .toLatin1();
    data.append(reinterpret_cast<const char*>(img.px.data()), int(img.px.size()));
    return WriteFile(path, data);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened and an empty file look the same to the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The store is lent by address, so the scope has to outlive the saves that use it.
SettingsScope::SettingsScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
// This clears the pointer before the member store is destroyed. It does not bring back an earlier
// store, so scopes should not be nested.
SettingsScope::~SettingsScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }

bool SaveToBytes(const PixelPlane& plane, const SaveSetup& setup, QByteArray& bytes, QString* error)
{
    FileFormatWebp format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), setup.used, 0, QString());
    auto* o = static_cast<FileSaveOptionsWebp*>(options.get());
    o->Lossless = setup.lossless;
    o->Quality = uint32_t(setup.quality);
    o->SetUsedProfile(setup.keepProfile);
    o->SetUsedExif(setup.keepExif);
    o->Plane = plane;
    o->Meta = setup.meta;
    QBuffer buffer(&bytes);
    // Old content is dropped first, so that a failed save cannot leave bytes from an earlier one
    // behind.
    bytes.clear();
    buffer.open(QIODevice::WriteOnly);
    // The options point at a local buffer and therefore must not leave this function.
    o->OutputDevice = &buffer;
    const bool ok = format.Save(options, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok;
}

bool LoadBytes(const QByteArray& bytes, PixelPlane& plane, MetaData::ptr_t* meta, QString* error)
{
    FileFormatWebp format;
    // QBuffer wants a modifiable array, and bytes is const.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ProfilePtr profile;
    MetaData::ptr_t local(new MetaData());
    // Binding a reference means that a MetaData created below for a null pointer also reaches the
    // caller.
    MetaData::ptr_t& m = meta ? *meta : local;
    if (!m)
        m = MetaData::ptr_t(new MetaData());
    const bool ok = format.LoadPlane(&buffer, plane, profile, m, nullptr, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok;
}

} // namespace WebpTest
