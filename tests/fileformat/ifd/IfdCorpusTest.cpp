// EXIF, GPS, Interoperability, IPTC and image-directory tags of sample TIFF
// and JPEG files read by the directory reader and compared, tag by tag, with
// exiftool's verbose dump of the same file: every tag exiftool lists in a
// directory the reader maps is a node with the same id, name (or a listed
// alias where the two vocabularies differ) and value, and every node the
// reader made is one exiftool lists. For JPEG files the reader gets the
// payload of the "Exif" APP1 segment, as the JPEG format hands it over.
#include "IfdTestSupport.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace IfdTest;

TEST(IfdCorpus, TagsOfSampleFilesMatchExiftool)
{
    struct Case
    {
        const char* file;
        int minTags;         // a floor that shows the file was really compared
        const char* mustMap; // a directory that must have been compared
    };
    const Case cases[] = {
        {"libtiff/custom_dir_EXIF_GPS.tiff", 110, "/GPS"},
        {"image-tiff/libtiffpic/dscf0013.tif", 40, "/EXIF"},
        {"image-tiff/libtiffpic/pc260001.tif", 30, "/EXIF"},
        {"pillow/images/hopper.Lab.tif", 18, "/IPTC"},
        {"pillow/images/multipage.tiff", 30, "/TMP/IFD2"},
        {"pillow/images/iptc.jpg", 30, "/TMP/IFD1"},
        {"pillow/images/flower.jpg", 40, "/EXIF/Interoperability"},
        {"libvips/sample.jpg", 5, "/EXIF"},
        {"libvips/rotation/6.jpg", 5, "/TMP/IFD0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QSet<QByteArray> paths;
        const int n = CompareWithExiftool(ZorpaTest::CorpusDir() + "/" + c.file, &paths);
        EXPECT_GE(n, c.minTags);
        EXPECT_TRUE(paths.contains(c.mustMap));
    }
}

// GPS and IPTC written into copies of sample files by exiftool itself, so
// the values come from the peer tool, in both byte orders.
TEST(IfdCorpus, GpsAndIptcWrittenByExiftoolReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* source;
        const char* order;
    };
    const Case cases[] = {
        {"pillow/images/hopper.tif", "II"},
        {"pillow/images/hopper.tif", "MM"},
        {"pillow/images/iptc.jpg", "MM"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.order);
        const QString source = ZorpaTest::CorpusDir() + "/" + c.source;
        const QString out = dir.filePath(QString("gps%1.%2").arg(i++).arg(QFileInfo(source).suffix()));
        QString error;
        RunTool("exiftool",
                {"-q", "-o", out, "-ExifByteOrder=" + QString(c.order), "-GPSVersionID=2.3.0.0", "-GPSLatitude=51.5074",
                 "-GPSLatitudeRef=N", "-GPSLongitude=0.1278", "-GPSLongitudeRef=W", "-GPSAltitude=35.25",
                 "-GPSTimeStamp=13:05:09.5", "-GPSDateStamp=2024:02:29", "-GPSMapDatum=WGS-84",
                 "-DateTimeOriginal=2024:02:29 13:05:09", "-Artist=Jos\xC3\xA9", "-IPTC:Keywords=alpha",
                 "-IPTC:Keywords=beta", "-IPTC:City=Budapest", source},
                &error);
        ASSERT_TRUE(QFileInfo::exists(out)) << error.toStdString();
        QSet<QByteArray> paths;
        CompareWithExiftool(out, &paths);
        EXPECT_TRUE(paths.contains("/GPS"));
        EXPECT_TRUE(paths.contains("/EXIF"));
        // In a TIFF file the IPTC block is an IFD0 entry; a JPEG keeps it in
        // its own APP13 segment, outside the directories.
        EXPECT_EQ(paths.contains("/IPTC"), out.endsWith(".tif"));
    }
}
