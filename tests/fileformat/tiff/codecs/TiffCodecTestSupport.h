// Helpers of the TIFF codec tests: a small directory reader of its own (only
// the first IFD, only what the codecs need) so that a codec can be tested on
// real files without the format's reader, a driver that decodes every strip
// or tile of such a file through the codec the factory picks, and the runner
// of the peer TIFF tools that make and decode the oracle files.
#pragma once

#include "common/ToolRun.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "tests/common/TestPaths.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ZorpaTest::Tiff {

using Zorpa::Document::FileFormat::BaseReadWrite;
using Zorpa::Document::FileFormat::Codecs::TiffCodecSetup;

struct MiniTiff
{
    bool bigEndian = false;
    std::map<uint16_t, std::vector<uint64_t>> values; // numeric tags
    std::map<uint16_t, QByteArray> bytes;             // BYTE and UNDEFINED tags

    uint64_t Get(uint16_t tag, uint64_t fallback, size_t index = 0) const
    {
        auto it = values.find(tag);
        if (it == values.end() || it->second.size() <= index)
            return fallback;
        return it->second[index];
    }
    const std::vector<uint64_t>& List(uint16_t tag) const
    {
        static const std::vector<uint64_t> empty;
        auto it = values.find(tag);
        return it == values.end() ? empty : it->second;
    }
    bool Tiled() const { return values.count(322) && values.count(323); }
    uint32_t Width() const { return uint32_t(Get(256, 0)); }
    uint32_t Height() const { return uint32_t(Get(257, 0)); }
};

inline uint64_t ReadUnsigned(const QByteArray& f, int64_t at, int size, bool be)
{
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
        const uint64_t b = uint8_t(f[int(at + (be ? i : size - 1 - i))]);
        v = (v << 8) | b;
    }
    return v;
}

// The first IFD of a classic TIFF file; fails the test on anything odd.
inline MiniTiff ParseTiff(const QByteArray& f)
{
    MiniTiff t;
    if (f.size() < 8) {
        ADD_FAILURE() << "not a TIFF file";
        return t;
    }
    t.bigEndian = f[0] == 'M';
    const bool be = t.bigEndian;
    const int64_t ifd = int64_t(ReadUnsigned(f, 4, 4, be));
    const int count = int(ReadUnsigned(f, ifd, 2, be));
    static const int kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    for (int e = 0; e < count; ++e) {
        const int64_t at = ifd + 2 + 12 * e;
        const auto tag = uint16_t(ReadUnsigned(f, at, 2, be));
        const int type = int(ReadUnsigned(f, at + 2, 2, be));
        const int64_t n = int64_t(ReadUnsigned(f, at + 4, 4, be));
        if (type < 1 || type > 12)
            continue;
        const int size = kSizes[type];
        int64_t data = at + 8;
        if (n * size > 4)
            data = int64_t(ReadUnsigned(f, at + 8, 4, be));
        if (data + n * size > f.size())
            continue;
        if (type == 1 || type == 7 || type == 2) {
            t.bytes[tag] = f.mid(int(data), int(n));
            if (type == 7 || type == 2)
                continue;
        }
        std::vector<uint64_t> list;
        for (int64_t i = 0; i < n; ++i)
            list.push_back(ReadUnsigned(f, data + i * size, type == 5 ? 4 : size, be));
        t.values[tag] = list;
    }
    return t;
}

inline TiffCodecSetup SetupOf(const MiniTiff& t)
{
    TiffCodecSetup s;
    s.Compression = uint32_t(t.Get(259, 1));
    s.PhotometricInterpretation = uint32_t(t.Get(262, 1));
    s.FillOrder = uint32_t(t.Get(266, 1));
    s.SamplesPerPixel = uint32_t(t.Get(277, 1));
    s.BitsPerSample = uint32_t(t.Get(258, 1));
    s.PlanarConfiguration = uint32_t(t.Get(284, 1));
    s.ImageWidth = t.Width();
    s.RowsPerStrip = uint32_t(std::min<uint64_t>(t.Get(278, t.Height()), t.Height()));
    s.Tiled = t.Tiled();
    s.TileWidth = uint32_t(t.Get(322, 0));
    s.TileLength = uint32_t(t.Get(323, 0));
    s.YCbCrSubSamplingH = uint16_t(t.Get(530, 2, 0));
    s.YCbCrSubSamplingV = uint16_t(t.Get(530, 2, 1));
    s.T4Options = uint32_t(t.Get(292, 0));
    if (t.bytes.count(347))
        s.JPEGTables = t.bytes.at(347);
    for (uint64_t v : t.List(519))
        s.JPEGQTables.push_back(uint32_t(v));
    for (uint64_t v : t.List(520))
        s.JPEGDCTables.push_back(uint32_t(v));
    for (uint64_t v : t.List(521))
        s.JPEGACTables.push_back(uint32_t(v));
    return s;
}

// Decodes every block of a strip image (or a tiled image) through the codec
// the factory picks, into one image-sized buffer of rows of `rowBytes` bytes
// (planes one after the other for PlanarConfiguration 2); strip rows are read
// one at a time, tiles whole. `outRowBytes` is the decoded row size per
// plane (for YCbCr: RGB rows). Returns false when a read came short.
// `wholeBlocks` starts each block with BeginBlockRead and its byte count
// from the directory, as the plane reader does, instead of Reset.
inline bool DecodeAll(const QByteArray& file, const MiniTiff& t, QByteArray& image, int64_t outRowBytes,
                      QString* error = nullptr, bool wholeBlocks = false)
{
    QByteArray copy = file;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&device, t.bigEndian ? BaseReadWrite::BigEndian : BaseReadWrite::LittleEndian);
    const TiffCodecSetup setup = SetupOf(t);
    const uint32_t width = t.Width(), height = t.Height();
    if (width == 0 || height == 0 || (t.Tiled() && (setup.TileWidth == 0 || setup.TileLength == 0))) {
        // A missing or unreadable file gives an empty directory.
        if (error)
            *error = QStringLiteral("the file has no image to decode");
        image.clear();
        return false;
    }
    const int planes = setup.PlanarConfiguration == 2 ? int(setup.SamplesPerPixel) : 1;
    image = QByteArray(int(outRowBytes * height * planes), '\0');
    auto startBlock = [&](size_t index, const std::vector<uint64_t>& counts, uint64_t decoded) {
        auto* codec = dynamic_cast<Zorpa::Document::FileFormat::Codecs::TiffCodec*>(stream.GetCodec().get());
        if (wholeBlocks && codec)
            codec->BeginBlockRead(index < counts.size() ? counts[index] : 0, decoded);
        else
            stream.GetCodec()->Reset();
    };
    try {
        Zorpa::Document::FileFormat::Codecs::InstallTiffCodec(&stream, setup);
        if (!t.Tiled()) {
            const auto& offsets = t.List(273);
            const uint32_t rps = setup.RowsPerStrip ? setup.RowsPerStrip : height;
            const uint32_t perPlane = (height + rps - 1) / rps;
            for (int p = 0; p < planes; ++p)
                for (uint32_t s = 0; s < perPlane; ++s) {
                    const size_t index = size_t(p) * perPlane + s;
                    if (index >= offsets.size())
                        return false;
                    stream.Seek(int64_t(offsets[index]));
                    const uint32_t rows = std::min(height, (s + 1) * rps) - s * rps;
                    startBlock(index, t.List(279), uint64_t(rows) * uint64_t(outRowBytes));
                    for (uint32_t r = s * rps; r < std::min(height, (s + 1) * rps); ++r) {
                        char* row = image.data() + (int64_t(p) * height + r) * outRowBytes;
                        if (stream.ReadData(row, int32_t(outRowBytes)) != int32_t(outRowBytes))
                            return false;
                    }
                }
        } else {
            const auto& offsets = t.List(324);
            const uint32_t tw = setup.TileWidth, tl = setup.TileLength;
            const int64_t tileRow = outRowBytes * tw / width; // decoded bytes of one tile row
            const uint32_t across = (width + tw - 1) / tw, down = (height + tl - 1) / tl;
            QByteArray tile(int(tileRow * tl), '\0');
            for (int p = 0; p < planes; ++p)
                for (uint32_t ty = 0; ty < down; ++ty)
                    for (uint32_t tx = 0; tx < across; ++tx) {
                        const size_t index = size_t(p) * across * down + size_t(ty) * across + tx;
                        if (index >= offsets.size())
                            return false;
                        stream.Seek(int64_t(offsets[index]));
                        startBlock(index, t.List(325), uint64_t(tile.size()));
                        if (stream.ReadData(tile.data(), tile.size()) != tile.size())
                            return false;
                        for (uint32_t r = 0; r < tl && ty * tl + r < height; ++r) {
                            const int64_t x0 = int64_t(tx) * tileRow;
                            const int64_t take = std::min<int64_t>(tileRow, outRowBytes - x0);
                            memcpy(image.data() + (int64_t(p) * height + ty * tl + r) * outRowBytes + x0,
                                   tile.constData() + r * tileRow, size_t(take));
                        }
                    }
        }
    } catch (const Zorpa::Document::FileFormat::FileFormatError& e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

// Bytes of one decoded row of a plane of the image, from its tags.
inline int64_t RowBytes(const MiniTiff& t)
{
    const int64_t spp = t.Get(284, 1) == 2 ? 1 : int64_t(t.Get(277, 1));
    return (int64_t(t.Width()) * spp * int64_t(t.Get(258, 1)) + 7) / 8;
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing file " << path.toStdString();
        return {};
    }
    return f.readAll();
}

// Runs a peer tool; fails the test when it is missing or fails.
inline bool RunTool(const QString& name, const QStringList& args, QByteArray* out = nullptr)
{
    const QString tool = FindTool(name);
    if (tool.isEmpty()) {
        ADD_FAILURE() << name.toStdString() << " not found (scripts/install-deps.sh installs it)";
        return false;
    }
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 60000;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(tool, args, options);
    if (out)
        *out = run.out;
    if (!run.ok()) {
        ADD_FAILURE() << name.toStdString() << " failed: " << run.err.toStdString();
        return false;
    }
    return true;
}

// The pixels of a file as the peer library decodes them: every row of the
// first image, uncompressed, through `tiffcp -c none` (predictor undone,
// layout kept), then gathered with DecodeAll's uncompressed path.
inline QByteArray PeerUncompressed(const QString& path, const QTemporaryDir& dir, MiniTiff* tags = nullptr)
{
    const QString out = dir.filePath(QStringLiteral("peer-none.tif"));
    QFile::remove(out);
    if (!RunTool(QStringLiteral("tiffcp"), {QStringLiteral("-c"), QStringLiteral("none"), path + ",0", out}))
        return {};
    const QByteArray file = ReadFile(out);
    const MiniTiff t = ParseTiff(file);
    if (tags)
        *tags = t;
    QByteArray image;
    if (!DecodeAll(file, t, image, RowBytes(t)))
        ADD_FAILURE() << "uncompressed peer output did not decode";
    return image;
}

// Undoes horizontal differencing (Predictor 2) of 8- and 16-bit rows in
// host order, for comparing predicted files with the peer's pixels.
inline void UndoPredictor(QByteArray& image, const MiniTiff& t, int64_t rowBytes)
{
    const int bits = int(t.Get(258, 8));
    const int spp = t.Get(284, 1) == 2 ? 1 : int(t.Get(277, 1));
    for (int64_t at = 0; at + rowBytes <= image.size(); at += rowBytes) {
        if (bits == 8) {
            auto* p = reinterpret_cast<uint8_t*>(image.data() + at);
            for (int64_t i = spp; i < rowBytes; ++i)
                p[i] = uint8_t(p[i] + p[i - spp]);
        } else if (bits == 16) {
            auto* p = reinterpret_cast<uint16_t*>(image.data() + at);
            for (int64_t i = spp; i < rowBytes / 2; ++i)
                p[i] = uint16_t(p[i] + p[i - spp]);
        }
    }
}

// A little-endian TIFF file with one image in strips: the given tags (SHORT
// or LONG values by size, BYTE/UNDEFINED blobs from `blobs`) plus
// StripOffsets and StripByteCounts for `strips`, which follow the IFD.
inline QByteArray BuildTiff(std::map<uint16_t, std::vector<uint32_t>> tags, const std::vector<QByteArray>& strips,
                            const std::map<uint16_t, QByteArray>& blobs = {})
{
    auto put16 = [](QByteArray& b, uint32_t v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto put32 = [&](QByteArray& b, uint32_t v) {
        put16(b, v & 0xFFFF);
        put16(b, v >> 16);
    };
    tags[273] = std::vector<uint32_t>(strips.size(), 0);
    tags[279] = {};
    for (const QByteArray& s : strips)
        tags[279].push_back(uint32_t(s.size()));
    std::map<uint16_t, int> all;
    for (auto& t : tags)
        all[t.first] = 0;
    for (auto& b : blobs)
        all[b.first] = 1;
    const uint32_t ifd = 8;
    const uint32_t count = uint32_t(all.size());
    uint32_t extra = ifd + 2 + 12 * count + 4; // value area
    QByteArray head("II*\0", 4);
    put32(head, ifd);
    QByteArray entries, values;
    uint32_t offsetsAt = 0;
    auto place = [&](const QByteArray& v, QByteArray& e) {
        if (v.size() <= 4) {
            e.append(v).append(QByteArray(4 - v.size(), '\0'));
        } else {
            put32(e, extra + uint32_t(values.size()));
            values.append(v);
            if (values.size() % 2)
                values.append('\0');
        }
    };
    for (auto& a : all) {
        QByteArray e;
        put16(e, a.first);
        QByteArray v;
        if (a.second) {
            v = blobs.at(a.first);
            put16(e, 7);
            put32(e, uint32_t(v.size()));
        } else {
            const auto& list = tags[a.first];
            const bool longs = a.first == 273 || a.first == 279 || a.first == 256 || a.first == 257 || a.first == 278 ||
                               a.first == 292 || a.first == 513 || a.first == 514;
            for (uint32_t x : list)
                longs ? put32(v, x) : put16(v, x);
            put16(e, longs ? 4 : 3);
            put32(e, uint32_t(list.size()));
        }
        if (a.first == 273)
            offsetsAt =
                v.size() <= 4 ? uint32_t(head.size() + 2 + entries.size() + 8) : extra + uint32_t(values.size());
        place(v, e);
        entries.append(e);
    }
    QByteArray file = head;
    put16(file, count);
    file.append(entries);
    put32(file, 0);
    file.append(values);
    uint32_t at = uint32_t(file.size());
    for (size_t i = 0; i < strips.size(); ++i) {
        const uint32_t pos = offsetsAt + uint32_t(i) * 4;
        for (int k = 0; k < 4; ++k)
            file[int(pos) + k] = char((at >> (8 * k)) & 0xFF);
        file.append(strips[i]);
        at += uint32_t(strips[i].size());
    }
    return file;
}

// Pixels of a file (bytes) as the peer decodes them.
inline QByteArray PeerUncompressedBytes(const QByteArray& file, const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("ours.tif"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    f.close();
    return PeerUncompressed(path, dir);
}

} // namespace ZorpaTest::Tiff
