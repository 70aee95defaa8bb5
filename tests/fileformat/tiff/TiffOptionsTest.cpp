// TIFF save options and their panel: defaults of a new user, corrections of
// stored values, the division rule, the JPEG strip-height rule, the panel's
// radios and check boxes; and the save-side fallbacks (a JPEG choice the
// image cannot take, the bits of the plane written, a file past 4 GiB
// refused with the target kept).
#include "TiffTestSupport.h"

#include "core/SettingsMap.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"
#include "fileformat/ui/SaveOptionsTiff.h"
#include "gui/Param.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

struct StoreScope
{
    StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    Zorpa::SettingsMap store;
    void Set(const char* key, const QVariant& v) { store.setValue(QString("FileOptions/Tiff/") + key, v); }
    QVariant Get(const char* key) const { return store.value(QString("FileOptions/Tiff/") + key); }
};

FileSaveOptionsTiff* Tiff(const SaveOptionsPtr& p) { return static_cast<FileSaveOptionsTiff*>(p.get()); }

SaveOptionsPtr Make(bool panel, int type = kType8, QSize size = QSize(100, 100), int used = 0)
{
    FileFormatTiff format;
    return panel ? format.CreateSaveOptionsWithPanel(kModelRGB, type, size, used, 0, QString())
                 : format.CreateSaveOptions(kModelRGB, type, size, used, 0, QString());
}

} // namespace

TEST(TiffOptions, NewUserDefaultsAndStoredCorrections)
{
    {
        StoreScope s;
        SaveOptionsPtr o = Make(false);
        EXPECT_EQ(Tiff(o)->Compression, 1);
        EXPECT_EQ(Tiff(o)->ByteOrder, 0x4949);
        EXPECT_EQ(Tiff(o)->PlanarConfiguration, 1);
        EXPECT_EQ(Tiff(o)->JpegQuality, 100);
        EXPECT_EQ(Tiff(o)->Kept & (kFeatureAlpha | kFeatureProfile | kFeatureExif),
                  kFeatureAlpha | kFeatureProfile | kFeatureExif);
    }
    struct Row
    {
        const char* key;
        QVariant stored;
        int compression, quality, order, planar;
    };
    for (const Row& r : std::vector<Row>{{"Compression", 32946, 8, 100, 0x4949, 1},
                                         {"Compression", 6, 1, 100, 0x4949, 1},
                                         {"Compression", 32773, 32773, 100, 0x4949, 1},
                                         {"Quality", 150, 1, 100, 0x4949, 1},
                                         {"Quality", -5, 1, 100, 0x4949, 1},
                                         {"Format", 0x4D4D, 1, 100, 0x4D4D, 1},
                                         {"Format", 7, 1, 100, 0x4949, 1},
                                         {"Planar", 2, 1, 100, 0x4949, 2},
                                         {"Planar", 3, 1, 100, 0x4949, 1}}) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.stored.toString().toStdString());
        StoreScope s;
        s.Set(r.key, r.stored);
        SaveOptionsPtr o = Make(false);
        EXPECT_EQ(Tiff(o)->Compression, r.compression);
        EXPECT_EQ(Tiff(o)->JpegQuality, r.quality);
        EXPECT_EQ(Tiff(o)->ByteOrder, r.order);
        EXPECT_EQ(Tiff(o)->PlanarConfiguration, r.planar);
    }
    // Every key is written back when the options end; the geometry keys are
    // written but not read.
    StoreScope s;
    s.Set("RowsPerStrip", 99);
    {
        SaveOptionsPtr o = Make(false);
        EXPECT_EQ(Tiff(o)->RowsPerStrip, 20);
    }
    for (const char* key : {"UsedAlpha", "UsedProfile", "UsedExif", "UsedLayers", "Planar", "Quality", "Compression",
                            "Division", "Format", "TileWidth", "TileHeight", "RowsPerStrip"})
        EXPECT_TRUE(s.Get(key).isValid()) << key;
    EXPECT_EQ(s.Get("RowsPerStrip").toInt(), 20);
}

TEST(TiffOptions, DivisionFollowsTheImageSize)
{
    StoreScope s;
    struct Row
    {
        QSize size;
        int division, maxRows;
    };
    for (const Row& r :
         std::vector<Row>{{QSize(2000, 2000), 0, 320}, {QSize(3000, 2000), 1, 320}, {QSize(10000000, 1), 2, 0}}) {
        SaveOptionsPtr o = Make(false, kType8, r.size);
        EXPECT_EQ(Tiff(o)->DivisionMode, r.division) << r.size.width();
        EXPECT_EQ(Tiff(o)->MaxStripRows, r.maxRows) << r.size.width();
    }
}

TEST(TiffOptions, PanelJpegAndTransparency)
{
    StoreScope s;
    // 8-bit with alpha kept: JPEG disabled until transparency is unticked.
    {
        SaveOptionsPtr o = Make(true, kType8, QSize(100, 100), kFeatureAlpha);
        auto* panel = qobject_cast<SaveOptionsTiff*>(o->Panel.data());
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->rbJPEG->isEnabled());
        EXPECT_TRUE(panel->rbNone->isChecked());
        int lost = -1;
        QObject::connect(panel, &SaveOptionsBaseWidget::Attention, [&lost](int l) { lost = l; });
        panel->chAlpha->click();
        EXPECT_TRUE(panel->rbJPEG->isEnabled());
        EXPECT_EQ(lost & kLostTransparency, kLostTransparency);
        panel->rbJPEG->setChecked(true);
        EXPECT_EQ(Tiff(o)->Compression, 7);
        EXPECT_TRUE(panel->rbContiguous->isChecked());
        EXPECT_FALSE(panel->rbPlanar->isEnabled());
        EXPECT_TRUE(panel->jpegQuality->isEnabled());
        EXPECT_EQ(Tiff(o)->RowsPerStrip, 16);
        // Ticking transparency again while JPEG is chosen switches to Deflate.
        panel->chAlpha->click();
        EXPECT_EQ(Tiff(o)->Compression, 8);
        EXPECT_TRUE(panel->rbDeflate->isChecked());
        EXPECT_FALSE(panel->rbJPEG->isEnabled());
        EXPECT_TRUE(panel->rbPlanar->isEnabled());
    }
    // 16-bit: a stored JPEG falls back to none with a panel, and stays
    // disabled when transparency is unticked.
    {
        s.Set("Compression", 7);
        SaveOptionsPtr o = Make(true, kType16, QSize(100, 100), kFeatureAlpha);
        auto* panel = qobject_cast<SaveOptionsTiff*>(o->Panel.data());
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->rbNone->isChecked());
        EXPECT_EQ(Tiff(o)->Compression, 1);
        panel->chAlpha->click();
        EXPECT_FALSE(panel->rbJPEG->isEnabled());
    }
    // The quality row never passes a value above 100; byte and pixel order.
    {
        SaveOptionsPtr o = Make(true);
        auto* panel = qobject_cast<SaveOptionsTiff*>(o->Panel.data());
        panel->on_jpegQuality_valueChanged(150);
        EXPECT_EQ(Tiff(o)->JpegQuality, 100);
        panel->rbMotorola->setChecked(true);
        EXPECT_EQ(Tiff(o)->ByteOrder, 0x4D4D);
        panel->rbPlanar->setChecked(true);
        EXPECT_EQ(Tiff(o)->PlanarConfiguration, 2);
        panel->rbLZW->setChecked(true);
        EXPECT_EQ(Tiff(o)->Compression, 5);
    }
}

TEST(TiffOptions, SavesDescribeThePlaneWritten)
{
    StoreScope s;
    QTemporaryDir dir;
    // A stored JPEG choice on a 16-bit image without a panel: written
    // uncompressed, with 16 bits per sample although the options were made
    // for double samples.
    const PixelPlane plane = PatternPlane(Zorpa::DataStorage::kColorsRGB, kType16, 20, 10);
    FileFormatTiff format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kTypeDouble, plane.Size(), 0, 0, QString());
    Tiff(options)->Compression = 7;
    options->Plane = plane;
    const QString path = dir.filePath("j.tif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    options->OutputDevice = &file;
    ASSERT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    file.close();
    QString dump;
    TiffTest::Run("tiffdump", {path}, &dump);
    const QString ifd0 = dump.left(dump.indexOf("Directory 1"));
    EXPECT_TRUE(ifd0.contains("Compression (259) SHORT (3) 1<1>")) << ifd0.toStdString();
    EXPECT_TRUE(ifd0.contains("BitsPerSample (258) SHORT (3) 3<16 16 16>")) << ifd0.toStdString();
    EXPECT_FALSE(ifd0.contains("SampleFormat"));
}

TEST(TiffOptions, SavesPast4GiBAreRefusedAndTheTargetKept)
{
    StoreScope s;
    QTemporaryDir dir;
    const QString target = dir.filePath("big.tif");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous contents");
    }
    // 40000 x 30000 RGB 16-bit, uncompressed: 7.2 GB. The plane's tiles are
    // shared blank tiles, so it costs no memory.
    PixelPlane plane(Zorpa::DataStorage::kColorsRGB, kType16, QSize(40000, 30000));
    FileFormatManager manager;
    manager.SetQuiet(true);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    SaveOptionsPtr options = manager.CreateSaveOptions(target, plane, meta, QString());
    ASSERT_TRUE(options);
    Tiff(options)->Compression = 1;
    EXPECT_FALSE(manager.Save(options, nullptr));
    EXPECT_TRUE(manager.GetLastError().contains("4 GiB")) << manager.GetLastError().toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("previous contents"));
}
