// TIFF files cut inside the values their directory keeps outside its
// entries (arrays, rationals, texts, written after the directory): the
// directory reader stops at the first entry whose values are not all in the
// file, so the entries after it are lost. A file that loses a tag the
// picture depends on (its ExtraSamples, BitsPerSample, offsets) is refused
// with the tag named, instead of being read without it. A compressed block
// cut short is read as far as its codec decodes, with the load hint
// IncompleteData.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "common/TestPaths.h"
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/tiff/FileFormatTiff.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace TiffTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

// 4 x 4 RGBA, 8-bit, one strip, ExtraSamples 2 (straight alpha).
TinyIfd Rgba()
{
    QByteArray data;
    for (int i = 0; i < 16; ++i)
        data += QByteArray::fromRawData("\x10\x80\xF0", 3) + char(i * 16);
    TinyIfd ifd = TinyIfd::Image(4, 4, 8, 4, 2, data);
    ifd.Short(338, {2});
    return ifd;
}

TinyIfd WithResolution(TinyIfd ifd)
{
    ifd.entries[282] = {5, {300}, {}};
    ifd.entries[283] = {5, {300}, {}};
    ifd.Short(296, {2});
    return ifd;
}

// 3 x 4 RGB in four strips of one row: StripOffsets and StripByteCounts are
// arrays outside the directory.
TinyIfd Strips()
{
    TinyIfd ifd;
    ifd.Long(256, {3}).Long(257, {4}).Short(258, {8, 8, 8}).Short(259, {1}).Short(262, {2});
    ifd.Short(277, {3}).Long(278, {1});
    for (int y = 0; y < 4; ++y)
        ifd.blocks.push_back(QByteArray(9, char(40 * y + 20)));
    return ifd;
}

// Where the directory's outside values start: after the header, the data,
// the entry count, the entries and the next-directory offset.
int ValuesStart(const QByteArray& file)
{
    const auto* p = reinterpret_cast<const uint8_t*>(file.constData());
    const int ifd = int(p[4] | p[5] << 8 | p[6] << 16 | p[7] << 24);
    const int n = p[ifd] | p[ifd + 1] << 8;
    return ifd + 2 + 12 * n + 4;
}

struct Case
{
    const char* what;
    std::function<TinyIfd()> make;
    // What every refusal of a cut inside the outside values says (after
    // "Damaged file! [IFD 0] the ").
    std::vector<const char*> says;
    // Cuts within this many bytes of the end lose only a tag the picture
    // does not depend on: they read the same picture.
    int readWholeFromEnd = 0;
};

} // namespace

TEST(TiffCutDirectory, ACutThatLosesAPictureTagIsRefusedWithTheTagNamed)
{
    const Case cases[] = {
        {"resolution cut, ExtraSamples after it",
         [] { return WithResolution(Rgba()); },
         {"tag 258 (BitsPerSample)", "tag 282 (XResolution)", "tag 283 (YResolution)",
          "and tag 338 (ExtraSamples) after it is not read"}},
        {"BitsPerSample array cut", [] { return Rgba(); }, {"values of tag 258 (BitsPerSample) at offset"}},
        {"strip arrays cut",
         Strips,
         {"tag 258 (BitsPerSample)", "tag 273 (StripOffsets)", "tag 279 (StripByteCounts)"}},
        {"a copyright text cut, after every picture tag",
         [] {
             TinyIfd ifd = Strips();
             ifd.Ascii(33432, "Copyright holder of this picture");
             return ifd;
         },
         {"tag 258 (BitsPerSample)", "tag 273 (StripOffsets)", "tag 279 (StripByteCounts)"},
         33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray whole = BuildTiff({c.make()});
        PixelPlane all;
        QString err;
        ASSERT_TRUE(LoadBytes(whole, all, &err)) << err.toStdString();
        const uint32_t mask = all.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask);
        const int from = ValuesStart(whole);
        ASSERT_LT(from, whole.size());
        for (int cut = from; cut < whole.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(whole.size()));
            PixelPlane plane;
            QString error;
            const bool ok = LoadBytes(whole.left(cut), plane, &error);
            if (cut >= whole.size() - c.readWholeFromEnd) {
                ASSERT_TRUE(ok) << error.toStdString();
                EXPECT_EQ(PlaneSamples(plane, mask), PlaneSamples(all, mask));
                continue;
            }
            ASSERT_FALSE(ok) << "read without the tags after the cut";
            EXPECT_TRUE(error.startsWith(QLatin1String("Damaged file! [IFD 0] the "))) << error.toStdString();
            bool named = false;
            for (const char* s : c.says)
                named = named || error.contains(QLatin1String(s));
            EXPECT_TRUE(named) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral(" past the end of the file (%1 bytes)").arg(cut)))
                << error.toStdString();
        }
    }
}

// The alpha of the whole file is its fourth sample; the same file cut in
// its resolution loses no alpha silently (the case of the report).
TEST(TiffCutDirectory, AlphaIsNeverDroppedByACut)
{
    const QByteArray whole = BuildTiff({WithResolution(Rgba())});
    PixelPlane all;
    QString err;
    ASSERT_TRUE(LoadBytes(whole, all, &err)) << err.toStdString();
    const std::vector<double> alpha = PlaneSamples(all, Zorpa::DataStorage::kAlphaMask);
    ASSERT_EQ(alpha.size(), 16u);
    EXPECT_EQ(alpha[5], 80.0);
    for (int cut = whole.size() - 1; cut >= ValuesStart(whole); --cut) {
        PixelPlane plane;
        QString error;
        if (LoadBytes(whole.left(cut), plane, &error))
            ADD_FAILURE() << "cut at " << cut << " read, alpha "
                          << (plane.HasChannel(Zorpa::DataStorage::kChannelAlpha) ? "kept" : "lost");
    }
}

// A compressed strip cut short whose codec still decodes every row (the fax
// codes of the corpus's G4 page, which end in fill): the picture is read
// with the load hint IncompleteData, so the window says that the data ends
// early, instead of being read as whole; the whole page carries no hint.
TEST(TiffCutDirectory, ACutStripThatStillDecodesIsMarkedIncomplete)
{
    QFile file(ZorpaTest::CorpusDir() + "/libtiff/testfax4.tiff");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QTemporaryDir dir;
    int incomplete = 0;
    for (int cut = whole.size(); cut > whole.size() - 40; --cut) {
        SCOPED_TRACE(cut);
        // The reader takes files named *.tif only.
        QFile out(dir.filePath("page.tif"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(whole.left(cut));
        out.close();
        Zorpa::Document::FileFormat::FileFormatTiff format;
        PixelPlane plane;
        Zorpa::Document::FileFormat::ProfilePtr profile;
        Zorpa::Document::FileFormat::MetaDataPtr meta(new Zorpa::Document::MetaData());
        QFile in(out.fileName());
        const bool ok = format.LoadPlane(&in, plane, profile, meta, nullptr, nullptr);
        const auto& hints = meta->GetSection("/TMP/FileHints");
        const bool hinted = hints && hints->GetValue(Zorpa::Document::FileFormat::kIncompleteDataKey).toBool();
        if (cut == whole.size()) {
            ASSERT_TRUE(ok) << format.GetLastError().toStdString();
            EXPECT_FALSE(hinted);
        } else if (ok) {
            EXPECT_TRUE(hinted) << "read as a whole page";
            incomplete += hinted;
        } else {
            EXPECT_TRUE(format.GetLastError().contains(QLatin1String("[IFD 0]")))
                << format.GetLastError().toStdString();
        }
    }
    EXPECT_GT(incomplete, 0);
}

namespace {

// A cut inside the value of the directory's last stored tag, a text that
// shapes nothing (an Artist at the file's end): the picture reads whole, and
// the load hint IncompleteData says that the data ends early, since the tag
// is lost to every later save.
TEST(TiffCutDirectory, ACutInsideTheLastTextIsMarkedIncomplete)
{
    TinyIfd ifd = Strips();
    ifd.entries[315] = {2, {}, QByteArray("Ana Lima, Lisboa 2026", 21).append('\0')};
    const QByteArray whole = BuildTiff({ifd});
    ASSERT_TRUE(whole.endsWith(QByteArray("Lisboa 2026", 11).append('\0'))) << "the text is the file's last value";
    QTemporaryDir dir;
    for (int shortBy = 0; shortBy < 20; ++shortBy) {
        SCOPED_TRACE(shortBy);
        QFile out(dir.filePath("artist.tif"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(whole.left(whole.size() - shortBy));
        out.close();
        Zorpa::Document::FileFormat::FileFormatTiff format;
        PixelPlane plane;
        Zorpa::Document::FileFormat::ProfilePtr profile;
        Zorpa::Document::FileFormat::MetaDataPtr meta(new Zorpa::Document::MetaData());
        QFile in(out.fileName());
        ASSERT_TRUE(format.LoadPlane(&in, plane, profile, meta, nullptr, nullptr))
            << format.GetLastError().toStdString();
        EXPECT_EQ(plane.Width(), 3);
        const auto& hints = meta->GetSection("/TMP/FileHints");
        const bool hinted = hints && hints->GetValue(Zorpa::Document::FileFormat::kIncompleteDataKey).toBool();
        EXPECT_EQ(hinted, shortBy > 0);
        const auto& std = meta->GetSection("/STD");
        EXPECT_EQ(std && std->HasValue("Author"), shortBy == 0);
    }
}

} // namespace
