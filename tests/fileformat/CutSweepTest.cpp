// Every reader against files cut short: a table of formats and sample
// files (corpus files, files ImageMagick and libtiff's tiffcp make, and
// files our own writers make at test time), each cut at every length near
// the end of its header, within a few bytes of each boundary of its
// structure (chunks, directories, sections, the start of the last row),
// near its end, and at a seeded sample of other lengths. Every cut is
// refused, or read with the hint that its data ends early, or read to the
// same picture, layers, masks and pages as the whole file; a cut read
// silently to something else fails the test with its length. The counts of
// each file are printed.
#include "common/CutSweep.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "core/SettingsMap.h"
#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/hdr/FileFormatHDR.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/odi/FileFormatODI.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/tga/FileFormatTGA.h"
#include "fileformat/tiff/FileFormatTiff.h"
#include "fileformat/webp/FileFormatWebp.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using ZorpaTest::CutCounts;

namespace {

using FormatMaker = std::function<std::unique_ptr<FileFormatBase>()>;

// Gives a factory instead of a reader, so each call makes a new object of F and no state passes
// from one reading to the next. F must be default-constructible and derive from FileFormatBase,
// whose pointer takes ownership of it.
template <class F>
FormatMaker Make()
{
    return [] { return std::unique_ptr<FileFormatBase>(new F()); };
}

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file. The test
    // asserts that a sample is not empty, so both end there with a message.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- boundaries of each structure ------------------------------------------

uint32_t Be32(const QByteArray& b, int64_t at)
{
    // The three byte readers check no range: the caller makes sure that the bytes from at onward
    // lie inside the array. The pointer goes through uint8_t because char may be signed, and a
    // byte such as 0x90 would then spread its sign over the higher bits.
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    // The casts come before the shifts: a byte of 0x80 or more moved up by 24 in a plain int would
    // run into the sign bit.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Le32(const QByteArray& b, int64_t at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
uint32_t Le16(const QByteArray& b, int64_t at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint32_t(p[1]) << 8 | p[0];
}

using Boundaries = std::function<std::vector<int64_t>(const QByteArray&)>;

// PNG chunks: the start of each.
std::vector<int64_t> PngChunks(const QByteArray& b)
{
    std::vector<int64_t> out;
    // Starts behind the 8-byte signature. A chunk has 12 bytes besides its data: length, type and
    // checksum. An IHDR of 13 bytes at 8 thus puts the next chunk at 8 + 12 + 13 = 33. The sum is
    // made in 64 bits, so a length near 4 GiB moves past the end and stops the loop instead of
    // wrapping back into the file.
    for (int64_t at = 8; at + 12 <= b.size(); at += 12 + int64_t(Be32(b, at)))
        out.push_back(at);
    return out;
}

// RIFF chunks of a WebP file.
std::vector<int64_t> RiffChunks(const QByteArray& b)
{
    std::vector<int64_t> out;
    // The first 12 bytes are the RIFF tag, the file's size and the WEBP tag. Chunk data is padded
    // to an even length that the stored size leaves out: a size of 5 takes 6 bytes, so the next
    // chunk starts 8 + 6 = 14 bytes on. Without the rounding, each chunk after an odd one would be
    // looked for one byte early.
    for (int64_t at = 12; at + 8 <= b.size(); at += 8 + ((int64_t(Le32(b, at + 4)) + 1) & ~int64_t(1)))
        out.push_back(at);
    return out;
}

// JPEG markers up to the first scan and the end of its header, and the
// markers between later scans (a progressive file's tables and scans).
std::vector<int64_t> JpegMarkers(const QByteArray& b)
{
    std::vector<int64_t> out;
    // Inside coded data 0xFF is followed by 0 or a restart marker.
    for (int at = b.indexOf('\xFF'); at >= 0 && at + 1 < b.size(); at = b.indexOf('\xFF', at + 1)) {
        // Two 0xFF in a row are fill bytes, so the first is skipped and the search finds the
        // second one next. The pass looks at raw bytes, so a 0xFF inside a header segment's data
        // can be listed too; that merely adds a length to cut at.
        const uint8_t next = uint8_t(b[at + 1]);
        if (next != 0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            out.push_back(at);
    }
    // The second pass walks the header segment by segment from behind the two-byte start marker.
    // It adds what the byte search cannot know, the place where the first scan's coded data
    // begins. Markers that both passes meet are in the list twice.
    for (int64_t at = 2; at + 4 <= b.size();) {
        if (uint8_t(b[int(at)]) != 0xFF)
            break;
        out.push_back(at);
        const uint8_t marker = uint8_t(b[int(at + 1)]);
        // The stored length counts its own two bytes but not the marker's two. A segment at 2 with
        // a length of 67 ends at 2 + 2 + 67 = 71. Even a length of 0 moves on by 2, so the loop
        // comes to an end.
        const int64_t length = int64_t(uint8_t(b[int(at + 2)])) << 8 | uint8_t(b[int(at + 3)]);
        at += 2 + length;
        // 0xDA opens a scan. What follows its header is coded data without segment lengths, so the
        // walk has to stop here.
        if (marker == 0xDA) {
            out.push_back(at);
            break;
        }
    }
    return out;
}

// TIFF directories of the main chain (both byte orders): each directory's
// start and end, and each strip's or tile's start and end.
std::vector<int64_t> TiffStructure(const QByteArray& b)
{
    std::vector<int64_t> out;
    const bool big = b.startsWith("MM");
    // Both lambdas follow the byte order of the file's first two bytes. u16 gives a uint32_t, so
    // u32 can shift the upper half by 16 without loss.
    const auto u16 = [&](int64_t at) {
        const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
        return big ? uint32_t(p[0]) << 8 | p[1] : uint32_t(p[1]) << 8 | p[0];
    };
    const auto u32 = [&](int64_t at) { return big ? u16(at) << 16 | u16(at + 2) : u16(at) | u16(at + 2) << 16; };
    uint32_t ifd = u32(4);
    // An offset of 0 ends the chain, and one below 8 would lie inside the file header. The guard
    // ends a chain that links back to itself after 16 directories.
    for (int guard = 0; guard < 16 && ifd >= 8 && int64_t(ifd) + 2 <= b.size(); ++guard) {
        const int n = int(u16(ifd));
        // A directory is a two-byte count, 12 bytes for each entry, and then the four-byte offset
        // of the next directory. With 10 entries at 8, next is 8 + 2 + 120 = 130, the place of
        // that offset.
        const int64_t next = int64_t(ifd) + 2 + 12 * int64_t(n);
        out.push_back(ifd);
        out.push_back(next);
        if (next + 4 > b.size())
            break;
        // Offsets and byte counts come from separate entries, so both lists are filled before they
        // can be paired. They are declared inside the loop so that one page's strips do not mix
        // with the next page's.
        std::vector<uint32_t> offsets, counts;
        for (int i = 0; i < n; ++i) {
            const int64_t e = int64_t(ifd) + 2 + 12 * i;
            // Tags 273 and 324 hold the offsets of strips and tiles, 279 and 325 their byte
            // counts. Any other entry leaves list null and is skipped.
            const uint32_t tag = u16(e), type = u16(e + 2), count = u32(e + 4);
            std::vector<uint32_t>* list = tag == 273 || tag == 324   ? &offsets
                                          : tag == 279 || tag == 325 ? &counts
                                                                     : nullptr;
            // A picture of more than 64 strips or tiles adds none of them, which keeps the number
            // of cuts, and so of readings, small. Its directory boundaries are still listed.
            if (!list || count > 64)
                continue;
            const int width = type == 3 ? 2 : 4;
            // Values that fit in four bytes stand in the entry itself, larger lists at the offset
            // the entry gives. Two 16-bit values (type 3) take 4 bytes and are read at e + 8;
            // three take 6 and are read elsewhere.
            const int64_t at = int64_t(count) * width <= 4 ? e + 8 : int64_t(u32(e + 8));
            for (uint32_t k = 0; k < count && at + (k + 1) * width <= b.size(); ++k)
                list->push_back(width == 2 ? u16(at + k * 2) : u32(at + k * 4));
        }
        // Stops at the shorter list, so an offset without a byte count adds nothing.
        for (size_t k = 0; k < offsets.size() && k < counts.size(); ++k) {
            out.push_back(offsets[k]);
            out.push_back(int64_t(offsets[k]) + counts[k]);
        }
        ifd = u32(next);
    }
    return out;
}

// BMP: the end of the file header, the info header, the palette (the
// pixel data's start) and the start of the last stored row.
std::vector<int64_t> BmpStructure(const QByteArray& b)
{
    // The last field read below is the two-byte bit depth at 28, so 30 bytes are needed. A shorter
    // file gives no boundaries.
    if (b.size() < 30)
        return {};
    const int64_t data = Le32(b, 10), header = Le32(b, 14);
    // The height is signed: a negative one marks rows stored from the top down, as in the
    // pal8topdown sample. The size of the data depends on its absolute value alone.
    const int64_t w = int32_t(Le32(b, 18)), h = std::abs(int32_t(Le32(b, 22)));
    const int bits = int(Le16(b, 28));
    // Rows are padded to a multiple of four bytes. The 23-pixel row of a 24-bit peer file has 552
    // bits, so 69 bytes, stored as 72.
    const int64_t row = ((w * bits + 7) / 8 + 3) & ~int64_t(3);
    // The last two values hold for uncompressed rows. The run-length samples have rows of varying
    // length, so there these are just two more offsets, which need not fall on a row.
    return {14, 14 + header, data, data + row * (h - 1), data + row * h};
}

// TGA: the header, the pixel data's start and the last stored row's.
std::vector<int64_t> TgaStructure(const QByteArray& b)
{
    if (b.size() < 18)
        return {};
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    // Behind the 18 header bytes come an identification text of p[0] bytes and, if p[1] is not 0,
    // a colour map. Its entries are rounded up to whole bytes: 256 entries of 24 bits and no text
    // put the pixels at 18 + 768 = 786.
    const int64_t data = 18 + p[0] + (p[1] ? int64_t(p[5] | p[6] << 8) * ((p[7] + 7) / 8) : 0);
    // Sizes are little-endian. Bits per pixel are rounded up too, so 15-bit pixels count as 2
    // bytes. As with BMP, the row offsets are exact for uncompressed files but not for the
    // run-length samples.
    const int64_t w = p[12] | p[13] << 8, h = p[14] | p[15] << 8, px = (p[16] + 7) / 8;
    return {18, data, data + w * px * (h - 1), data + w * px * h};
}

// PSD and PSB: the header, and the end of the colour mode data, the image
// resources and the layer and mask section.
std::vector<int64_t> PsdSections(const QByteArray& b)
{
    // 26 header bytes and the 8 that the loop wants for a length field, which is the wider of its
    // two forms.
    if (b.size() < 34)
        return {};
    const bool psb = b[5] == 2;
    std::vector<int64_t> out{26};
    int64_t at = 26;
    for (int section = 0; section < 3 && at + 8 <= b.size(); ++section) {
        // PSB, marked by version 2, stores the length of the layer and mask section in 8 bytes.
        // The two sections before it keep 4-byte lengths in both formats, so the width is chosen
        // for each section.
        const bool wide = psb && section == 2;
        const int64_t length = wide ? int64_t(Be32(b, at)) << 32 | Be32(b, at + 4) : int64_t(Be32(b, at));
        // The length does not count its own field. An empty colour mode section at 26 ends at 26 +
        // 4 + 0 = 30, where the image resources begin. The third end is where the merged picture
        // starts.
        at += (wide ? 8 : 4) + length;
        out.push_back(at);
    }
    return out;
}

// Zip entries: each local header and the central directory's records.
std::vector<int64_t> ZipRecords(const QByteArray& b)
{
    std::vector<int64_t> out;
    // Searches for the signatures instead of following the stored sizes. A match by chance inside
    // packed data adds one more length and does no harm. The offsets come grouped by signature,
    // not in file order.
    for (const char* signature : {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06"})
        for (int at = b.indexOf(signature); at >= 0; at = b.indexOf(signature, at + 1))
            out.push_back(at);
    return out;
}

// Radiance HDR: the end of the header lines and of the resolution line.
std::vector<int64_t> HdrHeader(const QByteArray& b)
{
    const int blank = b.indexOf("\n\n");
    if (blank < 0)
        return {};
    // blank is the first of the two newlines, so the resolution line begins at blank + 2. If no
    // newline ends that line, indexOf gives -1 and the second value becomes 0.
    return {blank + 2, b.indexOf('\n', blank + 2) + 1};
}

// For the native format, whose rows rely on the cuts near both ends and on the seeded lengths.
std::vector<int64_t> None(const QByteArray&) { return {}; }

// ---- sample files ----------------------------------------------------------

// A pattern of an 8-bit plane with alpha.
PixelPlane Pattern(int w, int h, bool grey)
{
    PixelPlane plane(uint32_t(grey ? kSetGrayAlpha : kSetRGBAlpha), kType8, QSize(w, h));
    const Zorpa::DataStorage::PixelFormat format = plane.GetPixelFormat();
    std::vector<uint8_t> px(size_t(w) * h * format.Count());
    // Neighbouring bytes differ by 37, and every w bytes the values shift by 11 more. For w = 19,
    // byte 18 is 154 and byte 19 is 714 & 255 = 202. Missing or blanked data therefore changes the
    // picture, where a plain fill could hide it.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = uint8_t((i * 37 + (i / size_t(w)) * 11) & 0xFF);
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), px.data(), 0, format);
    return plane;
}

// The bytes one of our writers makes of a document (a layered format) or
// of its picture: the save the window makes, through the format's own
// attach and prepare steps.
QByteArray Write(FileFormatBase& format, const DocumentPtr& doc, const PixelPlane& plane, int model)
{
    // The fallback store is a local object known to the options class by its address. It has to
    // outlive the options, which is why they live in the inner block, and it must be unset before
    // the function returns.
    Zorpa::SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    QByteArray bytes;
    {
        // A format that gives no options leaves bytes empty, and so does a failed save; the test
        // then stops at its check for an empty sample.
        SaveOptionsPtr options = format.CreateSaveOptions(model, plane.GetCommonType(), plane.Size(),
                                                          kFeatureAlpha | kFeatureLayers, 0, QStringLiteral("Sweep"));
        if (options) {
            options->Plane = plane;
            options->Kept = kFeatureAlpha | kFeatureLayers;
            format.AttachDocument(options, plane, ProfilePtr(), MetaDataPtr(new Zorpa::Document::MetaData()));
            // Flat formats pass no document and skip this step. Layers are attached before
            // PrepareSave, so that it sees the complete options.
            if (doc) {
                DocumentStateList states;
                states.entries.push_back({doc});
                states.current = 0;
                format.AttachLayers(options, states, plane);
            }
            format.PrepareSave(options);
            // A file, not a buffer: the zip writer of ODI takes files only.
            QTemporaryFile file;
            if (file.open()) {
                options->OutputDevice = &file;
                const bool saved = format.Save(options, nullptr);
                // The file is destroyed at the end of this block, before the options, which would
                // otherwise keep a pointer to a dead device.
                options->OutputDevice = nullptr;
                EXPECT_TRUE(saved) << format.GetLastError().toStdString();
                // Saving leaves the position behind the last byte written; without the seek,
                // readAll would start there.
                if (saved && file.seek(0))
                    bytes = file.readAll();
            }
        }
    }
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
    return bytes;
}

// A file ImageMagick makes: a plasma picture of w x h with the options.
QByteArray Peer(const QTemporaryDir& dir, const QStringList& options, const QString& output)
{
    // A missing tool or failed run is reported with EXPECT, since gtest's ASSERT cannot be used in
    // a function that returns a value. The empty array that follows then ends the test.
    const QString tool = ZorpaTest::FindTool(QStringLiteral("convert-im6.q16"));
    EXPECT_FALSE(tool.isEmpty()) << "the peer tool convert-im6.q16 (ImageMagick 6) is missing";
    // The fixed seed repeats the same plasma picture. The odd width makes padding appear where a
    // format aligns its rows.
    QStringList args{"-seed", "5", "-size", "23x17", "plasma:fractal"};
    args << options << output.arg(dir.path());
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(tool, args);
    EXPECT_TRUE(run.ok()) << run.err.toStdString();
    const QString path = output.arg(dir.path());
    // The output names its format in front of the path, as in "PNG24:%1/a.png". The file on disk
    // lacks that prefix, so everything up to the first colon is dropped.
    return ReadAll(path.mid(path.indexOf(':') + 1));
}

// Three pages of 24 x 16 (the second a transparency mask of the first)
// joined by tiffcp and marked by tiffset.
QByteArray MaskedTiff(const QTemporaryDir& dir)
{
    const QString a = dir.filePath("pa.tif"), b = dir.filePath("pb.tif"), out = dir.filePath("masked.tif");
    const QString convert = ZorpaTest::FindTool(QStringLiteral("convert-im6.q16"));
    // Different seeds give two different pictures, so a reader that mixed up the page and its mask
    // would not get the same result.
    for (const auto& [path, seed] : {std::pair<QString, const char*>{a, "1"}, {b, "2"}})
        EXPECT_TRUE(ZorpaTest::RunProgram(convert, {"-seed", seed, "-size", "24x16", "plasma:fractal", "-type",
                                                    "Grayscale", "-depth", "8", "-compress", "None", path})
                        .ok());
    const QString tiffcp = ZorpaTest::FindTool(QStringLiteral("tiffcp"));
    const QString tiffset = ZorpaTest::FindTool(QStringLiteral("tiffset"));
    EXPECT_FALSE(tiffcp.isEmpty() || tiffset.isEmpty()) << "libtiff-tools is missing";
    EXPECT_TRUE(ZorpaTest::RunProgram(tiffcp, {a, b, a, out}).ok());
    // tiffset counts directories from 0, so -d 1 is the second page. Value 4 in tag 254 (the
    // subfile type) and in tag 262 (the photometric interpretation) both mark a transparency mask.
    EXPECT_TRUE(ZorpaTest::RunProgram(tiffset, {"-d", "1", "-s", "254", "4", out}).ok());
    EXPECT_TRUE(ZorpaTest::RunProgram(tiffset, {"-d", "1", "-s", "262", "4", out}).ok());
    return ReadAll(out);
}

// A one-layer document of the pattern, as the default loader makes it.
DocumentPtr LayeredDocument(const PixelPlane& plane)
{
    FileFormatTiff tiff;
    // The null document makes this a flat save, so Write does not need a layered document to build
    // one.
    const QByteArray bytes = Write(tiff, DocumentPtr(), plane, kModelRGB);
    // QBuffer takes a pointer to an array it may change, so it cannot use the const one.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    // A failed or empty load gives a null pointer, which Write takes as having no document.
    return tiff.LoadData(&buffer, docs, nullptr) && !docs.empty() ? docs[0].document : DocumentPtr();
}

// One row of the table. The rows are filled by position, so the order of the fields matters, and
// the last two may be left out.
struct Sample
{
    std::string name;
    FormatMaker format;
    // Called when the test reaches the row, not when the table is built, so the peer tools run one
    // row at a time.
    std::function<QByteArray(const QTemporaryDir&)> bytes;
    Boundaries boundaries;
    // Bit flags that say how each cut is read; the test checks the whole file's reading for just
    // the kinds set here.
    int reads = ZorpaTest::kReadFlat;
    int samples = 40; // seeded lengths besides the boundaries
};

QByteArray Corpus(const char* path) { return ReadAll(ZorpaTest::CorpusDir() + "/" + path); }

std::vector<Sample> Samples()
{
    using ZorpaTest::kReadBoth;
    const auto corpus = [](const char* path) { return [path](const QTemporaryDir&) { return Corpus(path); }; };
    // Options and output are captured by value, because the lambda runs long after the arguments
    // of the table row are gone. The corpus lambda can keep a bare pointer, since its paths are
    // string literals.
    const auto peer = [](QStringList options, QString output) {
        return [options, output](const QTemporaryDir& dir) { return Peer(dir, options, output); };
    };
    const auto ours = [](FormatMaker format, bool grey, bool layered) {
        return [format, grey, layered](const QTemporaryDir&) {
            const PixelPlane plane = Pattern(19, 13, grey);
            // The writer is an object of its own, apart from the readers that the sweep makes from
            // the row's format.
            auto f = format();
            return Write(*f, layered ? LayeredDocument(plane) : DocumentPtr(), plane, grey ? kModelGray : kModelRGB);
        };
    };
    // A row of our own files names its format twice: first for the reader under test, then for the
    // writer. The "%1" in a peer's output is replaced by the test's folder. Leaving out the date
    // and time chunks keeps the peer PNG from changing with the clock.
    return {
        {"png pngsuite basn2c08", Make<FileFormatPNG>(), corpus("pngsuite/png/basn2c08.png"), PngChunks},
        {"png pngsuite basi6a08 (interlaced)", Make<FileFormatPNG>(), corpus("pngsuite/png/basi6a08.png"), PngChunks},
        {"png ImageMagick", Make<FileFormatPNG>(), peer({"-define", "png:exclude-chunks=date,time"}, "PNG24:%1/a.png"),
         PngChunks},
        {"png ours", Make<FileFormatPNG>(), ours(Make<FileFormatPNG>(), false, false), PngChunks},
        {"png ours grey", Make<FileFormatPNG>(), ours(Make<FileFormatPNG>(), true, false), PngChunks},
        {"png pngsuite basn0g16", Make<FileFormatPNG>(), corpus("pngsuite/png/basn0g16.png"), PngChunks},
        {"png pngsuite basn3p08", Make<FileFormatPNG>(), corpus("pngsuite/png/basn3p08.png"), PngChunks},
        {"png pngsuite basn6a16", Make<FileFormatPNG>(), corpus("pngsuite/png/basn6a16.png"), PngChunks},
        {"jpeg pillow hopper", Make<FileFormatJpeg>(), corpus("pillow/images/hopper.jpg"), JpegMarkers},
        {"jpeg ImageMagick progressive", Make<FileFormatJpeg>(), peer({"-interlace", "Plane"}, "JPEG:%1/a.jpg"),
         JpegMarkers},
        {"jpeg ours", Make<FileFormatJpeg>(), ours(Make<FileFormatJpeg>(), false, false), JpegMarkers},
        {"jpeg ours grey", Make<FileFormatJpeg>(), ours(Make<FileFormatJpeg>(), true, false), JpegMarkers},
        {"jpeg pillow hopper_gray", Make<FileFormatJpeg>(), corpus("pillow/images/hopper_gray.jpg"), JpegMarkers},
        {"jpeg ImageMagick 4:2:0 restarts", Make<FileFormatJpeg>(),
         peer({"-sampling-factor", "2x2", "-define", "jpeg:restart-interval=1"}, "JPEG:%1/r.jpg"), JpegMarkers},
        {"webp lossy", Make<FileFormatWebp>(), corpus("image-rs/images/webp/lossy_images/simple-rgb.webp"), RiffChunks},
        {"webp lossy alpha", Make<FileFormatWebp>(), corpus("image-rs/images/webp/extended_images/lossy_alpha.webp"),
         RiffChunks},
        {"webp ours", Make<FileFormatWebp>(), ours(Make<FileFormatWebp>(), false, false), RiffChunks},
        {"webp lossless", Make<FileFormatWebp>(), corpus("image-rs/images/webp/lossless_images/2-color.webp"),
         RiffChunks},
        {"hdr ImageMagick", Make<FileFormatHDR>(), peer({}, "HDR:%1/a.hdr"), HdrHeader},
        {"bmp pillow pal8", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/pal8.bmp"), BmpStructure},
        {"bmp pillow pal4rle", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/pal4rle.bmp"), BmpStructure},
        {"bmp ImageMagick 24", Make<FileFormatBMP>(), peer({"-type", "TrueColor"}, "BMP3:%1/a.bmp"), BmpStructure},
        {"bmp ImageMagick 32 alpha", Make<FileFormatBMP>(),
         peer({"-alpha", "set", "-channel", "A", "-fx", "i/23", "+channel"}, "BMP:%1/b.bmp"), BmpStructure},
        {"bmp ours", Make<FileFormatBMP>(), ours(Make<FileFormatBMP>(), false, false), BmpStructure},
        {"bmp ours grey", Make<FileFormatBMP>(), ours(Make<FileFormatBMP>(), true, false), BmpStructure},
        {"bmp pillow pal1", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/pal1.bmp"), BmpStructure},
        {"bmp pillow pal4", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/pal4.bmp"), BmpStructure},
        {"bmp pillow pal8rle", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/pal8rle.bmp"), BmpStructure},
        {"bmp pillow pal8topdown", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/pal8topdown.bmp"), BmpStructure},
        {"bmp pillow rgb16-565", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/rgb16-565.bmp"), BmpStructure},
        {"bmp pillow rgb32bf", Make<FileFormatBMP>(), corpus("pillow/images/bmp/g/rgb32bf.bmp"), BmpStructure},
        {"tga pillow rgba rle", Make<FileFormatTGA>(), corpus("pillow/images/tga/common/200x32_rgba_tl_rle.tga"),
         TgaStructure},
        {"tga pillow la raw", Make<FileFormatTGA>(), corpus("pillow/images/tga/common/200x32_la_bl_raw.tga"),
         TgaStructure},
        {"tga ImageMagick 24", Make<FileFormatTGA>(), peer({"-type", "TrueColor", "-compress", "None"}, "TGA:%1/a.tga"),
         TgaStructure},
        {"tga ours", Make<FileFormatTGA>(), ours(Make<FileFormatTGA>(), false, false), TgaStructure},
        {"tga ours grey", Make<FileFormatTGA>(), ours(Make<FileFormatTGA>(), true, false), TgaStructure},
        {"tga pillow l rle", Make<FileFormatTGA>(), corpus("pillow/images/tga/common/200x32_l_bl_rle.tga"),
         TgaStructure},
        {"tga pillow p raw", Make<FileFormatTGA>(), corpus("pillow/images/tga/common/200x32_p_tl_raw.tga"),
         TgaStructure},
        {"tga ImageMagick rle", Make<FileFormatTGA>(), peer({"-compress", "RLE"}, "TGA:%1/r.tga"), TgaStructure},
        {"tiff libtiff rgb-3c-16b", Make<FileFormatTiff>(), corpus("libtiff/rgb-3c-16b.tiff"), TiffStructure,
         kReadBoth},
        {"tiff tiffcp with mask page", Make<FileFormatTiff>(), MaskedTiff, TiffStructure, kReadBoth},
        {"tiff ImageMagick three pages", Make<FileFormatTiff>(),
         peer({"(", "+clone", ")", "(", "+clone", "-negate", ")", "-compress", "None"}, "TIFF:%1/p.tif"), TiffStructure,
         kReadBoth},
        {"tiff ours", Make<FileFormatTiff>(), ours(Make<FileFormatTiff>(), false, false), TiffStructure, kReadBoth},
        {"tiff ours grey", Make<FileFormatTiff>(), ours(Make<FileFormatTiff>(), true, false), TiffStructure, kReadBoth},
        {"tiff libtiff palette-1c-4b", Make<FileFormatTiff>(), corpus("libtiff/palette-1c-4b.tiff"), TiffStructure,
         kReadBoth},
        {"tiff libtiff quad-lzw-compat", Make<FileFormatTiff>(), corpus("libtiff/quad-lzw-compat.tiff"), TiffStructure,
         kReadBoth},
        {"tiff libtiff minisblack-2c-8b-alpha", Make<FileFormatTiff>(), corpus("libtiff/minisblack-2c-8b-alpha.tiff"),
         TiffStructure, kReadBoth},
        {"tiff libtiff tiff_with_subifd_chain", Make<FileFormatTiff>(), corpus("libtiff/tiff_with_subifd_chain.tif"),
         TiffStructure, kReadBoth},
        {"tiff libtiff test_two_ifds", Make<FileFormatTiff>(), corpus("libtiff/test_two_ifds.tif"), TiffStructure,
         kReadBoth},
        {"tiff ImageMagick two pages deflate", Make<FileFormatTiff>(),
         peer({"(", "+clone", "-negate", ")", "-compress", "Zip"}, "TIFF:%1/z.tif"), TiffStructure, kReadBoth},
        {"tiff ImageMagick big-endian lzw", Make<FileFormatTiff>(),
         peer({"-endian", "MSB", "-compress", "LZW"}, "TIFF:%1/m.tif"), TiffStructure, kReadBoth},
        {"psd psd-tools transparentbg-gimp", Make<FileFormatPSD>(), corpus("psd-tools/transparentbg-gimp.psd"),
         PsdSections, kReadBoth},
        {"psd psd-tools 1layer", Make<FileFormatPSD>(), corpus("psd-tools/1layer.psd"), PsdSections, kReadBoth},
        {"psd psd-tools 16bit5x5", Make<FileFormatPSD>(), corpus("psd-tools/16bit5x5.psd"), PsdSections, kReadBoth},
        {"psb psd-tools 1layer", Make<FileFormatPSB>(), corpus("psd-tools/1layer.psb"), PsdSections, kReadBoth},
        {"psd ImageMagick", Make<FileFormatPSD>(), peer({}, "PSD:%1/a.psd"), PsdSections, kReadBoth},
        {"psd ours", Make<FileFormatPSD>(), ours(Make<FileFormatPSD>(), false, true), PsdSections, kReadBoth},
        {"native ours", Make<FileFormatZorpa>(), ours(Make<FileFormatZorpa>(), false, true), None, kReadBoth},
        {"native ours grey", Make<FileFormatZorpa>(), ours(Make<FileFormatZorpa>(), true, true), None, kReadBoth},
        {"odi ours (zip)", Make<FileFormatODI>(), ours(Make<FileFormatODI>(), false, false), ZipRecords,
         ZorpaTest::kReadBoth | ZorpaTest::kReadThroughFile},
        // The corpus phone DNG is itself cut (its sensor data was pruned), so
        // its whole file already opens with the hint: the synthetic files of
        // both byte orders stand for camera files here.
        {"raw generated bayer dng", Make<FileFormatLibRaw>(), corpus("generated/raw/synthetic-bayer-rggb-12bit.dng"),
         TiffStructure, ZorpaTest::kReadFlat, 8},
        {"raw generated bayer dng big-endian", Make<FileFormatLibRaw>(),
         corpus("generated/raw/synthetic-bayer-rggb-12bit-bigendian.dng"), TiffStructure, ZorpaTest::kReadFlat, 8},
    };
}

} // namespace

TEST(CutSweep, NoCutOfAnyReaderIsReadAsWholeWhenItIsNot)
{
    // All rows share this folder. Each sample is in memory before the next is made, and the folder
    // is removed when the test ends.
    QTemporaryDir dir;
    std::printf("%-40s %7s %5s %7s %6s %9s\n", "file", "bytes", "cuts", "refused", "hinted", "identical");
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        const QByteArray bytes = s.bytes(dir);
        // An ASSERT in this loop ends the whole test, so later rows are not swept; SCOPED_TRACE
        // adds the row's name to the message.
        ASSERT_FALSE(bytes.isEmpty()) << "no sample file";
        // The boundary list may be unsorted, hold an offset twice or reach past the end. The seed
        // is fixed, so a length that failed comes up again in the next run.
        const std::vector<int64_t> lengths =
            ZorpaTest::CutLengths(bytes.size(), 64, 64, s.boundaries(bytes), 4, s.samples, 20270101u);
        ZorpaTest::CutReading flat, document;
        const CutCounts c = ZorpaTest::SweepCuts(s.format, bytes, lengths, s.reads, &flat, &document);
        // The uncut file must open without the hint. Otherwise a hint on a cut file would say
        // nothing about the cut, and every cut could pass.
        if (s.reads & ZorpaTest::kReadFlat) {
            ASSERT_TRUE(flat.ok) << flat.error.toStdString();
            EXPECT_FALSE(flat.hinted);
        }
        if (s.reads & ZorpaTest::kReadDocument) {
            ASSERT_TRUE(document.ok) << document.error.toStdString();
            EXPECT_FALSE(document.hinted);
        }
        // Printed before the checks below, so the counts of a failing row can be seen too.
        std::printf("%-40s %7lld %5d %7d %6d %9d\n", s.name.c_str(), static_cast<long long>(bytes.size()), c.cuts,
                    c.refused, c.hinted, c.identical);
        std::string silent;
        for (const std::string& cut : c.silent)
            silent += " [" + cut + "]";
        EXPECT_TRUE(c.silent.empty()) << c.silent.size() << " cuts read as whole:" << silent;
        // A refusal must also carry an error text for the user; the message gives the first length
        // that had none.
        EXPECT_TRUE(c.wordless.empty()) << c.wordless.size() << " refusals without a text, first at "
                                        << (c.wordless.empty() ? 0 : c.wordless.front());
        // Each cut must land in exactly one outcome: 300 cuts may be 250 refused, 40 hinted, 10
        // identical and none silent. Refusals without a text are already among the refused and are
        // not added again.
        EXPECT_EQ(c.cuts, c.refused + c.hinted + c.identical + int(c.silent.size()));
    }
}
