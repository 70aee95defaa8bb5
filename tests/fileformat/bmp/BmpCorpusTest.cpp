// The public BMP test suites of the corpus: bmpsuite (good, questionable and
// bad files, with reference renderings) and the image-rs set (with reference
// PNGs and files that must fail). Good files decode to their references;
// questionable files either decode to the reference or fail with a clear
// error as listed; bad files fail with a clear error (or, where listed, decode
// harmlessly). Reference PNGs are decoded by ImageMagick.
#include "ImageOracle.h"

#include "common/TestPaths.h"
#include "fileformat/bmp/FileFormatBMP.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using namespace Zorpa::Document::FileFormat;
using namespace BmpTgaTest;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Match and MatchColour take the same path through the test and differ only in whether Compare
// looks at alpha. Fail and Loads both stop before any reference is decoded, so a reference given
// with them has no effect.
enum class Expect {
    Match,       // decodes to the reference, alpha included
    MatchColour, // decodes to the reference's colours (alpha differs, see reason)
    Fail,        // refused with an error text
    Loads,       // decodes (no reference to compare with)
};

// Filled by position in the table below, so an entry may stop after the last value it needs, but a
// tolerance without an error text has to write nullptr in between, as rgb32-111110.bmp does.
struct Expectation
{
    Expect expect;
    const char* reason;
    const char* error = nullptr;     // substring of the error, for Fail
    // 0 is a real value, not "unset": it demands an exact match even where the file's default
    // would allow a difference of 1. That is why the unset marker is negative.
    int tolerance = -1;              // -1: the file's default
    // Replaces the reference found by CorpusFiles, even if one exists. It is relative to the
    // corpus root, which the test puts in front.
    const char* reference = nullptr; // another reference (corpus path)
};

// Files whose outcome differs from the default of their directory. Keys must be spelled exactly as
// Key() returns them, relative to the corpus root with forward slashes, and be unique, since the
// map holds one entry per key. An entry whose key matches no listed file has no effect.
const std::map<QString, Expectation>& Exceptions()
{
    const char* q = "pillow/images/bmp/q/";
    const char* b = "pillow/images/bmp/b/";
    const char* irs = "image-rs/images/bmp/images/";
    auto k = [](const char* dir, const char* name) { return QString::fromLatin1(dir) + QLatin1String(name); };
    // Built on the first call and kept for the rest of the run. The test calls this function once
    // for find() and once for end(), which is valid because both calls return this same object.
    static const std::map<QString, Expectation> table = {
        // bmpsuite, questionable files.
        {k(q, "pal2.bmp"), {Expect::Fail, "2-bit pixels have no row loop", "Unsupported color space!"}},
        {k(q, "pal8os2v2.bmp"),
         {Expect::Match, "ImageMagick misreads the 64-byte header's palette; the picture is pal8's", nullptr, 1,
          "pillow/images/bmp/html/pal8.png"}},
        {k(q, "pal8oversizepal.bmp"),
         {Expect::Match, "ImageMagick refuses 300 palette entries; the picture is pal8's", nullptr, 1,
          "pillow/images/bmp/html/pal8.png"}},
        {k(q, "rgb16-231.bmp"), {Expect::Loads, "ImageMagick scales a 1-bit field to 128, bit replication to 255"}},
        {k(q, "rgb24jpeg.bmp"),
         {Expect::Fail, "embedded JPEG (bit count 0) is not decoded", "Unsupported color space!"}},
        {k(q, "rgb24png.bmp"), {Expect::Fail, "embedded PNG (bit count 0) is not decoded", "Unsupported color space!"}},
        {k(q, "rgb32-111110.bmp"),
         {Expect::Match, "10- and 11-bit fields keep their top 8 bits; ImageMagick rounds", nullptr, 1}},
        {k(q, "rgba16-4444.bmp"),
         {Expect::Match, "ImageMagick scales 4-bit fields by 16, bit replication by 17", nullptr, 15}},
        {k(q, "rgba32abf.bmp"),
         {Expect::Match, "ImageMagick refuses compression 6; the picture is rgba32's", nullptr, 0,
          "pillow/images/bmp/q/rgba32.bmp"}},
        // bmpsuite, bad files whose damage lies in fields the reader does not use.
        {k(b, "badbitssize.bmp"), {Expect::Loads, "image-size field is not used"}},
        {k(b, "baddens1.bmp"), {Expect::Loads, "resolution is only metadata"}},
        {k(b, "baddens2.bmp"), {Expect::Loads, "resolution is only metadata"}},
        {k(b, "badfilesize.bmp"), {Expect::Loads, "file-size field is not used"}},
        {k(b, "badplanes.bmp"), {Expect::Loads, "planes field is not used"}},
        {k(b, "badrle.bmp"), {Expect::Loads, "runs past the row end are cut at the row"}},
        {k(b, "rletopdown.bmp"), {Expect::Fail, "compressed bitmaps are bottom-up", "top-down"}},
        {k(b, "pal8badindex.bmp"), {Expect::Fail, "index past the palette", "palette index"}},
        {k(b, "reallybig.bmp"), {Expect::Fail, "beyond the reader limits", "too large"}},
        // image-rs.
        {k(irs, "pal2.bmp"), {Expect::Fail, "2-bit pixels have no row loop", "Unsupported color space!"}},
        {k(irs, "pal2color.bmp"), {Expect::Fail, "2-bit pixels have no row loop", "Unsupported color space!"}},
        {k(irs, "pal8badindex.bmp"), {Expect::Fail, "index past the palette", "palette index"}},
        {k(irs, "rgb24rle24.bmp"), {Expect::Fail, "OS/2 24-bit RLE is not decoded", "unsupported compression 4"}},
        {k(irs, "V3_A1_R5_G5_B5.bmp"), {Expect::MatchColour, "alpha all 0 loads opaque"}},
        {k(irs, "V3_A1_R5_G5_B5_Top_Down.bmp"), {Expect::MatchColour, "alpha all 0 loads opaque"}},
        {k(irs, "V3_A4_R4_G4_B4.bmp"), {Expect::MatchColour, "alpha all 0 loads opaque"}},
        {k(irs, "V3_A4_R4_G4_B4_Top_Down.bmp"), {Expect::MatchColour, "alpha all 0 loads opaque"}},
        {k(irs, "pal4rlecut.bmp"),
         {Expect::Loads, "pixels after an early end take index 0; the reference leaves them black"}},
        {k(irs, "pal4rletrns.bmp"),
         {Expect::Loads, "skipped pixels take index 0; the reference makes them transparent"}},
        {k(irs, "lenient/badplanes.bmp"), {Expect::Loads, "planes field is not used; ImageMagick refuses it"}},
        {k(irs, "lenient/badrle.bmp"), {Expect::Loads, "runs past the row end are cut at the row"}},
        {k(irs, "lenient/rletopdown.bmp"), {Expect::Fail, "compressed bitmaps are bottom-up", "top-down"}},
        {k(irs, "lenient/V5_A8_R8_G8_B8_Rgb_BadMask.bmp"),
         {Expect::MatchColour, "uncompressed 32-bit rows keep their fourth byte as alpha; ImageMagick drops it"}},
        {k(irs, "lenient/badpalettesize.bmp"), {Expect::Fail, "palette far larger than the file", "palette entries"}},
        {k(irs, "lenient/rle_overflow.bmp"), {Expect::Loads, "runs past the row end are cut; ImageMagick refuses it"}},
        {"pillow/images/l2rgb_read.bmp", {Expect::Fail, "width beyond the reader limits", "too large"}},
        {"pillow/images/rgb32bf-abgr.bmp", {Expect::MatchColour, "alpha all 0 loads opaque"}},
        {"pillow/images/mmap_error.bmp", {Expect::Fail, "index past the palette", "palette index"}},
        {k(irs, "lenient/pal8oversizepal.bmp"),
         {Expect::Match, "ImageMagick refuses 300 palette entries", nullptr, 1, "pillow/images/bmp/html/pal8.png"}},
    };
    return table;
}

// A file with the outcome its directory implies, before the exceptions are applied. Lists of three
// values leave the tolerance at 0, an exact match.
struct CorpusFile
{
    QString path;
    QString reference; // empty: ImageMagick's decoding of the file itself
    Expect defaultExpect;
    // bmpsuite's reference renderings round some palette and 5/6-bit values
    // differently by 1 from the values stored in the files.
    int tolerance = 0;
};

// Gathers the files by directory, sorted by name so that runs are repeatable. A missing directory
// yields an empty list and no error here; the test's minimum count is what notices it. The files
// named one by one are added without a look at the disk, and the test checks that they exist.
std::vector<CorpusFile> CorpusFiles()
{
    std::vector<CorpusFile> files;
    const QString root = ZorpaTest::CorpusDir();
    const QString suite = root + "/pillow/images/bmp";
    for (const char* sub : {"g", "q", "b"}) {
        const QStringList names = QDir(suite + "/" + sub).entryList({"*.bmp"}, QDir::Files, QDir::Name);
        for (const QString& n : names) {
            // The reference shares the name without its last suffix: g/pal8.bmp is looked up as
            // html/pal8.png.
            const QString ref = suite + "/html/" + QFileInfo(n).completeBaseName() + ".png";
            const Expect e = sub[0] == 'b' ? Expect::Fail : Expect::Match;
            // Without a rendering the reference stays empty and the tolerance is 0, because
            // ImageMagick then decodes the very same file and no rounding by another renderer
            // comes in.
            if (QFileInfo::exists(ref))
                files.push_back({suite + "/" + sub + "/" + n, ref, e, 1});
            else
                files.push_back({suite + "/" + sub + "/" + n, QString(), e, 0});
        }
    }
    const QString irs = root + "/image-rs/images/bmp/images";
    // The image-rs references scale 5- and 6-bit fields by rounding; bit
    // replication differs from that by at most 1.
    for (const QString& n : QDir(irs).entryList({"*.bmp"}, QDir::Files, QDir::Name)) {
        // Here the reference keeps the full file name, so x.bmp pairs with x.bmp.png, unlike the
        // suite above. The listing does not descend into subdirectories, so the lenient files are
        // not added twice.
        const QString ref = root + "/image-rs/reference/bmp/images/" + n + ".png";
        files.push_back({irs + "/" + n, QFileInfo::exists(ref) ? ref : QString(), Expect::Match, 1});
    }
    // These are expected to match ImageMagick exactly; the ones that do not are listed in
    // Exceptions().
    for (const QString& n : QDir(irs + "/lenient").entryList({"*.bmp"}, QDir::Files, QDir::Name))
        files.push_back({irs + "/lenient/" + n, QString(), Expect::Match});
    for (const QString& n : QDir(root + "/image-rs/bad/bmp").entryList({"*.bmp"}, QDir::Files, QDir::Name))
        files.push_back({root + "/image-rs/bad/bmp/" + n, QString(), Expect::Fail});
    for (const char* n : {"hopper.bmp", "hopper_rle8.bmp", "hopper_rle8_grayscale.bmp", "hopper_rle8_row_overflow.bmp",
                          "l2rgb_read.bmp", "rgb32bf-abgr.bmp", "rgb32bf-rgba.bmp", "mmap_error.bmp"})
        files.push_back({root + "/pillow/images/" + n, QString(), Expect::Match});
    files.push_back({root + "/libvips/small.bmp", QString(), Expect::Match});
    return files;
}

// Turns an absolute path into the form used as a key in Exceptions(): with the root /c,
// /c/libvips/small.bmp becomes libvips/small.bmp. The slash added to the root keeps a sibling such
// as /c2 from matching. A path outside the root comes back unchanged.
QString Key(const QString& path)
{
    const QString root = ZorpaTest::CorpusDir() + "/";
    return path.startsWith(root) ? path.mid(root.size()) : path;
}

// For each file the directory's default is overlaid with its exception, the file is loaded, and
// the outcome is checked as far as the expectation goes: error text, plain success, or pixels
// against a reference.
TEST(BmpCorpus, FilesDecodeAsTheirReferencesSay)
{
    const std::vector<CorpusFile> files = CorpusFiles();
    // With an empty list the loop would run zero times and the test would pass without having
    // checked anything.
    ASSERT_GT(files.size(), 100u) << "the BMP files of the corpus are missing";
    // One reader takes the files in turn, so a refused file must leave no state behind that
    // disturbs the next one.
    FileFormatBMP format;
    for (const CorpusFile& f : files) {
        const QString key = Key(f.path);
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(QFileInfo::exists(f.path));
        Expectation e{f.defaultExpect, "default"};
        int tolerance = f.tolerance;
        QString reference = f.reference;
        // The entry replaces the default as a whole, including the expected outcome; tolerance and
        // reference are then taken over only where the entry sets them.
        if (auto it = Exceptions().find(key); it != Exceptions().end()) {
            e = it->second;
            if (e.tolerance >= 0)
                tolerance = e.tolerance;
            if (e.reference)
                reference = ZorpaTest::CorpusDir() + "/" + QLatin1String(e.reference);
        }
        PixelPlane plane;
        QString err;
        const bool ok = LoadWith(format, f.path, plane, &err);
        // A refusal has to come with some text in each case. The wording is checked only if the
        // entry names a substring, so bad files that have no entry may fail with any message.
        if (e.expect == Expect::Fail) {
            EXPECT_FALSE(ok) << "should be refused (" << e.reason << ")";
            EXPECT_FALSE(err.isEmpty());
            if (e.error) {
                EXPECT_TRUE(err.contains(QLatin1String(e.error))) << err.toStdString();
            }
            continue;
        }
        EXPECT_TRUE(ok) << err.toStdString();
        // A failed load has already been reported by the line above, and its plane holds nothing
        // worth comparing.
        if (!ok || e.expect == Expect::Loads)
            continue;
        const Rgba ref = ImDecode(reference.isEmpty() ? f.path : reference);
        const Difference d = Compare(PlaneToRgba(plane), ref, e.expect == Expect::Match);
        // The limit applies to the largest single channel difference, not to an average, so one
        // wrong pixel is enough to fail the file.
        EXPECT_LE(d.maxDiff, tolerance) << Describe(d);
    }
}

} // namespace
