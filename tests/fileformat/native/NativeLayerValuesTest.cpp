// Layer values that are no numbers, or far out of their range, never reach a
// document: imgprobe composite refuses them on its command line (saving
// nothing), and a native file whose layer holds a NaN opacity or fill, or a
// place past a billion pixels, fails to load with the layer's name in the
// message, while an opacity above 1 in the file is clamped.
#include "fileformat/native/FileFormatZorpa.h"

#include "core/PamTestFormat.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/DataChannel.h"
#include "document/LayerCombiner.h"
#include "document/LayerGroup.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

PixelPlane Uniform(int w, int h, uint8_t v)
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(w, h));
    for (int id : {2, 3, 4, 13}) {
        const uint8_t value = id == 13 ? 255 : v;
        DataStorage::fillRect(*plane.GetChannelForWrite(id), plane.GetChannel(id)->bounds(), &value);
    }
    return plane;
}

TEST(NativeLayerValues, TheProbeRefusesValuesOutOfRange)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.pam");
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && Testing::WritePam(Uniform(16, 16, 200), &f, true, nullptr));
    }
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    struct Case
    {
        const char* options;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {",opacity=nan", "opacity must be a number from 0 to 1, not nan"},
        {",opacity=inf", "opacity must be a number from 0 to 1, not inf"},
        {",opacity=1.5", "opacity must be a number from 0 to 1, not 1.5"},
        {",fill=-0.1", "fill must be a number from 0 to 1, not -0.1"},
        {",x=1e18", "x must be a number from -1000000000 to 1000000000, not 1e18"},
        {",y=nan", "y must be a number from -1000000000 to 1000000000, not nan"},
        {",opacity=0.25,fill=1,x=-3,y=1000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const QString out = dir.filePath("n.zorpa");
        QFile::remove(out);
        const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(
            probe, {"--with-test-format", "--all-formats", "composite", out, in, in + QLatin1String(c.options)});
        if (!*c.message) {
            EXPECT_TRUE(r.ok()) << r.err.toStdString();
            EXPECT_TRUE(QFile::exists(out));
            continue;
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << "nothing is saved";
    }
}

// A document of a background and the layer "Sky" whose opacity and fill
// are set straight into its combiner (NaN passes the setters' clamp), at a
// place and with a mask offset, saved.
QByteArray SkyFile(float opacity, float fill = 1.0f, QPoint at = QPoint(), QPoint maskAt = QPoint())
{
    constexpr int W = 32, H = 32;
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(W, H));
    const PixelPlane composite = Uniform(W, H, 128);
    RasterLayer::ptr_t background(new RasterLayer());
    background->SetName(QStringLiteral("Background"));
    background->SetData(RasterLayer::PlaneHolder(new PixelPlane(composite)));
    doc->AddLayer(Layer::ptr_t(background.get()), 0, 0, 0);
    RasterLayer::ptr_t sky(new RasterLayer());
    sky->SetName(QStringLiteral("Sky"));
    sky->SetData(RasterLayer::PlaneHolder(new PixelPlane(Uniform(W, H, 30))));
    LayerCombiner::ptr_t combiner(new LayerCombiner());
    combiner->SetOpacity(opacity);
    combiner->SetFillOpacity(fill);
    sky->SetCombiner(combiner);
    sky->SetIntPosition(at.x(), at.y());
    sky->SetMaskOffset(maskAt.x(), maskAt.y());
    doc->AddLayer(Layer::ptr_t(sky.get()), 0, 0, 0);

    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, composite);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    EXPECT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    return bytes;
}

TEST(NativeLayerValues, ANanOpacityInAFileIsRefusedNamingTheLayer)
{
    QByteArray bytes = SkyFile(std::numeric_limits<float>::quiet_NaN());
    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    EXPECT_FALSE(format.LoadData(&buffer, docs, nullptr));
    const QString error = format.GetLastError();
    EXPECT_TRUE(error.contains("layer \"Sky\"")) << error.toStdString();
    EXPECT_TRUE(error.contains("its opacity is not a number")) << error.toStdString();
}

// A fill that is no number, and a place or mask offset farther than a
// billion pixels (whose bounds would overrun 32 bits), fail the load naming
// the layer; the farthest places taken still load where they were saved.
TEST(NativeLayerValues, DamagedFillsAndPlacesAreRefusedNamingTheLayer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        float fill;
        QPoint at, maskAt;
        const char* message; // empty: loads
    };
    const Case cases[] = {
        {"NaN fill", nan, {}, {}, "its fill opacity is not a number"},
        {"far right", 1.0f, {2000000000, 0}, {}, "its position 2000000000, 0 lies more than 1000000000 pixels away"},
        {"far up", 1.0f, {0, -1000000001}, {}, "its position 0, -1000000001 lies more than"},
        {"mask far down", 1.0f, {}, {5, 1500000000}, "its mask's offset 5, 1500000000 lies more than"},
        {"farthest taken", 0.5f, {-1000000000, 1000000000}, {1000000000, -1000000000}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = SkyFile(1.0f, c.fill, c.at, c.maskAt);
        FileFormatZorpa format;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadedDocumentList docs;
        const bool loaded = format.LoadData(&buffer, docs, nullptr);
        const QString error = format.GetLastError();
        if (*c.message) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(error.contains("layer \"Sky\"")) << error.toStdString();
            EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(loaded) << error.toStdString();
        ASSERT_FALSE(docs.empty());
        const Layer* sky = nullptr;
        for (const Layer::ptr_t& l : docs.front().document->Root()->Children())
            if (l && l->Name() == "Sky")
                sky = l.get();
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->Position(), QPointF(c.at));
        EXPECT_EQ(sky->MaskOffset(), QPointF(c.maskAt));
        ASSERT_TRUE(sky->Combiner());
        EXPECT_EQ(sky->Combiner()->FillOpacity(), c.fill);
    }
}

// Above 1 in the file (the record's float rewritten, the one place its
// bytes stand as saved) reads as 1.
TEST(NativeLayerValues, AnOpacityAboveOneInAFileIsClamped)
{
    const float marker = 0.123456f;
    QByteArray bytes = SkyFile(marker);
    const QByteArray pattern(reinterpret_cast<const char*>(&marker), sizeof marker);
    QByteArray reversed = pattern;
    std::reverse(reversed.begin(), reversed.end());
    const int little = bytes.indexOf(pattern), big = bytes.indexOf(reversed);
    ASSERT_TRUE((little >= 0) != (big >= 0)) << "the opacity is stored once";
    const float above = 7.5f;
    QByteArray value(reinterpret_cast<const char*>(&above), sizeof above);
    if (big >= 0)
        std::reverse(value.begin(), value.end());
    bytes.replace(little >= 0 ? little : big, 4, value);

    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr)) << format.GetLastError().toStdString();
    ASSERT_FALSE(docs.empty());
    const Layer* sky = nullptr;
    for (const Layer::ptr_t& l : docs.front().document->Root()->Children())
        if (l && l->Name() == "Sky")
            sky = l.get();
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->Combiner());
    EXPECT_EQ(sky->Combiner()->Opacity(), 1.0f);
}

} // namespace
