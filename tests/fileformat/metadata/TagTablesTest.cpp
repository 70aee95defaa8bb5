// Tag tables and the naming vocabulary against exiftool's own tag tables
// (`exiftool -listx`): tag numbers, names, field types and counts. Where the
// system spells a tag differently from exiftool (it mostly keeps the EXIF and
// TIFF standards' names, exiftool its own), the difference is pinned row by
// row below, so a wrong number or a typo still fails.
#include "fileformat/metadata/PrivateLayerTags.h"
#include "fileformat/metadata/TagNaming.h"
#include "fileformat/metadata/TagTables.h"

#include "common/TestPaths.h"

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using namespace Zorpa::Document::FileFormat;

// One tag as the tool lists it, with all fields kept as text. A number can have several of these,
// so the tables hold a list per number in the order of the listing.
struct ExifToolTag
{
    QString name;
    QString type;  // exiftool's format name (int16u, rational64u, string...), "?" unknown
    QString count; // empty when exiftool states none
};

// table name ("Exif::Main", "GPS::Main") -> tag number -> exiftool's tags
using ExifToolTables = QMap<QString, QMap<int, QList<ExifToolTag>>>;

const ExifToolTables& exifToolTables()
{
    // The listing is slow to produce, so it is read once on first use and shared by the tests of
    // this process. A missing tool or a timeout leaves the map empty, and that result is kept as
    // well. Callers therefore check for a filled table before relying on it.
    static const ExifToolTables tables = [] {
        ExifToolTables out;
        const QString exiftool = ZorpaTest::FindTool("exiftool");
        if (exiftool.isEmpty())
            return out;
        QProcess p;
        p.start(exiftool, {"-listx", "-EXIF:All", "-lang", "en"});
        if (!p.waitForFinished(120000))
            return out;
        QXmlStreamReader xml(p.readAllStandardOutput());
        QString table;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("table")) {
                // Tag elements are nested inside their table element, so the last table name seen
                // applies to each tag that follows until the next table starts.
                table = a.value("name").toString();
            } else if (xml.name() == QLatin1String("tag")) {
                bool ok = false;
                // Only ids that parse as decimal numbers are kept. Tags with other ids are
                // skipped, since the vocabulary under test is keyed by number.
                const int id = a.value("id").toInt(&ok);
                if (ok)
                    out[table][id].append(
                        {a.value("name").toString(), a.value("type").toString(), a.value("count").toString()});
            }
        }
        return out;
    }();
    return tables;
}

// Any of the tags listed under a number may match, because the tool can give one number several
// names.
bool exifToolHasName(const QList<ExifToolTag>& tags, const QString& name)
{
    for (const ExifToolTag& t : tags)
        if (t.name == name)
            return true;
    return false;
}

// One pinned difference: the name the system must return for the number, and a name the tool must
// list for it. Both sides are checked, so a change in either one fails.
struct Spelling
{
    int id;
    const char* ours;
    const char* exiftool;
};

// The system's names that exiftool spells differently for the same number.
const Spelling kSpellings[] = {
    {1, "InteroperabilityIndex", "InteropIndex"},
    {2, "InteroperabilityVersion", "InteropVersion"},
    {254, "NewSubfileType", "SubfileType"},
    {255, "SubfileType", "OldSubfileType"},
    {257, "ImageLength", "ImageHeight"},
    {306, "DateTime", "ModifyDate"},
    {330, "SubIFDs", "A100DataOffset"},
    {334, "NumberOfInks", "NumberofInks"},
    {513, "JPEGInterchangeFormat", "ThumbnailOffset"},
    {514, "JPEGInterchangeFormatLength", "ThumbnailLength"},
    {700, "XMLPacket", "ApplicationNotes"},
    {4098, "RelatedImageLength", "RelatedImageHeight"},
    {28688, "SonyCurve", "SonyToneCurve"},
    {32953, "RefPts", "ImageReferencePoints"},
    {32954, "RegionTackPoint", "RegionXformTackPoint"},
    {32955, "RegionWarpCorners", "WarpQuadrilateral"},
    {32956, "RegionAffine", "AffineTransformMat"},
    {33301, "ImageFullLength", "ImageFullHeight"},
    {33305, "WorldToScreen", "MatrixWorldToScreen"},
    {33306, "WorldToCamera", "MatrixWorldToCamera"},
    {33405, "WriterSerialNumber", "Model2"},
    {33421, "CFARepeatPatternDIM", "CFARepeatPatternDim"},
    {33422, "CFAPattern", "CFAPattern2"},
    {33723, "IPTCNAA", "IPTC-NAA"},
    {34016, "IT8Site", "Site"},
    {34017, "IT8ColorSequence", "ColorSequence"},
    {34019, "IT8RasterPading", "RasterPadding"},
    {34020, "IT8BitsPerRunLength", "BitsPerRunLength"},
    {34021, "IT8BitsPerExtendedRunLength", "BitsPerExtendedRunLength"},
    {34022, "IT8ColorTable", "ColorTable"},
    {34023, "IT8ImageColorIndicator", "ImageColorIndicator"},
    {34024, "IT8BkgColorIndicator", "BackgroundColorIndicator"},
    {34025, "IT8ImageColorValue", "ImageColorValue"},
    {34026, "IT8BkgColorValue", "BackgroundColorValue"},
    {34027, "IT8PixelIntensityRange", "PixelIntensityRange"},
    {34028, "IT8TransparencyIndicator", "TransparencyIndicator"},
    {34029, "IT8ColorCharacterization", "ColorCharacterization"},
    {34030, "IT8HCUsage", "HCUsage"},
    {34031, "IT8TrapIndicator", "TrapIndicator"},
    {34032, "IT8CMYKEquivalent", "CMYKEquivalent"},
    {34232, "FrameCount", "PixelMagicJBIGOptions"},
    {34855, "ISOSpeedRatings", "ISO"},
    {34856, "OECF", "Opto-ElectricConvFactor"},
    {36868, "DateTimeDigitized", "CreateDate"},
    {37380, "ExposureBiasValue", "ExposureCompensation"},
    {37398, "TIFFEPStandardID", "TIFF-EPStandardID"},
    {37500, "MakerNote", "MakerNoteUnknown"},
    {40962, "PixelXDimension", "ExifImageWidth"},
    {40963, "PixelYDimension", "ExifImageHeight"},
    {41989, "FocalLengthIn35mmFilm", "FocalLengthIn35mmFormat"},
    {42032, "CameraOwnerName", "OwnerName"},
    {42033, "BodySerialNumber", "SerialNumber"},
    {42034, "LensSpecification", "LensInfo"},
    {50736, "LensInfo", "DNGLensInfo"},
    {50832, "AsShotPreprofileMatrix", "AsShotPreProfileMatrix"},
    {50931, "CameraCalibrationSignature", "CameraCalibrationSig"},
    {50932, "ProfileCalibrationSignature", "ProfileCalibrationSig"},
    {51090, "OriginalBestQualityFinalSize", "OriginalBestQualitySize"},
};

// Numbers that exiftool's EXIF table does not list as ordinary tags (the
// directory pointers, which it follows instead, and a few private blocks).
const QSet<int> kNotListedByExifTool = {400,   33424, 34310, 34377, 34665, 34675, 34853,
                                        34911, 40965, 50933, 51071, 51113, 65024, 65535};

TEST(TagTables, VocabularyMatchesExifToolNumbersAndNames)
{
    ASSERT_FALSE(ZorpaTest::FindTool("exiftool").isEmpty()) << "exiftool is required";
    const auto& exif = exifToolTables().value("Exif::Main");
    // The size check catches an empty or badly cut listing early; otherwise the first named number
    // would fail with a misleading message about a missing tag.
    ASSERT_GT(exif.size(), 300) << "exiftool -listx gave no EXIF table";

    QMap<int, const Spelling*> spellings;
    for (const Spelling& s : kSpellings)
        spellings.insert(s.id, &s);

    int named = 0;
    int sameAsExifTool = 0;
    // The loop covers each possible 16-bit tag number, not just the expected ones, so a name
    // attached to a wrong number is found as well.
    for (int id = 0; id <= 0xFFFF; ++id) {
        const char* name = TiffTagName(id);
        if (!name)
            continue;
        ++named;
        if (kNotListedByExifTool.contains(id)) {
            // The exception list is checked in the other direction too: once the tool starts
            // listing one of these numbers, the entry must be removed and the name compared like
            // the others.
            EXPECT_FALSE(exif.contains(id)) << id << " is listed by exiftool now";
            continue;
        }
        ASSERT_TRUE(exif.contains(id)) << id << " " << name << ": exiftool has no such tag number";
        const auto& theirs = exif.value(id);
        if (exifToolHasName(theirs, name)) {
            ++sameAsExifTool;
            // A spelling row for a name that already agrees is an error, which keeps the list down
            // to real differences and the count after the loop exact.
            EXPECT_FALSE(spellings.contains(id)) << id << " needs no spelling row";
            continue;
        }
        // front() can be used in the message because a number enters the table only when a tag is
        // appended to it, so its list is never empty.
        ASSERT_TRUE(spellings.contains(id))
            << id << " " << name << " differs from exiftool's " << theirs.front().name.toStdString();
        EXPECT_STREQ(name, spellings.value(id)->ours) << id;
        EXPECT_TRUE(exifToolHasName(theirs, spellings.value(id)->exiftool)) << id;
    }
    // 346 numbers, several sharing a name.
    EXPECT_EQ(named, 346);
    // Each named number falls into exactly one of three groups: same name, spelling row, or not
    // listed. With 58 spelling rows and 14 unlisted numbers, 346 - 58 - 14 = 274 names must agree
    // outright. A row in either list whose number the vocabulary doesn't name upsets this sum.
    EXPECT_EQ(sameAsExifTool, 346 - int(std::size(kSpellings)) - kNotListedByExifTool.size());

    // TIFF/EP numbers share the names of their EXIF counterparts.
    const std::pair<int, int> shared[] = {{37387, 41483}, {37388, 41484}, {37390, 41486}, {37391, 41487},
                                          {37392, 41488}, {37397, 41493}, {37399, 41495}};
    for (const auto& [ep, ex] : shared)
        EXPECT_STREQ(TiffTagName(ep), TiffTagName(ex)) << ep;
    EXPECT_STREQ(TiffTagName(34665), "Exif IFD Pointer");
    EXPECT_STREQ(TiffTagName(51071), "ZorpaPrivateDirectory");
    // Besides gaps inside the range, this tries numbers outside 16 bits, which must give no name.
    // Cut to 16 bits, 70000 would wrap to 4464.
    for (int id : {0, 3, 12345, 65534, -1, 70000})
        EXPECT_EQ(TiffTagName(id), nullptr) << id;
}

TEST(TagTables, GpsNamesAreExifToolsNames)
{
    const auto& gps = exifToolTables().value("GPS::Main");
    // The 32 numbers run from 0 to 31. There is no spelling list for GPS, so each name has to
    // match the first one the tool lists.
    ASSERT_EQ(gps.size(), 32) << "exiftool -listx gave no GPS table";
    for (int id = 0; id < 32; ++id) {
        ASSERT_TRUE(gps.contains(id)) << id;
        EXPECT_EQ(QString(GpsTagName(id)), gps.value(id).front().name) << id;
    }
    EXPECT_EQ(GpsTagName(32), nullptr);
    EXPECT_EQ(GpsTagName(-1), nullptr);
}

// One writer table with what is needed to check it. The count comes from the table's own constant
// and the expected count is pinned here, so adding or losing a row has to be confirmed in this
// place. The gps flag selects both the naming function and the tool's table, because GPS numbers
// overlap others: 1 is GPSLatitudeRef there and InteroperabilityIndex elsewhere.
struct TableUnderTest
{
    const char* label;
    const TagTableEntry* rows;
    int count;
    int expectedCount;
    bool gps;
};

const TableUnderTest kTables[] = {
    {"TiffTagTable", TiffTagTable, TiffTagTableRows, 57, false},
    {"ExifTagTable", ExifTagTable, ExifTagTableRows, 64, false},
    {"InteropTagTable", InteropTagTable, InteropTagTableRows, 5, false},
    {"GpsTagTable", GpsTagTable, GpsTagTableRows, 32, true},
};

// exiftool's format names as TIFF field types.
int fieldTypeOfExifToolFormat(const QString& format)
{
    static const QMap<QString, int> types = {
        {"int8u", TagTypeByte},           {"string", TagTypeAscii},
        {"int16u", TagTypeShort},         {"int32u", TagTypeLong},
        {"rational64u", TagTypeRational}, {"int8s", TagTypeSByte},
        {"undef", TagTypeUndefined},      {"int16s", TagTypeSShort},
        {"int32s", TagTypeSLong},         {"rational64s", TagTypeSRational},
        {"float", TagTypeFloat},          {"double", TagTypeDouble},
    };
    // Formats that aren't in the map, "?" among them, give -1, which callers take to mean that
    // there is no type to compare.
    return types.value(format, -1);
}

TEST(TagTables, WriterRowsAgreeWithNamingAndExifToolTypes)
{
    const auto& all = exifToolTables();
    ASSERT_FALSE(all.isEmpty()) << "exiftool is required";
    // A row's types form a bit set, so one row can permit several field types. Only these
    // combinations are accepted, and a new one must be added here on purpose.
    const QSet<quint32> allowedSets = {0x2, 0x4, 0x8, 0xA, 0x10, 0x18, 0x20, 0x80, 0x400, 0x2000, 0x4000};
    // Rows whose type deliberately differs from exiftool's: GainControl is
    // RATIONAL in the system (SHORT in the standard); exiftool writes the
    // IPTC block as LONGs, the system as UNDEFINED.
    const QSet<int> typeExceptions = {41991, 33723};

    for (const TableUnderTest& t : kTables) {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(t.count, t.expectedCount);
        // Names must be unique within a table because rows are looked up by name and a second row
        // of that name could not be reached. The set is made anew for each table, so two tables
        // may share a name.
        QSet<QByteArray> names;
        const auto& theirs = all.value(t.gps ? "GPS::Main" : "Exif::Main");
        for (int i = 0; i < t.count; ++i) {
            const TagTableEntry& row = t.rows[i];
            SCOPED_TRACE(row.name);
            EXPECT_FALSE(names.contains(row.name)) << "duplicate name";
            names.insert(row.name);
            EXPECT_TRUE(allowedSets.contains(row.types)) << std::hex << row.types;
            // Every tag that is written can be read back under its name.
            EXPECT_STREQ(t.gps ? GpsTagName(row.id) : TiffTagName(row.id), row.name);
            if (row.types == TagTypes::DateTime) {
                // A date-time such as 2024:02:29 13:05:09 has 19 characters, and the closing NUL
                // makes 20.
                EXPECT_EQ(row.count, 20u);
            }

            if (!theirs.contains(row.id)) {
                // A row unknown to the tool is accepted only if its number is on the exception
                // list. Its type and count then have nothing to be compared with.
                EXPECT_TRUE(kNotListedByExifTool.contains(row.id));
                continue;
            }
            const ExifToolTag& e = theirs.value(row.id).front();
            if (!e.count.isEmpty()) {
                EXPECT_EQ(QString::number(row.count), e.count) << "count";
            }
            const int theirType = fieldTypeOfExifToolFormat(e.type);
            if (theirType < 0 || typeExceptions.contains(row.id))
                continue; // "?": exiftool states no single format
            // Date-time is the system's own type and is stored as text, so it is compared as ASCII
            // with the tool's string format.
            const quint32 ours = row.types == TagTypes::DateTime ? TagTypes::Ascii : row.types;
            // An overlap is enough, since a row may permit more than the tool writes:
            // PixelXDimension allows both SHORT and LONG, and either one would satisfy the check.
            EXPECT_TRUE(ours & TagTypes::Of(theirType)) << "exiftool writes " << e.type.toStdString();
        }
    }
}

TEST(TagTables, RowLookupIsExactAndInTableOrder)
{
    // The row order is the search order; two quirks of it are kept.
    int iptc = -1;
    int copyright = -1;
    for (int i = 0; i < TiffTagTableRows; ++i) {
        if (QByteArray(TiffTagTable[i].name) == "IPTCNAA")
            iptc = i;
        if (QByteArray(TiffTagTable[i].name) == "Copyright")
            copyright = i;
    }
    EXPECT_EQ(copyright, iptc + 1);

    struct Case
    {
        const TagTableEntry* table;
        int rows;
        QByteArray name;
        int id; // -1: no row
        quint32 types;
    };
    // A match needs the exact bytes: different case, a doubled space, a prefix or a trailing NUL
    // finds nothing, so "Make" with an added NUL is not Make. Each table is searched alone, which
    // is why ExposureTime isn't found among the image tags. An absent table with 0 rows gives no
    // row either.
    const Case cases[] = {
        {TiffTagTable, TiffTagTableRows, "DotRange", 336, TagTypes::Byte | TagTypes::Short},
        {TiffTagTable, TiffTagTableRows, "Exif IFD Pointer", 34665, TagTypes::Long},
        {TiffTagTable, TiffTagTableRows, "Exif IFD  Pointer", -1, 0},
        {TiffTagTable, TiffTagTableRows, "DateTime", 306, TagTypes::DateTime},
        {TiffTagTable, TiffTagTableRows, "datetime", -1, 0},
        {TiffTagTable, TiffTagTableRows, QByteArray("Make\0", 5), -1, 0},
        {TiffTagTable, TiffTagTableRows, "Mak", -1, 0},
        {TiffTagTable, TiffTagTableRows, "JPEGInterchangeFormat", -1, 0},
        {TiffTagTable, TiffTagTableRows, "ExposureTime", -1, 0}, // an EXIF tag, not an image one
        {ExifTagTable, ExifTagTableRows, "FileSource", -1, 0},   // read and named, never written
        {ExifTagTable, ExifTagTableRows, "GainControl", 41991, TagTypes::Rational},
        {ExifTagTable, ExifTagTableRows, "InteroperabilityIFD", 40965, TagTypes::Ifd},
        {ExifTagTable, ExifTagTableRows, "PixelXDimension", 40962, TagTypes::Short | TagTypes::Long},
        {InteropTagTable, InteropTagTableRows, "RelatedImageLength", 4098, TagTypes::Short | TagTypes::Long},
        {GpsTagTable, GpsTagTableRows, "GPSHPositioningError", 31, TagTypes::Rational},
        {GpsTagTable, GpsTagTableRows, "", -1, 0},
        {nullptr, 0, "DateTime", -1, 0},
    };
    for (const Case& c : cases) {
        const TagTableEntry* row = FindTagTableRow(c.table, c.rows, c.name);
        if (c.id < 0) {
            EXPECT_EQ(row, nullptr) << c.name.constData();
        } else {
            // This has to be an ASSERT because the row is dereferenced right after it.
            ASSERT_NE(row, nullptr) << c.name.constData();
            EXPECT_EQ(row->id, c.id);
            // The whole type set is compared here, unlike the overlap test against the tool, so a
            // type added to or dropped from one of these rows shows up.
            EXPECT_EQ(row->types, c.types);
        }
    }
}

} // namespace
