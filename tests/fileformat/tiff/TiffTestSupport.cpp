// Helpers of the TIFF tests: see TiffTestSupport.h.
#include "common/ToolRun.h"
#include "TiffTestSupport.h"

#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace TiffTest {

namespace {

// Reads integers at absolute offsets in the byte order chosen by big. A read outside the buffer
// returns 0 and clears ok, and nothing here sets ok again, so a caller can make several reads and
// test the flag once afterwards.
struct Cursor
{
    // Held by reference, so the byte array has to outlive the cursor.
    const QByteArray& b;
    bool big = false;
    bool ok = true;

    uint32_t U16(int64_t at)
    {
        // Offsets are signed 64-bit because they come from 32-bit file values with small amounts
        // added: the sums can't wrap round and pass this test.
        if (at < 0 || at + 2 > b.size()) {
            ok = false;
            return 0;
        }
        const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
        return big ? uint32_t(p[0] << 8 | p[1]) : uint32_t(p[1] << 8 | p[0]);
    }
    uint32_t U32(int64_t at)
    {
        if (at < 0 || at + 4 > b.size()) {
            ok = false;
            return 0;
        }
        const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
        return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                   : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    // Values of an entry (SHORT or LONG).
    std::vector<uint32_t> Values(int64_t entry)
    {
        // A directory entry is 12 bytes: tag at 0, type at 2, count at 4, and the value or its
        // offset at 8.
        const uint32_t type = U16(entry + 2);
        const uint32_t count = U32(entry + 4);
        // Bytes per value for types 3 (SHORT), 4 (LONG) and 1 (BYTE). Any other type gets 0 and
        // yields an empty list, without clearing ok.
        const int width = type == 3 ? 2 : type == 4 ? 4 : type == 1 ? 1 : 0;
        std::vector<uint32_t> out;
        if (width == 0 || count > (1u << 24))
            return out;
        int64_t at = entry + 8;
        // Values that fit in four bytes stand in the entry itself; more than that and the field
        // holds their file offset. Two SHORTs (4 bytes) are read at entry + 8, three SHORTs (6
        // bytes) at the offset stored there.
        if (int64_t(count) * width > 4)
            at = U32(entry + 8);
        for (uint32_t i = 0; i < count && ok; ++i) {
            if (width == 2)
                out.push_back(U16(at + 2 * i));
            else if (width == 4)
                out.push_back(U32(at + 4 * i));
            else if (at + i < b.size())
                out.push_back(uint8_t(b[int(at + i)]));
        }
        return out;
    }
};

} // namespace

// Besides contiguous strips this takes separate planes, and tiles of whole-byte samples; in each
// case out.data ends up as interleaved rows. Fields of out are filled while the entries are read,
// so a false result can leave some of them set, and a tag absent from the file leaves the caller's
// value in place.
bool ParseRawTiff(const QByteArray& bytes, RawTiff& out)
{
    if (bytes.size() < 8)
        return false;
    Cursor c{bytes};
    c.big = bytes[0] == 'M';
    // 42 is the TIFF version number, read in the order just chosen. It also catches a wrong byte
    // order, since the swapped bytes would read as 10752.
    if (c.U16(2) != 42)
        return false;
    const int64_t ifd = c.U32(4);
    const uint32_t n = c.U16(ifd);
    std::vector<uint32_t> offsets, counts, tileOffsets;
    // These values stand when a tag is absent: one strip for the whole image, no compression,
    // contiguous samples. A tile size of 0 means the file has no tiles.
    uint32_t rowsPerStrip = 0xFFFFFFFF, compression = 1, planar = 1, tileWidth = 0, tileLength = 0;
    for (uint32_t i = 0; i < n && c.ok; ++i) {
        // The entries follow the two-byte count, so entry 3 starts at ifd + 38.
        const int64_t e = ifd + 2 + 12 * int64_t(i);
        const uint32_t tag = c.U16(e);
        const std::vector<uint32_t> v = c.Values(e);
        // An entry whose type Values does not read counts as 0, which replaces the default. A
        // compression tag of that kind therefore fails the test for 1 further down.
        const uint32_t first = v.empty() ? 0 : v[0];
        switch (tag) {
        case 256: out.width = first; break;
        case 257: out.height = first; break;
        case 258: out.bits = first; break;
        case 259: compression = first; break;
        case 262: out.photometric = first; break;
        case 273: offsets = v; break;
        case 277: out.samples = first; break;
        case 278: rowsPerStrip = first; break;
        case 279: counts = v; break;
        case 284: planar = first; break;
        case 322: tileWidth = first; break;
        case 323: tileLength = first; break;
        case 324: tileOffsets = v; break;
        case 338: out.extraSamples = v; break;
        case 339: out.sampleFormat = first; break;
        default: break;
        }
    }
    if (!tileOffsets.empty() && tileWidth > 0 && tileLength > 0 && tileWidth % 8 == 0) {
        // Tiles (whole bytes per tile row): gathered into one strip per plane.
        if (out.bits % 8 != 0 || compression != 1 || out.width == 0 || out.height == 0)
            return false;
        // With separate planes each tile holds one sample per pixel, and the planes' tiles follow
        // one another in the offset list.
        const uint32_t planes = planar == 2 ? out.samples : 1;
        // Size of a pixel inside one tile: for 16-bit RGB, 6 bytes when contiguous and 2 when the
        // planes are separate.
        const size_t pixelBytes = size_t(planar == 2 ? 1 : out.samples) * out.bits / 8;
        // Rounded up so that partial tiles at the edge count. A width of 67 with tiles of 32 gives
        // 98 / 32 = 3 tiles, the last with 3 useful columns.
        const uint32_t across = (out.width + tileWidth - 1) / tileWidth;
        const uint32_t down = (out.height + tileLength - 1) / tileLength;
        const size_t tileRow = size_t(tileWidth) * pixelBytes;
        QByteArray rebuilt = bytes;
        std::vector<uint8_t> gathered(size_t(planes) * out.height * out.width * pixelBytes);
        for (uint32_t p = 0; p < planes; ++p)
            for (uint32_t ty = 0; ty < down; ++ty)
                for (uint32_t tx = 0; tx < across; ++tx) {
                    // Tiles run left to right, then down, then plane by plane. With 3 across and 3
                    // down, the last tile in the first row of plane 1 is (1 * 3 + 0) * 3 + 2 = 11.
                    const size_t t = (size_t(p) * down + ty) * across + tx;
                    if (t >= tileOffsets.size())
                        return false;
                    for (uint32_t r = 0; r < tileLength; ++r) {
                        // Edge tiles are stored at full size, so rows and columns beyond the
                        // picture are padding and are not copied.
                        const uint32_t y = ty * tileLength + r;
                        if (y >= out.height)
                            break;
                        const uint32_t cols = std::min(tileWidth, out.width - tx * tileWidth);
                        // The step between rows is the full tile width, even where fewer columns
                        // are copied.
                        const int64_t at = int64_t(tileOffsets[t]) + int64_t(r) * int64_t(tileRow);
                        if (at + int64_t(cols * pixelBytes) > bytes.size())
                            return false;
                        std::memcpy(gathered.data() +
                                        ((size_t(p) * out.height + y) * out.width + size_t(tx) * tileWidth) *
                                            pixelBytes,
                                    bytes.constData() + at, cols * pixelBytes);
                    }
                }
        // Interleave the planes.
        out.data.assign(size_t(out.width) * out.height * out.samples * out.bits / 8, 0);
        const size_t w = out.bits / 8;
        for (uint32_t p = 0; p < planes; ++p)
            for (size_t i = 0; i < size_t(out.width) * out.height; ++i) {
                // Sample p of pixel i moves from its own plane to slot i * samples + p. For 16-bit
                // RGB, green of pixel 2 lands at byte (2 * 3 + 1) * 2 = 14.
                if (planar == 2)
                    std::memcpy(out.data.data() + (i * out.samples + p) * w,
                                gathered.data() + (size_t(p) * out.width * out.height + i) * w, w);
                else
                    std::memcpy(out.data.data() + i * pixelBytes, gathered.data() + i * pixelBytes, pixelBytes);
            }
        if (c.big && out.bits >= 16) {
            // Reverses the bytes of each sample in place, turning big-endian samples into
            // little-endian ones. This comes after the interleaving, which moves whole samples and
            // does not depend on their byte order.
            for (size_t i = 0; i + w <= out.data.size(); i += w)
                std::reverse(out.data.begin() + long(i), out.data.begin() + long(i + w));
        }
        return true;
    }
    if (!c.ok || compression != 1 || offsets.empty() || out.width == 0 || out.height == 0)
        return false;
    // Separate planes are read one after the other and interleaved.
    const uint32_t planes = planar == 2 ? out.samples : 1;
    // Each separate plane pads its rows to whole bytes by itself: 37 samples of 12 bits are 444
    // bits, stored in 56 bytes.
    const size_t planeRowBytes = planar == 2 ? (size_t(out.width) * out.bits + 7) / 8 : out.RowBytes();
    std::vector<uint8_t> plane(planeRowBytes * out.height);
    const size_t rowBytes = out.RowBytes();
    // The zero fill matters for packed samples, where the bit loop below only ever sets bits.
    out.data.assign(rowBytes * out.height, 0);
    // The sum is 64-bit because the default rowsPerStrip of 0xFFFFFFFF would overflow 32 bits; it
    // gives one strip. A height of 45 with 7 rows per strip gives 51 / 7 = 7 strips. A
    // rowsPerStrip of 0 does not divide by zero: no strip then adds a row, and the row check after
    // the loop returns false.
    const uint32_t stripsPerPlane = uint32_t((uint64_t(out.height) + rowsPerStrip - 1) / std::max(rowsPerStrip, 1u));
    for (uint32_t p = 0; p < planes; ++p) {
        uint32_t row = 0;
        for (uint32_t k = 0; k < stripsPerPlane && row < out.height; ++k) {
            const size_t s = size_t(p) * stripsPerPlane + k;
            if (s >= offsets.size())
                return false;
            // The last strip may be short: with 45 rows in strips of 7, the seventh holds 3.
            const uint32_t rows = std::min<uint32_t>(rowsPerStrip, out.height - row);
            const int64_t need = int64_t(rows) * int64_t(planeRowBytes);
            if (int64_t(offsets[s]) + need > bytes.size())
                return false;
            std::memcpy(plane.data() + size_t(row) * planeRowBytes, bytes.constData() + offsets[s], size_t(need));
            row += rows;
        }
        if (row < out.height)
            return false;
        // Contiguous samples form a single plane whose rows are already laid out as RowBytes
        // describes, so it is taken whole.
        if (planar != 2) {
            out.data = plane;
            break;
        }
        if (out.bits % 8 == 0) {
            const size_t w = out.bits / 8;
            for (size_t i = 0; i < size_t(out.width) * out.height; ++i)
                std::memcpy(out.data.data() + (i * out.samples + p) * w, plane.data() + i * w, w);
            continue;
        }
        // Packed samples: bit by bit into their place in the contiguous row.
        for (uint32_t y = 0; y < out.height; ++y) {
            const uint8_t* src = plane.data() + size_t(y) * planeRowBytes;
            uint8_t* dst = out.data.data() + size_t(y) * rowBytes;
            for (uint32_t x = 0; x < out.width; ++x)
                for (uint32_t k = 0; k < out.bits; ++k) {
                    // Both positions count bits from the start of the row, highest bit of a byte
                    // first. With 4-bit RGB, sample 1 of pixel 2 is read from bit 8 and written
                    // from bit (2 * 3 + 1) * 4 = 28, which is byte 3, mask 0x08.
                    const size_t from = size_t(x) * out.bits + k;
                    const size_t to = (size_t(x) * out.samples + p) * out.bits + k;
                    const int bit = (src[from >> 3] >> (7 - (from & 7))) & 1;
                    if (bit)
                        dst[to >> 3] = uint8_t(dst[to >> 3] | (0x80 >> (to & 7)));
                }
        }
    }
    // Host order.
    if (c.big && out.bits >= 16 && out.bits % 8 == 0) {
        // Packed depths such as 12 bits do not get here: they are a bit stream read from the
        // highest bit down, with no sample-wide byte order to undo.
        const size_t w = out.bits / 8;
        for (size_t i = 0; i + w <= out.data.size(); i += w)
            std::reverse(out.data.begin() + long(i), out.data.begin() + long(i + w));
    }
    return true;
}

bool Run(const QString& program, const QStringList& args, QString* output)
{
    ZorpaTest::ToolOptions options;
    // Tests search this text for warnings and errors, so standard error has to be part of it.
    options.mergeChannels = true;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(program, args, options);
    // Filled whether or not the tool succeeded, so that callers can report what it printed.
    if (output)
        *output = QString::fromLocal8Bit(run.out);
    return run.ok();
}

// The converted file lives in a temporary directory that is removed on return, so its pixels are
// read into memory first. Width and height are set only once the output has parsed as four 8-bit
// samples.
BmpTgaTest::Rgba LibtiffRgba(const QString& path, QString* error)
{
    BmpTgaTest::Rgba img;
    QTemporaryDir dir;
    const QString out = dir.filePath("rgba.tif");
    QString text;
    // A failing exit code alone is not a refusal: when the tool still left an output file, that
    // file is parsed and decides the result.
    if (!Run("tiff2rgba", {"-c", "none", path, out}, &text) && !QFile::exists(out)) {
        if (error)
            *error = text;
        return img;
    }
    RawTiff raw;
    if (!ParseRawTiff(BmpTgaTest::ReadFileBytes(out), raw) || raw.samples != 4 || raw.bits != 8) {
        if (error)
            *error = "tiff2rgba output unreadable: " + text;
        return img;
    }
    img.w = int(raw.width);
    img.h = int(raw.height);
    img.px = raw.data;
    return img;
}

RawTiff LibtiffSamples(const QString& path, QString* error)
{
    RawTiff raw;
    QTemporaryDir dir;
    const QString out = dir.filePath("copy.tif");
    QString text;
    // No -p option is given, so tiffcp keeps the source's sample arrangement, and ParseRawTiff
    // does the interleaving of separate planes.
    if (!Run("tiffcp", {"-c", "none", path, out}, &text) && !QFile::exists(out)) {
        if (error)
            *error = text;
        return raw;
    }
    if (!ParseRawTiff(BmpTgaTest::ReadFileBytes(out), raw) && error)
        *error = "tiffcp output unreadable: " + text;
    return raw;
}

// Works on RGBA bytes in place and leaves alpha as it is. Adding 127 before dividing rounds to
// nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255 keeps a colour unchanged and alpha
// 0 makes it 0.
void Premultiply(BmpTgaTest::Rgba& img)
{
    for (size_t i = 0; i + 3 < img.px.size(); i += 4) {
        const uint32_t a = img.px[i + 3];
        for (int c = 0; c < 3; ++c)
            img.px[i + size_t(c)] = uint8_t((img.px[i + size_t(c)] * a + 127) / 255);
    }
}

bool Load(const QString& path, PixelPlane& plane, QString* error)
{
    Zorpa::Document::FileFormat::FileFormatTiff format;
    return BmpTgaTest::LoadWith(format, path, plane, error);
}

bool LoadBytes(const QByteArray& bytes, PixelPlane& plane, QString* error)
{
    Zorpa::Document::FileFormat::FileFormatTiff format;
    return BmpTgaTest::LoadBytesWith(format, bytes, plane, error);
}

QByteArray GrayRamp(int w, int h, int seed)
{
    QByteArray b(w * h, '\0');
    // The index runs on across rows, and the step of 7 is odd, so 256 successive bytes are all
    // different before the ramp repeats. With seed 0, byte 37 is 259 & 0xFF = 3.
    for (int i = 0; i < w * h; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

// PatternPlane fills planes from this and the tests compute their expected values with it, so a
// change here alters both sides together. The channel is the position among the plane's channels,
// not a channel id. Coordinates must not be negative.
double PatternValue(int type, int x, int y, int channel)
{
    // At x 3, y 2, channel 1 this is 21 + 26 + 61 + 6 = 114: stored as 114 in 8 bits, 33397 in 16
    // bits and 0.114 as a float.
    const uint32_t v = uint32_t(x * 7 + y * 13 + channel * 61 + (x * y) % 17);
    switch (type) {
    case -1: return double(v % 256);
    // Multiplying by 257 puts a v below 256 in both bytes, which a byte swap would not change; the
    // channel term makes them differ. For v = 114, channel 0 holds 0x7272 and channel 1 holds
    // 0x8275.
    case -2: return double((v * 257 + uint32_t(channel) * 4099) % 65536);
    default: return double(v % 1001) / 1000.0;
    }
}

PixelPlane PatternPlane(uint32_t mask, int type, int width, int height)
{
    PixelPlane plane(mask, type, QSize(width, height));
    const PixelFormat format(mask, type);
    const int n = format.Count();
    const int elem = PixelFormat::ElementSize(type);
    // Interleaved rows without padding, the layout that the offset computed for each sample below
    // relies on.
    std::vector<uint8_t> buf(size_t(width) * size_t(height) * size_t(n) * size_t(elem));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < n; ++c) {
                const double v = PatternValue(type, x, y, c);
                uint8_t* p =
                    buf.data() + ((size_t(y) * size_t(width) + size_t(x)) * size_t(n) + size_t(c)) * size_t(elem);
                if (type == -1) {
                    *p = uint8_t(v);
                } else if (type == -2) {
                    const uint16_t s = uint16_t(v);
                    std::memcpy(p, &s, 2);
                } else {
                    const float f = float(v);
                    std::memcpy(p, &f, 4);
                }
            }
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), 0, format);
    return plane;
}

// The channels read are those GetChannelMask returns for mask, so the length of the result depends
// on the plane as well. Samples come interleaved, n to a pixel, which lets two results be compared
// index by index.
std::vector<double> PlaneSamples(const PixelPlane& plane, uint32_t mask)
{
    const int type = plane.GetCommonType();
    const PixelFormat format(plane.GetChannelMask(mask), type);
    const int n = format.Count();
    const int elem = PixelFormat::ElementSize(type);
    const size_t count = size_t(plane.Width()) * size_t(plane.Height()) * size_t(n);
    std::vector<uint8_t> buf(count * size_t(elem));
    Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), buf.data(), 0, format);
    std::vector<double> out(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = buf.data() + i * size_t(elem);
        if (type == -1) {
            out[i] = *p;
        } else if (type == -2) {
            uint16_t s;
            // Copied with memcpy because the byte buffer is not an array of 16-bit values.
            std::memcpy(&s, p, 2);
            out[i] = s;
        } else {
            float f;
            std::memcpy(&f, p, 4);
            out[i] = f;
        }
    }
    return out;
}

} // namespace TiffTest
