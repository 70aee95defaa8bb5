// Writing Radiance pictures: the exact header, the RGBE conversion of edge
// values, flat lines for narrow pictures, round trips through our reader,
// refused writes and the save path of the format manager.
#include "cmm/Converter.h"
#include "HdrTestUtil.h"

#include "core/SettingsMap.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace HdrTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// Takes at most `budget` bytes, then refuses every write (a full disk).
class FullDevice : public QIODevice
{
public:
    // Opens itself on construction, so a test can hand the device to Save directly.
    explicit FullDevice(qint64 budget) : m_budget(budget) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        // A used-up budget is an error, not a count of zero. With a budget of 0 the very first
        // write fails.
        if (m_budget <= 0)
            return -1;
        // A write that crosses the budget is taken in part: with 10 left and 50 offered it returns
        // 10, and the next call returns -1. The writer therefore meets a short count as well as a
        // plain refusal.
        const qint64 n = std::min(size, m_budget);
        m_budget -= n;
        return n;
    }

private:
    qint64 m_budget;
};

// `rgb` must hold w * h * 3 values, rows top down. SetFloats takes each row's address from it
// without checking its length.
PixelPlane FloatPlane(int w, int h, const std::vector<float>& rgb)
{
    PixelPlane plane(Zorpa::DataStorage::kMaskRGB, Zorpa::DataStorage::kChannelFloat, QSize(w, h));
    SetFloats(plane, rgb);
    return plane;
}

// Saves through the format itself, without the manager, into memory. A failed save gives an empty
// array and the format's message in *error.
QByteArray SaveToBytes(const PixelPlane& plane, QString* error = nullptr)
{
    // Declared before the options, which keep its address, so it is destroyed after them.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    FileFormatHDR format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, -3, plane.Size(), 0, 0, QString());
    options->Plane = plane;
    options->OutputDevice = &out;
    if (!format.Save(options, nullptr)) {
        if (error)
            *error = format.GetLastError();
        return QByteArray();
    }
    return out.data();
}

} // namespace

TEST(HdrWrite, HeaderAndEdgeValues)
{
    // (1, 0.5, 0.25): f = 1 = 0.5 x 2^1; black is four zero bytes.
    const PixelPlane plane = FloatPlane(2, 1, {1.0f, 0.5f, 0.25f, 0.0f, 1e-33f, 0.0f});
    // The second pixel is not quite black: its green of 1e-33 lies below the smallest value
    // stored, so it too must come out as four zero bytes.
    const QByteArray bytes = SaveToBytes(plane);
    const QByteArray head =
        QByteArray("#?RADIANCE\nSOFTWARE=") + SoftwareNameText() + "\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n";
    // Fatal on a mismatch, because the pixel bytes below are found by the length of this header.
    // Their expected value needs an explicit length of 8, as it contains zero bytes.
    ASSERT_TRUE(bytes.startsWith(head));
    // Narrower than 8 pixels: flat, as readers of the format expect.
    EXPECT_EQ(bytes.mid(head.size()), QByteArray("\x7f\x3f\x1f\x81\0\0\0\0", 8));

    uint8_t rgbe[4];
    struct Case
    {
        float r, g, b;
        uint8_t out[4];
    };
    // The exponent byte is the frexp exponent plus 128, and mantissas are cut, not rounded: 1.0 is
    // 0.5 x 2^1, giving 129 and 127. For 3e38 the exponent is 128, and 128 + 128 = 256 would wrap
    // to 0 in a byte and read as black, so 255 is expected.
    const Case cases[] = {
        {1.0f, 0.5f, 0.25f, {127, 63, 31, 129}},  {0.0f, 0.0f, 0.0f, {0, 0, 0, 0}},
        {1e-32f, 0.0f, 0.0f, {0, 0, 0, 0}},       {-1.0f, 2.0f, 0.0f, {0, 127, 0, 130}}, // negative components become 0
        {NAN, 0.0f, 0.0f, {0, 0, 0, 0}},          {INFINITY, 1.0f, 0.0f, {255, 0, 0, 255}}, // clamped, never wrapped
        {3e38f, 3e38f, 0.0f, {255, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        HdrFileStruct::FloatToRgbe(c.r, c.g, c.b, rgbe);
        // Compared as vectors because EXPECT_EQ on two plain arrays would compare their addresses.
        EXPECT_EQ(std::vector<uint8_t>(rgbe, rgbe + 4), std::vector<uint8_t>(c.out, c.out + 4))
            << c.r << " " << c.g << " " << c.b;
    }
}

TEST(HdrWrite, RoundTripThroughOurReaderWithinRgbePrecision)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> mant(0.0f, 1.0f);
    std::uniform_int_distribution<int> expo(-20, 20);
    // Width 3 is written flat and 8 is the narrowest that is not. 300 needs both width bytes of a
    // scan line's start (1 x 256 + 44) and more than one packet per component.
    for (QSize size : {QSize(3, 2), QSize(8, 3), QSize(300, 7)}) {
        SCOPED_TRACE(size.width());
        std::vector<float> rgb(size_t(size.width()) * size.height() * 3);
        // The zero lands on every 17th value, and as 17 is no multiple of 3 it moves through red,
        // green and blue.
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = i % 17 == 0 ? 0.0f : std::ldexp(mant(rng), expo(rng));
        // Repeats, so that runs appear.
        for (size_t i = 0; i + 30 < rgb.size(); i += 60)
            std::fill(rgb.begin() + long(i), rgb.begin() + long(i) + 30, 0.75f);
        // The fills make ten equal pixels out of each twenty. The 3 x 2 picture has only 18 values
        // and gets none.
        const QByteArray bytes = SaveToBytes(FloatPlane(size.width(), size.height(), rgb));
        PixelPlane back;
        QString error;
        ASSERT_TRUE(Read(bytes, back, false, &error)) << error.toStdString();
        ASSERT_EQ(back.Size(), size);
        const std::vector<float> v = Floats(back);
        for (size_t p = 0; p < rgb.size(); p += 3) {
            const float f = std::max(rgb[p], std::max(rgb[p + 1], rgb[p + 2]));
            int e = 0;
            // For a brightest component of 0.75, e is 0 and a step is 2^-8. Dimmer components
            // share that step, so their relative error may be large. Pixels stored as black get a
            // step of 0 and must read back as zero.
            std::frexp(f, &e);
            // One mantissa step of the pixel's shared exponent.
            const float step = f > 1e-32f ? std::ldexp(1.0f, e - 8) : 0.0f;
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(v[p + c], rgb[p + c], step * 0.5f + 1e-30f) << "value " << p / 3 << " comp " << c;
        }
    }
}

TEST(HdrWrite, RefusedWritesFail)
{
    // Even if each component of a line shrinks to one two-byte run, the four lines take 48 bytes
    // after at least 56 of header, so no budget below can hold the file. A larger one might let
    // the save succeed.
    const PixelPlane plane = FloatPlane(16, 4, std::vector<float>(16 * 4 * 3, 0.3f));
    for (qint64 budget : {qint64(0), qint64(10), qint64(80)}) {
        FullDevice out(budget);
        FileFormatHDR format;
        SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, -3, plane.Size(), 0, 0, QString());
        options->Plane = plane;
        options->OutputDevice = &out;
        EXPECT_FALSE(format.Save(options, nullptr)) << budget;
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Write error!"));
    }
}

TEST(HdrWrite, ManagerSavesAnyPlaneAsFloatRgb)
{
    // Grey becomes RGB through the colour engine, as in the program.
    Zorpa::CMM::InstallProcessingFactory();
    Zorpa::SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    QTemporaryDir dir;
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats({FormatGroup::HDR});
    // An 8-bit grey plane: mapped to float RGB before the write.
    PixelPlane grey(Zorpa::DataStorage::kColorsGray, Zorpa::DataStorage::kChannelU8, QSize(10, 2));
    // The ramp ends at 19 x 12 = 228, so it does not wrap in a byte.
    std::vector<uint8_t> g(20);
    for (int i = 0; i < 20; ++i)
        g[size_t(i)] = uint8_t(i * 12);
    Zorpa::DataStorage::setPlaneData(grey, grey.Bounds(), g.data(), 0,
                                     Zorpa::DataStorage::PixelFormat(std::vector<int>{1}, -1));
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    const QString path = dir.filePath("grey.hdr");
    SaveOptionsPtr options = manager.CreateSaveOptions(path, grey, meta, QString());
    ASSERT_TRUE(options);
    ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    // Lets go of the options, which carry the output device, before the file is opened for
    // reading.
    options = SaveOptionsPtr();
    PixelPlane back;
    ASSERT_TRUE(Read(ReadFile(path), back, false));
    ASSERT_EQ(back.Size(), QSize(10, 2));
    const std::vector<float> v = Floats(back);
    // The order also holds across the row break, where 108 is followed by 120. Only the order of
    // the red values is checked, since the colour conversion decides the values themselves.
    for (int i = 1; i < 20; ++i)
        EXPECT_GT(v[size_t(i) * 3], v[size_t(i - 1) * 3]) << "grey ramp kept its order";
    // The store is a local of this test, so the static pointer must not outlive it.
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}

// Opening a picture and saving it unchanged keeps its radiance values (the
// load's mapping into 0..1 is for display and editing), also through a
// second round; a plane changed after loading is written as it is now.
TEST(HdrWrite, UnchangedOpenAndSaveKeepsTheRadianceValues)
{
    Zorpa::CMM::InstallProcessingFactory();
    Zorpa::SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    QTemporaryDir dir;
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats({FormatGroup::HDR});

    // Radiance from 0.001 to about 30 in red, a ramp in green, steps in blue.
    const int w = 96, h = 40;
    std::vector<Rgbe> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int e = 120 + (x * 11) / w; // 2^-8 .. 2^3 scale
            // Red stays within 128..254, so the largest mantissa of a pixel always has its top bit
            // set. Such a pixel keeps its exponent when encoded again, which the exact comparison
            // below relies on. The exponent byte runs from 128 to 138.
            px.push_back(
                {uint8_t(128 + (x * 5) % 127), uint8_t(40 + y * 5), uint8_t(60 + (x + y) % 7 * 20), uint8_t(e + 8)});
        }
    const QString source = dir.filePath("source.hdr");
    {
        // The inner block closes the file, so its bytes are on disk before it is read by path.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Flat lines are told from run-length ones by their first bytes. Each line here starts
        // with a red of 128, not the 2 that opens a run-length line.
        f.write(Picture(QByteArray("-Y ") + QByteArray::number(h) + " +X " + QByteArray::number(w), Flat(px)));
    }
    PixelPlane original;
    ASSERT_TRUE(Read(ReadFile(source), original, false));

    QString from = source;
    // Each round loads what the round before saved but is compared with the first source, so a
    // small drift would add up and show.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        PixelPlane plane;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(manager.LoadPlane(from, plane, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
        const QString to = dir.filePath(QString("round%1.hdr").arg(round));
        SaveOptionsPtr options = manager.CreateSaveOptions(to, plane, meta, QString());
        ASSERT_TRUE(options);
        ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
        options = SaveOptionsPtr();
        PixelPlane back;
        ASSERT_TRUE(Read(ReadFile(to), back, false));
        // Compared without a tolerance: writing the mapped 0..1 plane as it stands would fail
        // here.
        EXPECT_EQ(Floats(back), Floats(original)) << "radiance values as in the source file";
        from = to;
    }

    // An edited plane: what the document holds now is written.
    PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    ASSERT_TRUE(manager.LoadPlane(source, plane, meta, nullptr, nullptr));
    const float bright[3] = {0.25f, 0.5f, 1.0f};
    // Only 16 pixels in the top left corner change, which must be enough for the plane's present
    // content to be written.
    plane.FillRect(Zorpa::Detail::RectT<int>(0, 0, 4, 4), bright,
                   Zorpa::DataStorage::PixelFormat(uint32_t(kSetRGB), Zorpa::DataStorage::kChannelFloat));
    const QString edited = dir.filePath("edited.hdr");
    SaveOptionsPtr options = manager.CreateSaveOptions(edited, plane, meta, QString());
    ASSERT_TRUE(options);
    ASSERT_TRUE(manager.Save(options, nullptr));
    options = SaveOptionsPtr();
    PixelPlane back;
    ASSERT_TRUE(Read(ReadFile(edited), back, false));
    // With blue at 1.0 the shared step is 2^(1 - 8) = 1/128, and that applies to the red of 0.25
    // too.
    const std::vector<float> v = Floats(back);
    // One RGBE step of the brightest component apart at most.
    EXPECT_NEAR(v[0], 0.25f, 1.0f / 128);
    EXPECT_NEAR(v[2], 1.0f, 1.0f / 128);
    EXPECT_NE(v, Floats(original));
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}
