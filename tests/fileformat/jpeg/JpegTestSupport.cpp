// JPEG test helpers: see JpegTestSupport.h.
#include "JpegTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace JpegTest {

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace Zorpa::Document::FileFormat;

// Failures come back in the result instead of stopping the test: exitCode stays -1 and err says
// why when the tool is not found or does not start. Callers have to check exitCode before they use
// out.
ToolResult RunTool(const QString& tool, const QStringList& args, const QByteArray& stdinBytes)
{
    ToolResult r;
    // A tool given with a leading slash is run as it stands, which is how Python() reaches the
    // interpreter without FindTool.
    const QString program = tool.startsWith(QLatin1Char('/')) ? tool : ZorpaTest::FindTool(tool);
    if (program.isEmpty()) {
        r.err = "tool not found: " + tool.toUtf8();
        return r;
    }
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(20000)) {
        r.err = "cannot start " + program.toUtf8();
        return r;
    }
    if (!stdinBytes.isEmpty())
        p.write(stdinBytes);
    // Ends the tool's input once the written bytes have gone out; a tool that reads to the end of
    // its input would otherwise keep waiting.
    p.closeWriteChannel();
    p.waitForFinished(300000);
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // A crash gives -1, the same as a tool that never started, so it can't be taken for an exit
    // code of the tool's own.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

ToolResult Python(const QString& script, const QStringList& args)
{
    return RunTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
}

namespace {
// The next whitespace-separated token of a Netpbm header, skipping comments.
QByteArray Token(const QByteArray& b, int& i)
{
    // Loops because more blanks or another comment may follow a comment. On return i stands on the
    // byte that ended the token, not past it; at the end of the data the token is empty.
    for (;;) {
        while (i < b.size() && std::isspace(uchar(b[i])))
            ++i;
        if (i < b.size() && b[i] == '#') {
            while (i < b.size() && b[i] != '\n')
                ++i;
            continue;
        }
        break;
    }
    const int start = i;
    while (i < b.size() && !std::isspace(uchar(b[i])))
        ++i;
    return b.mid(start, i - start);
}
} // namespace

// Input it can't use gives an Image whose valid() is false, which MaxDifference then tells from a
// real picture by its size.
Image ReadPnm(const QByteArray& bytes)
{
    Image img;
    if (bytes.size() < 3)
        return img;
    int i = 2;
    int maxval = 0;
    if (bytes.startsWith("P7")) {
        // PAM headers are pairs of key and value in any order up to ENDHDR. The value of a key not
        // handled here is still read, so that the next token is a key again. An empty key means
        // the data ended inside the header.
        for (;;) {
            const QByteArray key = Token(bytes, i);
            if (key.isEmpty())
                return Image();
            if (key == "ENDHDR")
                break;
            const QByteArray value = Token(bytes, i);
            if (key == "WIDTH")
                img.width = value.toInt();
            else if (key == "HEIGHT")
                img.height = value.toInt();
            else if (key == "DEPTH")
                img.channels = value.toInt();
            else if (key == "MAXVAL")
                maxval = value.toInt();
        }
    } else if (bytes.startsWith("P5") || bytes.startsWith("P6")) {
        img.channels = bytes[1] == '5' ? 1 : 3;
        img.width = Token(bytes, i).toInt();
        img.height = Token(bytes, i).toInt();
        maxval = Token(bytes, i).toInt();
    } else {
        return img;
    }
    // Just one byte, since a pixel of value 10 or 32 would look like more whitespace.
    ++i; // the single whitespace after the header
    const size_t n = size_t(img.width) * size_t(img.height) * size_t(img.channels);
    // A maxval of 255 means one byte per sample, as Image stores them. Bytes after the n samples
    // are ignored.
    if (maxval != 255 || !img.valid() || size_t(bytes.size() - i) < n)
        return Image();
    img.pixels.assign(reinterpret_cast<const uint8_t*>(bytes.constData()) + i,
                      reinterpret_cast<const uint8_t*>(bytes.constData()) + i + n);
    return img;
}

Image PlanePixels(const PixelPlane& plane, uint32_t mask)
{
    Image img;
    const PixelFormat format(mask, Zorpa::DataStorage::kChannelU8);
    img.width = plane.Width();
    img.height = plane.Height();
    img.channels = format.Count();
    img.pixels.resize(size_t(img.width) * size_t(img.height) * size_t(img.channels));
    Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), img.pixels.data(), 0, format);
    return img;
}

// The sizes are compared first because the loop indexes both vectors by a's length. A test that
// expects 0 therefore also fails on a wrong size.
int MaxDifference(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height || a.channels != b.channels)
        return -1;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

PixelPlane PatternPlane(uint32_t mask, int width, int height, int seed)
{
    PixelPlane plane(mask, Zorpa::DataStorage::kChannelU8, QSize(width, height));
    const PixelFormat format(mask, Zorpa::DataStorage::kChannelU8);
    const int n = format.Count();
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * size_t(n));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < n; ++c) {
                // A wave of at most 100 around 127.5 plus a ripple of -11 to 11 stays within 16.5
                // and 238.5. With x, y, c and seed all 0 it is 127.5 + 0 - 11 = 116.5, stored as
                // 116. The seed only shifts the wave sideways.
                const double v = 127.5 + 100 * std::sin((x + 3 * c + seed) * 0.11) * std::cos((y - 2 * c) * 0.07) +
                                 ((x * 7 + y * 13 + c * 5) % 23) - 11;
                pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(n) + size_t(c)] =
                    uint8_t(std::clamp(int(v), 0, 255));
            }
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), pixels.data(), 0, format);
    return plane;
}

// Returns an empty array when the save fails. The options point at the local buffer, so they must
// not be used after this call.
QByteArray EncodePlane(const PixelPlane& plane, int quality)
{
    FileFormatJpeg format;
    const int model = ColorModelOfPlane(plane);
    SaveOptionsPtr options = format.CreateSaveOptions(model, kType8, plane.Size(), 0, 0, QStringLiteral("JpegTest"));
    auto* o = static_cast<FileSaveOptionsJpeg*>(options.get());
    o->Quality = quality;
    o->Plane = plane;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    o->OutputDevice = &buffer;
    if (!format.Save(options, nullptr))
        return QByteArray();
    buffer.close();
    return bytes;
}

QByteArray Segment(int marker, const QByteArray& payload)
{
    QByteArray s;
    s.append(char(0xFF)).append(char(marker));
    // The length counts its own two bytes but not the marker: a payload of 300 bytes gives 302,
    // written as 0x01 0x2E. Payloads of up to 65533 bytes fit.
    const int length = payload.size() + 2;
    s.append(char(length >> 8)).append(char(length & 0xFF));
    s.append(payload);
    return s;
}

// SOI is the stream's first two bytes, so jpeg has to begin with it; segments may hold several,
// one after another.
QByteArray InsertAfterSoi(const QByteArray& jpeg, const QByteArray& segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// Replaces an earlier file of the same name, which lets tests reuse one name in a loop. The file
// is closed on return, so a tool can read it at once. The path comes back even if the file could
// not be opened.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Image NoisyPatternPixels(uint32_t mask, int width, int height, int seed)
{
    Image picture = PlanePixels(PatternPlane(mask, width, height, seed), mask);
    uint32_t state = uint32_t(seed + 1);
    for (uint8_t& v : picture.pixels) {
        // Unsigned overflow wraps, so a seed gives the same noise on every run. The top byte is
        // taken because the low bits of such a generator repeat after short periods. A pattern
        // value of 116 with noise 200 becomes 158.
        state = state * 1664525u + 1013904223u;
        v = uint8_t((int(v) + int(state >> 24)) / 2);
    }
    return picture;
}

QByteArray Ppm(const Image& img)
{
    // One newline ends the header, matching the single byte ReadPnm skips. An image that isn't
    // gray is written as P6 and so needs three channels.
    QByteArray b = QByteArray(img.channels == 1 ? "P5\n" : "P6\n") + QByteArray::number(img.width) + ' ' +
                   QByteArray::number(img.height) + "\n255\n";
    b.append(reinterpret_cast<const char*>(img.pixels.data()), int(img.pixels.size()));
    return b;
}

Image Djpeg(const QString& path, const QStringList& extra)
{
    const ToolResult r = RunTool(QStringLiteral("djpeg"), extra + QStringList{QStringLiteral("-pnm"), path});
    // A failed run is recorded but the test goes on; with no output the image is invalid and
    // differs from any real picture.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2) << path.toStdString() << ": " << r.err.toStdString();
    return ReadPnm(r.out);
}

using Zorpa::Document::FileFormat::JpegFileStruct;

// The old settings are read in the initialiser list, before the body overwrites them through the
// returned references.
DecodeRoad::DecodeRoad(int64_t from, int stripes)
    : m_before(JpegFileStruct::PoolFromPixels()), m_stripesFrom(JpegFileStruct::StripesFromPixels()),
      m_stripes(JpegFileStruct::StripeCount())
{
    JpegFileStruct::PoolFromPixels() = from;
    // INT64_MAX is a threshold no picture exceeds, which keeps stripes off when none are asked
    // for.
    JpegFileStruct::StripesFromPixels() = stripes > 0 ? 0 : INT64_MAX;
    JpegFileStruct::StripeCount() = stripes;
}

// Runs on an early return from a failed ASSERT too, so later tests see the old settings. Nested
// objects must end in reverse order, as scopes do, or an inner value would be left behind.
DecodeRoad::~DecodeRoad()
{
    JpegFileStruct::PoolFromPixels() = m_before;
    JpegFileStruct::StripesFromPixels() = m_stripesFrom;
    JpegFileStruct::StripeCount() = m_stripes;
}

} // namespace JpegTest
