// TIFF files cut by their end inside a directory other than the one of a
// single-image file: a later page or a SubIFD the picture is taken from, a
// transparency mask, a reduced image a thumbnail is read from, and the
// entries and values of IFD0. The directory reader stops at the entry the
// cut reaches and keeps where it stopped; the load refuses such a picture
// directory with its section and the tag (or the directory) named, and a
// page whose directory the cut leaves wholly outside the file with the
// directory named, instead of reading the reduced image before it. A mask
// or a reduced image cut that way is passed over, the picture opening with
// the hint that its data ends early, and a cut that loses only tags the
// picture does not depend on reads the same picture without it. tiffinfo
// confirms that every cut file is damaged.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/tiff/FileFormatTiff.h"
#include "fileformat/tiff/TiffFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace TiffTest;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::FileFormat::ContainerNode;
using Zorpa::Document::FileFormat::FileFormatTiff;
using Zorpa::Document::FileFormat::TiffFileStruct;

namespace {

// Whether the picture of a TIFF in memory loads with the hint that its
// data ends early.
bool IncompleteHint(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    PixelPlane plane;
    Zorpa::Document::FileFormat::ProfilePtr profile;
    Zorpa::Document::FileFormat::MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!FileFormatTiff().LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
        return false;
    const auto& hints = meta->GetSection("/TMP/FileHints");
    return hints && hints->GetValue(Zorpa::Document::FileFormat::kIncompleteDataKey).toBool();
}

// Numbers of a file in its byte order ("MM" big-endian, else little).
uint32_t U16(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    return b.startsWith("MM") ? uint32_t(p[at] << 8 | p[at + 1]) : uint32_t(p[at] | p[at + 1] << 8);
}

uint32_t U32(const QByteArray& b, int at)
{
    return b.startsWith("MM") ? U16(b, at) << 16 | U16(b, at + 2) : U16(b, at) | U16(b, at + 2) << 16;
}

// Little-endian, as the files AppendIfd extends.
void PutU32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void Align(QByteArray& b)
{
    if (b.size() & 1)
        b.append('\0');
}

// Appends one little-endian directory to a file that BuildTiff made: its
// strips, then its entries, then the values kept outside them, in tag
// order (as BuildTiff lays out each of its directories). StripOffsets and
// StripByteCounts name the strips. Returns the directory's offset.
uint32_t AppendIfd(QByteArray& file, TinyIfd ifd)
{
    std::vector<uint32_t> offsets, counts;
    for (const QByteArray& block : ifd.blocks) {
        Align(file);
        offsets.push_back(uint32_t(file.size()));
        counts.push_back(uint32_t(block.size()));
        file.append(block);
    }
    ifd.Long(273, offsets).Long(279, counts);
    Align(file);
    const int start = file.size();
    const int n = int(ifd.entries.size());
    const int valuesAt = start + 2 + 12 * n + 4;
    QByteArray entries(2, '\0'), values;
    entries[0] = char(n & 0xFF);
    entries[1] = char(n >> 8);
    for (const auto& [tag, e] : ifd.entries) {
        QByteArray payload = e.bytes;
        if (payload.isEmpty()) {
            for (uint32_t v : e.values) {
                const int width = e.type == 3 ? 2 : 4;
                for (int i = 0; i < width; ++i)
                    payload.append(char((v >> (8 * i)) & 0xFF));
                if (e.type == 5)
                    payload.append(QByteArray("\x01\0\0\0", 4));
            }
        }
        QByteArray entry(12, '\0');
        entry[0] = char(tag & 0xFF);
        entry[1] = char(tag >> 8);
        entry[2] = char(e.type);
        PutU32(entry, 4, uint32_t(e.bytes.isEmpty() ? e.values.size() : size_t(e.bytes.size())));
        if (payload.size() <= 4) {
            entry.replace(8, payload.size(), payload);
        } else {
            Align(values);
            PutU32(entry, 8, uint32_t(valuesAt + values.size()));
            values.append(payload);
        }
        entries.append(entry);
    }
    entries.append(QByteArray(4, '\0'));
    file.append(entries);
    file.append(values);
    return uint32_t(start);
}

uint32_t FirstIfd(const QByteArray& file) { return U32(file, 4); }

// The end of a directory's entries and next-directory field.
int EntriesEnd(const QByteArray& file, uint32_t ifd) { return int(ifd) + 2 + 12 * int(U16(file, int(ifd))) + 4; }

void SetNext(QByteArray& file, uint32_t ifd, uint32_t next) { PutU32(file, EntriesEnd(file, ifd) - 4, next); }

// Sets the value field of the one-value entry tag of a directory.
void SetValue(QByteArray& file, uint32_t ifd, uint16_t tag, uint32_t value)
{
    const uint32_t n = U16(file, int(ifd));
    for (uint32_t i = 0; i < n; ++i) {
        const int at = int(ifd) + 2 + 12 * int(i);
        if (U16(file, at) == tag)
            PutU32(file, at + 8, value);
    }
}

// The value field of a directory's entry tag.
uint32_t ValueField(const QByteArray& file, uint32_t ifd, uint16_t tag)
{
    const uint32_t n = U16(file, int(ifd));
    for (uint32_t i = 0; i < n; ++i) {
        const int at = int(ifd) + 2 + 12 * int(i);
        if (U16(file, at) == tag)
            return U32(file, at + 8);
    }
    return 0;
}

// The text that ends each later directory, the last of its outside values.
const QByteArray kArtist = "Someone who drew these few pixels";

// An RGB image of three 8-bit samples in strips of rowsPerStrip rows, so
// that BitsPerSample, StripOffsets and StripByteCounts are arrays outside
// the directory, with a resolution and the artist text after them.
TinyIfd Rgb(uint32_t w, uint32_t h, uint32_t rowsPerStrip, uint32_t subfileType, int seed)
{
    TinyIfd ifd;
    ifd.Long(254, {subfileType}).Long(256, {w}).Long(257, {h}).Short(258, {8, 8, 8}).Short(259, {1});
    ifd.Short(262, {2}).Short(277, {3}).Long(278, {rowsPerStrip});
    ifd.entries[282] = {5, {72}, {}};
    ifd.entries[283] = {5, {72}, {}};
    ifd.Short(296, {2}).Ascii(315, kArtist);
    for (uint32_t y = 0; y < h; y += rowsPerStrip) {
        QByteArray strip;
        for (uint32_t r = y; r < std::min(h, y + rowsPerStrip); ++r)
            for (uint32_t x = 0; x < w * 3; ++x)
                strip.append(char(seed + 17 * r + 5 * x));
        ifd.blocks.push_back(strip);
    }
    return ifd;
}

// A 1-bit transparency mask of 4 x 4 in two strips of two rows.
TinyIfd Mask()
{
    TinyIfd ifd;
    ifd.Long(254, {4}).Long(256, {4}).Long(257, {4}).Short(258, {1}).Short(259, {1});
    ifd.Short(262, {4}).Short(277, {1}).Long(278, {2});
    ifd.entries[282] = {5, {72}, {}};
    ifd.entries[283] = {5, {72}, {}};
    ifd.Short(296, {2}).Ascii(315, kArtist);
    ifd.blocks = {QByteArray("\xF0\x90", 2), QByteArray("\x90\xF0", 2)};
    return ifd;
}

// A 2 x 2 gray reduced image (NewSubfileType 1), all values inside its
// entries.
TinyIfd ReducedGray()
{
    TinyIfd ifd = TinyIfd::Image(2, 2, 8, 1, 1, QByteArray("\x10\x20\x30\x40", 4));
    ifd.Long(254, {1});
    return ifd;
}

enum class Use {
    Picture,   // the load reads the picture from the cut directory
    Mask,      // the cut directory is the transparency mask
    Thumbnail, // the cut directory is the reduced image of a thumbnail
};

struct CutFile
{
    QByteArray bytes;
    // The directory the cuts go through, and its section in the refusal.
    uint32_t ifd = 0;
    QString section;
    // Cuts at outsideFrom..to-1 are made. Those before from leave the
    // directory's entry count outside the file, those from harmlessFrom on
    // keep every tag the picture depends on.
    int outsideFrom = 0;
    int from = 0;
    int to = 0;
    int harmlessFrom = 0;
};

// The later directory with every byte of it cut: from the first byte of
// its strips (laterStart) or of its entries to the last byte of its
// values. The resolution and the artist text are its last values and its
// last tags: a cut that loses only them is harmless.
CutFile CutThroughLater(QByteArray bytes, int laterStart, uint32_t later, const char* section)
{
    CutFile f;
    f.bytes = std::move(bytes);
    f.ifd = later;
    f.section = QLatin1String(section);
    f.outsideFrom = laterStart;
    f.from = int(later) + 2;
    f.to = f.bytes.size();
    f.harmlessFrom = int(ValueField(f.bytes, later, 282));
    return f;
}

// IFD0 reduced, IFD1 the page the picture is read from.
CutFile LaterPage()
{
    QByteArray file = BuildTiff({ReducedGray()});
    const int laterStart = file.size();
    const uint32_t page = AppendIfd(file, Rgb(4, 3, 1, 0, 30));
    SetNext(file, FirstIfd(file), page);
    return CutThroughLater(file, laterStart, page, "IFD 1");
}

// IFD0 reduced, with the full image in its SubIFD, which comes last: IFD0's
// values end where the SubIFD's strips begin.
CutFile FullImageInSubIfd()
{
    TinyIfd ifd0 = ReducedGray();
    ifd0.Long(330, {0});
    QByteArray file = BuildTiff({ifd0});
    const int laterStart = file.size();
    const uint32_t sub = AppendIfd(file, Rgb(4, 3, 1, 0, 60));
    SetValue(file, FirstIfd(file), 330, sub);
    return CutThroughLater(file, laterStart, sub, "SubIFD 0");
}

// IFD0 the picture (NewSubfileType 0), IFD1 its transparency mask.
CutFile MaskAfterPicture()
{
    TinyIfd ifd0 = Rgb(4, 4, 4, 0, 90);
    ifd0.entries.erase(315);
    QByteArray file = BuildTiff({ifd0});
    const int laterStart = file.size();
    const uint32_t mask = AppendIfd(file, Mask());
    SetNext(file, FirstIfd(file), mask);
    return CutThroughLater(file, laterStart, mask, "IFD 1");
}

// IFD0 the picture, IFD1 a reduced copy of 2 x 2; ifd0End is where IFD0's
// values end and IFD1's strips begin.
QByteArray PictureAndReduced(uint32_t& reduced, int& ifd0End)
{
    TinyIfd ifd0 = Rgb(4, 4, 4, 0, 120);
    ifd0.entries.erase(315);
    QByteArray file = BuildTiff({ifd0});
    ifd0End = file.size();
    reduced = AppendIfd(file, Rgb(2, 2, 1, 1, 150));
    SetNext(file, FirstIfd(file), reduced);
    return file;
}

CutFile ReducedAfterPicture()
{
    uint32_t reduced = 0;
    int ifd0End = 0;
    const QByteArray file = PictureAndReduced(reduced, ifd0End);
    return CutThroughLater(file, ifd0End, reduced, "IFD 1");
}

// The same file cut through IFD0's entries, its next-directory field and
// its values: BitsPerSample outside the entries, then the resolution,
// whose loss alone is harmless.
CutFile ThroughIfd0()
{
    CutFile f;
    uint32_t reduced = 0;
    f.bytes = PictureAndReduced(reduced, f.to);
    f.ifd = FirstIfd(f.bytes);
    f.section = QStringLiteral("IFD 0");
    f.from = int(f.ifd) + 2;
    f.outsideFrom = f.from;
    f.harmlessFrom = int(ValueField(f.bytes, f.ifd, 282));
    return f;
}

// A big-endian file of one image in two strips, cut through its
// directory and values. PlanarConfiguration follows the resolution: a cut
// in the resolution loses it, which the reader sees only by taking the
// tags after the cut in the file's byte order. The artist text alone is
// harmless.
CutFile BigEndianIfd0()
{
    TinyIfd ifd0 = Rgb(4, 4, 2, 0, 180);
    ifd0.Short(284, {1});
    CutFile f;
    f.bytes = BuildTiff({ifd0}, true);
    f.ifd = FirstIfd(f.bytes);
    f.section = QStringLiteral("IFD 0");
    f.from = int(f.ifd) + 2;
    f.outsideFrom = f.from;
    f.to = f.bytes.size();
    f.harmlessFrom = int(ValueField(f.bytes, f.ifd, 315));
    return f;
}

struct Case
{
    const char* what;
    CutFile (*make)();
    Use use;
};

// A directory reader over the bytes with the tree read.
struct Reader
{
    explicit Reader(const QByteArray& bytes) : data(bytes), buffer(&data), s(&buffer)
    {
        buffer.open(QIODevice::ReadOnly);
        read = s.ReadIfdTree(root);
    }
    QByteArray data;
    QBuffer buffer;
    TiffFileStruct s;
    ContainerNode::ptr_t root = ContainerNode::Create();
    bool read = false;
};

// The size of the picture a thumbnail of 2 pixels is read from; empty when
// none is read, (-1, -1) when the read throws.
QSize ThumbnailSize(Reader& r)
{
    PixelPlane thumb;
    try {
        if (!r.s.LoadPreviewImage(
                r.root, thumb, Zorpa::Document::FileFormat::IfdImageReduced | Zorpa::Document::FileFormat::IfdImagePage,
                2, nullptr))
            return QSize();
    } catch (...) {
        return QSize(-1, -1);
    }
    return thumb.Size();
}

// tiffinfo reads every directory of a file: a damaged one makes it fail or
// print an error or a warning.
bool TiffinfoComplains(const QByteArray& bytes, const QTemporaryDir& dir)
{
    const QString path = dir.filePath("cut.tif");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(bytes);
    out.close();
    QString text;
    const bool ok = Run("tiffinfo", {path}, &text);
    return !ok || text.contains(QLatin1String("rror"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("arning"), Qt::CaseInsensitive);
}

} // namespace

TEST(TiffCutLaterDirectory, EveryCutThatLosesAPictureTagIsRefusedOrPassedOverWithItsSectionNamed)
{
    const Case cases[] = {
        {"IFD0 entries and values", ThroughIfd0, Use::Picture},
        {"IFD0 of a big-endian file", BigEndianIfd0, Use::Picture},
        {"a later page", LaterPage, Use::Picture},
        {"the full image in a SubIFD", FullImageInSubIfd, Use::Picture},
        {"a transparency mask", MaskAfterPicture, Use::Mask},
        {"a reduced image", ReducedAfterPicture, Use::Thumbnail},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CutFile f = c.make();
        ASSERT_LT(f.from, f.to);
        ASSERT_LE(f.harmlessFrom, f.to);
        ASSERT_FALSE(TiffinfoComplains(f.bytes, dir)) << "the whole file is damaged";

        PixelPlane whole;
        QString err;
        ASSERT_TRUE(LoadBytes(f.bytes, whole, &err)) << err.toStdString();
        const uint32_t channels = whole.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask);
        const std::vector<double> samples = PlaneSamples(whole, channels);
        {
            // The whole file uses the directory the cuts go through.
            Reader r(f.bytes);
            ASSERT_TRUE(r.read) << r.s.Refusal.toStdString();
            if (c.use == Use::Picture) {
                EXPECT_EQ(TiffFileStruct::SectionOf(r.s.ImageIfdName), f.section);
            }
            if (c.use == Use::Mask) {
                Zorpa::DataStorage::DataChannel::ptr_t mask(new Zorpa::DataStorage::DataChannel(QSize(4, 4), -1));
                EXPECT_TRUE(FileFormatTiff().LoadTransparencyMask(&r.buffer, mask));
            }
            if (c.use == Use::Thumbnail) {
                EXPECT_EQ(ThumbnailSize(r), QSize(2, 2));
            }
        }

        for (int cut = f.outsideFrom; cut < f.to; ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(f.bytes.size()));
            const QByteArray bytes = f.bytes.left(cut);
            const bool outside = cut < f.from;
            const bool harmless = cut >= f.harmlessFrom;
            EXPECT_TRUE(TiffinfoComplains(bytes, dir)) << "tiffinfo reads the cut file as whole";

            PixelPlane plane;
            QString error;
            const bool loaded = LoadBytes(bytes, plane, &error);
            if (c.use == Use::Picture && outside) {
                // The directory pointing to it was passed over for the one
                // that is lost.
                EXPECT_FALSE(loaded) << "read another directory's picture";
                EXPECT_EQ(error,
                          QStringLiteral("Damaged file! [%1] the directory at %2 lies outside the file of %3 bytes")
                              .arg(f.section)
                              .arg(f.ifd)
                              .arg(cut));
                continue;
            }
            if (c.use == Use::Picture && !harmless) {
                EXPECT_FALSE(loaded) << "read without the tags after the cut";
                if (loaded)
                    continue;
                EXPECT_TRUE(error.startsWith(QStringLiteral("Damaged file! [%1] the ").arg(f.section)))
                    << error.toStdString();
                EXPECT_TRUE(error.contains(QLatin1String(" tag ")) ||
                            error.contains(QStringLiteral("the directory at %1 with ").arg(f.ifd)))
                    << error.toStdString();
                EXPECT_TRUE(error.contains(QStringLiteral(" past the end of the file (%1 bytes)").arg(cut)))
                    << error.toStdString();
                continue;
            }
            // The picture itself is whole: the same samples.
            EXPECT_TRUE(loaded) << error.toStdString();
            if (!loaded)
                continue;
            EXPECT_EQ(PlaneSamples(plane, channels), samples);
            // A later directory that loses what shapes it (a mask left out,
            // a page or reduced image cut) is said: the picture opens with
            // the hint that the file's data ends early.
            if (c.use != Use::Picture && !outside) {
                EXPECT_EQ(IncompleteHint(bytes), !harmless) << "the cut directory is passed over without a word";
            }
            if (c.use == Use::Picture)
                continue;

            Reader r(bytes);
            EXPECT_TRUE(r.read) << r.s.Refusal.toStdString();
            const ContainerNode::ptr_t later = r.root->FindByPath("/TMP/IFD1");
            // With its entry count in the file the directory is there, with
            // the entries before the cut; without, the file has no such
            // directory, as if it had none.
            EXPECT_EQ(later->IsEmpty(), outside);
            bool parsed = false;
            if (!outside) {
                EXPECT_NO_THROW(parsed = r.s.ParseImageIfd(later, 1));
                EXPECT_EQ(parsed, harmless) << r.s.Refusal.toStdString();
            }
            if (!parsed && !outside) {
                EXPECT_TRUE(r.s.Refusal.startsWith(QStringLiteral("[%1] the ").arg(f.section)))
                    << r.s.Refusal.toStdString();
                EXPECT_TRUE(r.s.Refusal.contains(QStringLiteral(" past the end of the file (%1 bytes)").arg(cut)))
                    << r.s.Refusal.toStdString();
            }
            if (c.use == Use::Mask) {
                Zorpa::DataStorage::DataChannel::ptr_t mask(new Zorpa::DataStorage::DataChannel(QSize(4, 4), -1));
                EXPECT_EQ(FileFormatTiff().LoadTransparencyMask(&r.buffer, mask), harmless);
            } else {
                // A cut reduced image is passed over for the picture.
                EXPECT_EQ(ThumbnailSize(r), harmless ? QSize(2, 2) : QSize(4, 4));
            }
        }
    }
}
