// The PDF writer format through the format manager, checked by peer tools:
// qpdf --check accepts every file, pdftoppm renders the page to the source
// pixels (8-bit RGB and grey exactly; 16-bit samples to their high bytes),
// pdfinfo reads the information fields back; plus the page's user unit,
// refused writes, loading and probing.
#include "../hdr/HdrTestUtil.h"

#include "cmm/Converter.h"
#include "core/SettingsMap.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/pdf/FileFormatPDF.h"

#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::Document::FileFormat;
using HdrTest::ReadFile;
using HdrTest::RunTool;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Fixture for the PDF tests. A test saves a plane into the temporary folder with Save, then judges
// the file from outside: Check for its syntax, Render for its pixels, Info for its text fields.
// Each test gets its own settings, folder and manager, so file names can repeat between tests.
class PdfFormat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options classes keep a pointer to this fixture's member, so it has to be taken back
        // in TearDown before the member is destroyed.
        FileSaveOptionsBase::SetFallbackSettingsStore(&store);
        Zorpa::CMM::InstallProcessingFactory(); // Lab documents go through the colour engine
        manager.SetQuiet(true);
        manager.RegisterFormats({FormatGroup::PDF});
        // A missing tool is a failure, not a skip: the fatal assertion here keeps the test body
        // from running, while TearDown still runs.
        for (const char* tool : {"qpdf", "pdftoppm", "pdftocairo", "pdfinfo"})
            ASSERT_FALSE(ZorpaTest::FindTool(tool).isEmpty()) << tool << " is required";
    }
    // Clears the pointer set in SetUp while the store still exists; without this a later test
    // would reach a destroyed object.
    void TearDown() override { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }

    // Returns false both when no options can be made for the path and when the write itself fails.
    // Callers print the manager's last error to tell which.
    bool Save(const PixelPlane& plane, const MetaDataPtr& meta, const QString& path)
    {
        SaveOptionsPtr options = manager.CreateSaveOptions(path, plane, meta, QString());
        if (!options)
            return false;
        return manager.Save(options, nullptr);
    }

    // qpdf's verdict and the rendered page (PNM bytes after the header).
    void Check(const QString& path)
    {
        QByteArray out;
        // qpdf exits with 3 for mere warnings, so requiring 0 rejects those as well as errors.
        EXPECT_EQ(RunTool(ZorpaTest::FindTool("qpdf"), {"--check", path}, &out), 0) << out.constData();
        EXPECT_TRUE(out.contains("No syntax or stream encoding errors")) << out.constData();
    }

    // The page rendered by pdftoppm (Splash) or pdftocairo at one pixel per
    // page unit: rows of 8-bit grey or RGB samples.
    //
    // Splash blurs images drawn at exactly 72 dpi (it rounds the image's
    // edges outwards and resamples: a 64 x 48 noise image differs in almost
    // every pixel, while 71.99 dpi maps the same 64 x 48 pixels one to one),
    // so pdftoppm renders a hair below 72 dpi.
    QByteArray Render(const QString& path, bool grey, QSize& size, bool cairo = false)
    {
        // With -singlefile the tool adds only an extension to this prefix and no page number. A
        // second render by the same tool in one test therefore overwrites the first, while the two
        // tools keep separate files.
        const QString prefix = dir.filePath(cairo ? "cairo" : "splash");
        QStringList args{"-r", cairo ? "72" : "71.99", "-singlefile"};
        if (grey)
            args << "-gray";
        if (cairo)
            args << "-png";
        args << path << prefix;
        EXPECT_EQ(RunTool(ZorpaTest::FindTool(cairo ? "pdftocairo" : "pdftoppm"), args), 0);
        // pdftoppm chooses the extension itself: .pgm with -gray, .ppm without. The name has to
        // follow the arguments above, or the image loads as null and the size comes back empty.
        QImage image(prefix + (cairo ? ".png" : grey ? ".pgm" : ".ppm"));
        // The fixed format makes the bytes per pixel below certain, whatever format the image
        // loader chose.
        image = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        size = image.size();
        // QImage pads each scan line to a multiple of four bytes, so only the used part is copied.
        // A row of 61 RGB pixels has 183 bytes in a line of 184; copying the padding would shift
        // every later row.
        const int rowBytes = image.width() * (grey ? 1 : 3);
        QByteArray out;
        for (int y = 0; y < image.height(); ++y)
            out.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
        // A failed render gives an empty array and an empty size without stopping the test, so
        // callers that index the bytes must assert the size first.
        return out;
    }

    // The explicit encoding keeps letters beyond ASCII intact. A failed run is noticed only
    // because its text lacks the fields a caller looks for.
    QString Info(const QString& path)
    {
        QByteArray out;
        RunTool(ZorpaTest::FindTool("pdfinfo"), {"-enc", "UTF-8", path}, &out);
        return QString::fromUtf8(out);
    }

    // Declared before the manager and so destroyed after it, as members are destroyed in reverse
    // order.
    Zorpa::SettingsMap store;
    QTemporaryDir dir;
    FileFormatManager manager;
};

// The CreationDate of the file's information dictionary ("D:YYYYMMDDHHmmSS"
// with its offset from UTC), as a local time; invalid when there is none.
QDateTime SavedCreationDate(const QString& path)
{
    const QByteArray file = ReadFile(path);
    const QByteArray key = "/CreationDate (D:";
    const int at = file.indexOf(key);
    if (at < 0)
        return QDateTime();
    const QByteArray d = file.mid(at + key.size(), 14);
    // An offset takes eight bytes up to the closing bracket of the string, as in +02'00'). The
    // shorter forms are ")" for no offset and "Z)" for UTC, so those are tested by prefix.
    const QByteArray zone = file.mid(at + key.size() + 14, 8);
    // mid() returns fewer bytes near the end of the file, so the length is checked along with the
    // digits.
    bool digits = d.size() == 14;
    for (char c : d)
        digits = digits && c >= '0' && c <= '9';
    if (!digits)
        return QDateTime();
    auto part = [&d](int from, int n) { return d.mid(from, n).toInt(); };
    QDateTime t(QDate(part(0, 4), part(4, 2), part(6, 2)), QTime(part(8, 2), part(10, 2), part(12, 2)), Qt::UTC);
    int offset = 0;
    if (zone.startsWith(')')) {
        // This keeps the clock fields and only changes what they refer to; nothing is converted.
        t.setTimeSpec(Qt::LocalTime); // no offset given
        return t;
    }
    if (!zone.startsWith("Z)")) {
        if (zone.size() < 8 || (zone[0] != '+' && zone[0] != '-') || zone[3] != '\'' || zone.mid(6, 2) != "')")
            return QDateTime();
        // Hours and minutes become signed seconds: -05'30' gives (5 * 60 + 30) * 60 * -1 = -19800.
        offset = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60 * (zone[0] == '-' ? -1 : 1);
    }
    // Like setTimeSpec, this relabels the fields read above; the conversion to local time happens
    // in the next step. 12:00 at +02'00' is thus 10:00 UTC.
    t.setOffsetFromUtc(offset);
    return t.toLocalTime();
}

// Fills a plane row by row with a pattern that depends only on the arguments, so a failure repeats
// exactly. The row buffer holds raw bytes, which suits the 8-bit type -1 that the callers pass.
// Rows 0 to 3 are smooth, 4 to 7 noise, and so on; a plane of four rows or fewer has no noise at
// all.
PixelPlane NoisePlane(uint32_t mask, int type, QSize size, unsigned seed)
{
    PixelPlane plane(mask, type, size);
    const PixelFormat format = plane.GetPixelFormat(mask);
    std::vector<uint8_t> row(size_t(size.width()) * size_t(format.PixelSize()));
    std::mt19937 rng(seed);
    for (int y = 0; y < size.height(); ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = (y / 4) % 2 ? uint8_t(rng()) : uint8_t(i * 3 + y); // noise and smooth bands
        Zorpa::DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, size.width(), y + 1), row.data(), 0,
                                         format);
    }
    return plane;
}

// Packs the rows without padding, the same layout Render returns, so the two arrays can be
// compared whole.
QByteArray PlaneBytes(const PixelPlane& plane, uint32_t mask)
{
    const PixelFormat format = plane.GetPixelFormat(mask);
    QByteArray out(plane.Width() * plane.Height() * format.PixelSize(), '\0');
    for (int y = 0; y < plane.Height(); ++y)
        Zorpa::DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, plane.Width(), y + 1),
                                         out.data() + y * plane.Width() * format.PixelSize(), 0, format);
    return out;
}

} // namespace

TEST_F(PdfFormat, RgbAndGreyRenderToTheSourcePixels)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        QSize size;
        const char* space;
    };
    const Case cases[] = {
        {"rgb", 0x1C, QSize(61, 37), "/DeviceRGB"},
        {"grey", 0x2, QSize(50, 33), "/DeviceGray"},
        {"one pixel", 0x1C, QSize(1, 1), "/DeviceRGB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelPlane plane = NoisePlane(c.mask, -1, c.size, 3);
        const QString path = dir.filePath(QString("%1.pdf").arg(c.name));
        ASSERT_TRUE(Save(plane, MetaDataPtr(), path)) << manager.GetLastError().toStdString();
        Check(path);
        const QByteArray file = ReadFile(path);
        EXPECT_TRUE(file.contains(QByteArray("/ColorSpace ") + c.space));
        EXPECT_TRUE(file.contains("/BitsPerComponent 8"));
        EXPECT_FALSE(file.contains("/SMask"));
        // One unit of the page is one pixel (viewers that honour UserUnit
        // scale the page; poppler does not): at 72 dpi a pixel is a pixel.
        for (bool cairo : {false, true}) {
            QSize size;
            // The grey flag must agree with the plane's channels: a wrong one gives three bytes
            // per pixel against one and the comparison fails on length alone.
            const QByteArray pixels = Render(path, c.mask == Zorpa::DataStorage::kColorsGray, size, cairo);
            EXPECT_EQ(size, c.size) << cairo;
            EXPECT_TRUE(pixels == PlaneBytes(plane, c.mask)) << "rendered pixels differ from the source " << cairo;
        }
    }
}

TEST_F(PdfFormat, SixteenBitSamplesHighByteFirst)
{
    PixelPlane plane(Zorpa::DataStorage::kColorsRGB, -2, QSize(20, 10));
    std::vector<uint16_t> row(60);
    for (int y = 0; y < 10; ++y) {
        // The mask makes the ramp wrap: in row 0 the last sample is 59 * 1111 = 65549, stored as
        // 13. The loops below repeat this formula and must change with it.
        for (int i = 0; i < 60; ++i)
            row[size_t(i)] = uint16_t((i * 1111 + y * 4099) & 0xFFFF);
        Zorpa::DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, 20, y + 1), row.data(), 0,
                                         plane.GetPixelFormat(Zorpa::DataStorage::kColorsRGB));
    }
    const QString path = dir.filePath("rgb16.pdf");
    ASSERT_TRUE(Save(plane, MetaDataPtr(), path)) << manager.GetLastError().toStdString();
    Check(path);
    EXPECT_TRUE(ReadFile(path).contains("/BitsPerComponent 16"));
    // qpdf inflates the image stream: the samples, big-endian.
    QByteArray raw;
    // The image is object 5 only because of the order in which the writer numbers its objects; a
    // change to that order has to be followed here.
    ASSERT_EQ(RunTool(ZorpaTest::FindTool("qpdf"), {"--show-object=5", "--filtered-stream-data", path}, &raw), 0);
    // 200 pixels of three 16-bit samples make 1200 bytes. The check also guards the indexing
    // below.
    ASSERT_EQ(raw.size(), 20 * 10 * 6);
    for (int y = 0; y < 10; ++y)
        for (int i = 0; i < 60; ++i) {
            const uint16_t v = uint16_t((i * 1111 + y * 4099) & 0xFFFF);
            const int at = (y * 60 + i) * 2;
            // For y = 0 and i = 1 the sample is 1111 = 0x0457, so the file must hold 0x04 and then
            // 0x57.
            ASSERT_EQ(uint8_t(raw[at]), v >> 8);
            ASSERT_EQ(uint8_t(raw[at + 1]), v & 0xFF);
        }
    QSize size;
    const QByteArray pixels = Render(path, false, size);
    ASSERT_EQ(size, QSize(20, 10));
    for (int y = 0; y < 10; ++y)
        for (int i = 0; i < 60; ++i) {
            const int v = (i * 1111 + y * 4099) & 0xFFFF;
            // Dividing by 257 maps 65535 to exactly 255. The high byte alone can differ from that
            // by just under one: 255 gives 0 against 0.99.
            ASSERT_NEAR(uint8_t(pixels[y * 60 + i]), v / 257.0, 1.0);
        }
}

TEST_F(PdfFormat, InformationFieldsReadBack)
{
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    auto& std = meta->MakeSection("/STD");
    // Brackets and the backslash have a meaning inside a PDF string, and č needs the UTF-16 form,
    // so this title passes through both the escapes and the wide text.
    std->SetValue("Title", QStringLiteral("Sunset (north) \\ draft č"));
    std->SetValue("Author", QStringLiteral("Ana Ndlovu"));
    std->SetValue("Creator", QStringLiteral("Frame editor"));
    std->SetValue("Keywords", QStringLiteral("sea, dusk"));
    // The photograph's date is not the document's: the PDF is made by the save.
    std->SetValue("CreationDate", QDateTime(QDate(2021, 3, 1), QTime(14, 5, 9)));
    const PixelPlane plane = NoisePlane(Zorpa::DataStorage::kColorsRGB, -1, QSize(8, 8), 1);
    const QString path = dir.filePath("info.pdf");
    // The file stores whole seconds, so a save at 10:00:00.7 reads back as 10:00:00.0, earlier
    // than the moment it began. The extra second keeps that inside the window.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(Save(plane, meta, path)) << manager.GetLastError().toStdString();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    Check(path);
    const QString info = Info(path);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Sunset (north) \\ draft č"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Ana Ndlovu"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Frame editor"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Keywords:        sea, dusk"))) << info.toStdString();
    EXPECT_FALSE(ReadFile(path).contains("D:20210301")) << ReadFile(path).constData();
    const QDateTime created = SavedCreationDate(path);
    EXPECT_TRUE(created >= before && created <= after)
        << created.toString(Qt::ISODate).toStdString() << " saved between "
        << before.toString(Qt::ISODate).toStdString() << " and " << after.toString(Qt::ISODate).toStdString();
    // pdfinfo reads the same date (its own format, local time).
    EXPECT_TRUE(info.contains(QStringLiteral("CreationDate:    ") + created.toString(QStringLiteral("ddd MMM"))))
        << info.toStdString();
    EXPECT_TRUE(ReadFile(path).contains("/Info 7 0 R"));
}

TEST_F(PdfFormat, WithoutMetadataTheTrailerHasRootAndSize)
{
    const QString path = dir.filePath("plain.pdf");
    ASSERT_TRUE(Save(NoisePlane(0x2, -1, QSize(3, 2), 2), MetaDataPtr(), path));
    Check(path);
    const QByteArray file = ReadFile(path);
    // The information dictionary holds the save's date alone.
    EXPECT_TRUE(SavedCreationDate(path).isValid()) << file.constData();
    // Size counts object 0 too, so it is one above the highest number in use, here the information
    // dictionary's 7.
    EXPECT_TRUE(file.contains("trailer\n<<\n   /Info 7 0 R\n   /Root 1 0 R\n   /Size 8\n>>\n")) << file.constData();
    // The content stream: length of its text, "cm" operands W 0 0 H 0 0.
    const QByteArray text = "q\n   3 0 0 2 0 0 cm\n   /Img1 Do\nQ";
    // Length covers the 33 bytes of the text alone; the line break before endstream is not part of
    // it.
    EXPECT_TRUE(file.contains("/Length " + QByteArray::number(text.size()) + "\n>>\nstream\n" + text + "\nendstream"));
}

TEST_F(PdfFormat, UserUnitFollowsTheResolution)
{
    struct Case
    {
        const char* name;
        QVariant x;
        // 2 means dots per inch, 3 dots per centimetre.
        int unit;
        const char* expect; // null: no UserUnit
    };
    // The unit is 72 divided by the dots per inch: 72 / 300 = 0.24. The case per centimetre gives
    // 0.2400005, which six significant digits shorten to 0.24, and the line break in the expected
    // text rules out further digits. A resolution of zero yields no entry.
    const Case cases[] = {
        {"300 dpi", 300.0, 2, "/UserUnit 0.24\n"},
        {"118.11 per cm", 118.11, 3, "/UserUnit 0.24\n"}, // 299.9994 dpi
        {"zero", 0.0, 2, nullptr},
        {"72 dpi", 72.0, 2, "/UserUnit 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        meta->MakeSection("/STD")->SetValue("XResolution", c.x);
        meta->MakeSection("/STD")->SetValue("ResolutionUnit", c.unit);
        const QString path = dir.filePath("unit.pdf");
        ASSERT_TRUE(Save(NoisePlane(0x1C, -1, QSize(5, 5), 4), meta, path));
        Check(path);
        const QByteArray file = ReadFile(path);
        if (c.expect)
            EXPECT_TRUE(file.contains(c.expect)) << file.left(400).constData();
        else
            EXPECT_FALSE(file.contains("/UserUnit"));
        // The page box stays in pixels at every resolution; only the unit changes.
        EXPECT_TRUE(file.contains("/MediaBox [ 0 0 5 5 ]"));
    }
    // Without metadata: the "Units" setting.
    store.setValue(QStringLiteral("Units/ScreenResolution"), 96);
    const QString path = dir.filePath("screen.pdf");
    ASSERT_TRUE(Save(NoisePlane(0x1C, -1, QSize(5, 5), 4), MetaDataPtr(), path));
    EXPECT_TRUE(ReadFile(path).contains("/UserUnit 0.75\n"));
}

TEST_F(PdfFormat, TransparentGreyIsFlattenedOverWhite)
{
    PixelPlane plane(Zorpa::DataStorage::kMaskGray, -1, QSize(4, 1));
    const uint8_t px[8] = {0, 0, 0, 255, 100, 128, 200, 0}; // grey, alpha pairs
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), px, 0, plane.GetPixelFormat(Zorpa::DataStorage::kMaskGray));
    const QString path = dir.filePath("alpha.pdf");
    ASSERT_TRUE(Save(plane, MetaDataPtr(), path)) << manager.GetLastError().toStdString();
    Check(path);
    const QByteArray file = ReadFile(path);
    EXPECT_TRUE(file.contains("/ColorSpace /DeviceGray"));
    EXPECT_FALSE(file.contains("/SMask"));
    QSize size;
    const QByteArray pixels = Render(path, true, size);
    ASSERT_EQ(size, QSize(4, 1));
    EXPECT_EQ(uint8_t(pixels[0]), 255); // transparent: white
    EXPECT_EQ(uint8_t(pixels[1]), 0);   // opaque black
    // Alpha 128 leaves 100 * 128 / 255 = 50.2 of the grey and adds 127 of white, about 177; the
    // tolerance allows for rounding.
    EXPECT_NEAR(uint8_t(pixels[2]), 100 * 128 / 255.0 + 127, 1.0);
    // The grey of 200 under zero alpha must not show through.
    EXPECT_EQ(uint8_t(pixels[3]), 255);
}

TEST_F(PdfFormat, RefusedWritesFailAndKeepTheTarget)
{
    // A target in a folder that cannot take the temporary file.
    const QString path = "/proc/zorpa-no-such-folder/out.pdf";
    EXPECT_FALSE(Save(NoisePlane(0x1C, -1, QSize(8, 8), 5), MetaDataPtr(), path));

    // A device that refuses bytes part way: the format reports the failure.
    class Full : public QIODevice
    {
    public:
        explicit Full(qint64 budget) : m_budget(budget) { open(QIODevice::WriteOnly); }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64 n) override
        {
            // A write that crosses the limit is taken in part, and the next one fails: with 20
            // left, a write of 50 returns 20, then -1. The format thus meets short counts as well
            // as errors.
            if (m_budget <= 0)
                return -1;
            n = std::min(n, m_budget);
            m_budget -= n;
            return n;
        }
        qint64 m_budget;
    };
    // Half of the 64 rows are noise, 32 * 192 = 6144 bytes that hardly compress, so the file is
    // larger than the biggest budget below.
    const PixelPlane plane = NoisePlane(Zorpa::DataStorage::kColorsRGB, -1, QSize(64, 64), 6);
    // 0 refuses the very first byte; 20 runs out just after the 16 bytes of the file header.
    for (qint64 budget : {qint64(0), qint64(20), qint64(400), qint64(3000)}) {
        Full out(budget);
        FileFormatPDF format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, -1, plane.Size(), 0, 0, QString());
        // The manager is not involved here, so the test hands over the plane and the device
        // itself.
        options->Plane = plane;
        options->OutputDevice = &out;
        EXPECT_FALSE(format.Save(options, nullptr)) << budget;
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Write error!")) << budget;
    }
}

TEST_F(PdfFormat, NeverLoadsAndProbesOnlyItsSignature)
{
    const QString path = dir.filePath("x.pdf");
    ASSERT_TRUE(Save(NoisePlane(0x1C, -1, QSize(2, 2), 7), MetaDataPtr(), path));
    FileFormatPDF format;
    // Passed on without being opened, as is the buffer below, so the probe has to open the device
    // itself.
    QFile f(path);
    EXPECT_TRUE(format.CheckSignature(&f));
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    EXPECT_FALSE(format.LoadPlane(&f, plane, profile, meta, nullptr, nullptr));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Unsupported loading [PDF] documents are written here, not read"));
    // Shares its first character with a PDF header, so a probe of one byte would not tell them
    // apart.
    QByteArray other("%!PS-Adobe");
    QBuffer buffer(&other);
    EXPECT_FALSE(format.CheckSignature(&buffer));
    EXPECT_EQ(format.GetLastError(), TextBadFileFormat());
    // The application's own manager does not know ".pdf".
    FileFormatManager plain;
    // PDF is known only to a manager that registered its group, as SetUp does for the fixture's
    // own.
    EXPECT_FALSE(plain.CanLoadOrSave(QStringLiteral("pdf"), 1));
    EXPECT_TRUE(manager.CanLoadOrSave(QStringLiteral("pdf"), 1));
}

TEST_F(PdfFormat, FloatDocumentsAreWrittenWithEightBitSamples)
{
    PixelPlane plane(Zorpa::DataStorage::kColorsRGB, -3, QSize(16, 4));
    std::vector<float> rgb(16 * 4 * 3);
    // Runs from 0 to exactly 1 in 96 steps and starts again, so both ends of the range are covered
    // and nothing needs clipping.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = float(i % 97) / 96.0f;
    HdrTest::SetFloats(plane, rgb);
    const QString path = dir.filePath("float.pdf");
    ASSERT_TRUE(Save(plane, MetaDataPtr(), path)) << manager.GetLastError().toStdString();
    Check(path);
    EXPECT_TRUE(ReadFile(path).contains("/BitsPerComponent 8"));
    QSize size;
    const QByteArray pixels = Render(path, false, size, true);
    ASSERT_EQ(size, QSize(16, 4));
    for (size_t i = 0; i < rgb.size(); ++i)
        ASSERT_NEAR(uint8_t(pixels[int(i)]), rgb[i] * 255.0f, 1.0f) << i;
}

TEST_F(PdfFormat, CmykStaysCmykAndLabBecomesRgb)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        const char* space;
    };
    const Case cases[] = {
        {"cmyk", 0x1E0, "/ColorSpace /DeviceCMYK"},
        {"lab", 0xE00, "/ColorSpace /DeviceRGB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("%1.pdf").arg(c.name));
        ASSERT_TRUE(Save(NoisePlane(c.mask, -1, QSize(9, 7), 8), MetaDataPtr(), path))
            << manager.GetLastError().toStdString();
        Check(path);
        EXPECT_TRUE(ReadFile(path).contains(c.space));
        QSize size;
        // Only the size is compared: the render is RGB, while the plane holds CMYK or Lab samples.
        Render(path, false, size, true);
        EXPECT_EQ(size, QSize(9, 7));
    }
}
