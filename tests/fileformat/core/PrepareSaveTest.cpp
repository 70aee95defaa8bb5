// The conversion of the image before a save (depth, colour model, profile,
// compositing over white when transparency is dropped), the uniform-tile
// sharing after a load, and the default one-layer document loader.
#include "FakeFormat.h"
#include "PamTestFormat.h"

#include "cmm/Converter.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FormatPlaneOps.h"

#include <QBuffer>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

namespace {

// Only the feature bits and the mapping number differ between the formats these tests imitate, so
// both are passed in and the other FakeSpec fields keep their defaults.
FakeSpec like(int caps, int mapping)
{
    FakeSpec s;
    s.caps = caps;
    s.mapping = mapping;
    return s;
}

// Reads the whole plane as one interleaved array without row padding: channel k of pixel (x, y) is
// element (y * width + x) * ids.size() + k, with channels in the order of ids. T must have the
// size of one sample of the given type, because nothing here checks that the two agree.
template <class T>
std::vector<T> pixels(const PixelPlane& plane, const std::vector<int>& ids, int type)
{
    std::vector<T> out(size_t(plane.Width()) * size_t(plane.Height()) * ids.size());
    DataStorage::getPlaneData(plane, plane.Bounds(), out.data(), unsigned(plane.Width() * ids.size() * sizeof(T)),
                              PixelFormat(ids, type));
    return out;
}

// The counterpart of pixels(), with the same layout. The values must number width * height *
// ids.size(), since only the row length is passed on and a shorter vector would be read past its
// end.
template <class T>
void setPixels(PixelPlane& plane, const std::vector<int>& ids, int type, const std::vector<T>& values)
{
    DataStorage::setPlaneData(plane, plane.Bounds(), values.data(), unsigned(plane.Width() * ids.size() * sizeof(T)),
                              PixelFormat(ids, type));
}

// Takes the steps that come before PrepareSave: the feature check fills used and lost, the options
// are made from them, the kept features are set and the plane is attached. PrepareSave itself is
// left to the test, so that Lost can be checked before the conversion.
SaveOptionsPtr optionsFor(FakeFormat& format, const PixelPlane& plane, int kept)
{
    int used = 0, lost = 0;
    format.CheckDocumentFeatures(plane, plane.Profile(), MetaDataPtr(), used, lost);
    SaveOptionsPtr o =
        format.CreateSaveOptions(ColorModelOfPlane(plane), plane.GetCommonType(), plane.Size(), used, lost, QString());
    // Replaces whatever the options started with. It has to come before UpdateLostFeatures, so
    // that Lost answers to the choice given here.
    o->Kept = kept;
    o->UpdateLostFeatures();
    format.AttachDocument(o, plane, plane.Profile(), MetaDataPtr());
    return o;
}

} // namespace

TEST(PrepareSave, HalfTransparentRedBecomesLightRedWithoutAlpha)
{
    CMM::InstallProcessingFactory();
    // Channel ids 2, 3 and 4 hold red, green and blue, and 13 holds alpha. One row of three pixels
    // covers the partial, the opaque and the fully transparent case.
    PixelPlane plane(uint32_t(kSetRGBAlpha), kType16, QSize(3, 1));
    // Pure red at alpha 0.5, opaque green, fully transparent blue.
    setPixels<uint16_t>(plane, {2, 3, 4, 13}, kType16, {65535, 0, 0, 32768, 0, 65535, 0, 65535, 0, 0, 65535, 0});

    FakeFormat jpegLike(like(27, 2));
    // kFeatureAlpha is left out of the kept set, which is why lost transparency is expected next
    // to the lost bit depth.
    SaveOptionsPtr o = optionsFor(jpegLike, plane, kFeatureProfile | kFeatureExif);
    EXPECT_EQ(o->Lost & (kLostBitDepth | kLostTransparency), kLostBitDepth | kLostTransparency);
    jpegLike.PrepareSave(o);
    EXPECT_EQ(o->Plane.GetCommonType(), kType8);
    EXPECT_FALSE(o->Plane.HasChannel(13));
    const auto rgb = pixels<uint8_t>(o->Plane, {2, 3, 4}, kType8);
    EXPECT_EQ(rgb[0], 255);
    // Red stays full because colour and white both have it. Green and blue get only the white
    // share, 65535 - 32768 = 32767 of 65535, which is about 127.5 in 8 bits, so a difference of 1
    // is allowed for rounding.
    EXPECT_NEAR(rgb[1], 127, 1);
    EXPECT_NEAR(rgb[2], 127, 1);
    // Opaque green comes through unchanged, and the blue pixel turns white because a colour at
    // alpha 0 adds nothing.
    EXPECT_EQ((std::vector<uint8_t>(rgb.begin() + 3, rgb.end())), (std::vector<uint8_t>{0, 255, 0, 255, 255, 255}));
    // The caller's plane is untouched.
    EXPECT_EQ(plane.GetCommonType(), kType16);
    EXPECT_TRUE(plane.HasChannel(13));

    // BMP-like keeps the alpha the user keeps, at 8 bits.
    FakeFormat bmpLike(like(7, 1));
    SaveOptionsPtr keep = optionsFor(bmpLike, plane, kFeatureAlpha);
    bmpLike.PrepareSave(keep);
    EXPECT_EQ(keep->Plane.GetCommonType(), kType8);
    ASSERT_TRUE(keep->Plane.HasChannel(13));
    const auto rgba = pixels<uint8_t>(keep->Plane, {2, 3, 4, 13}, kType8);
    EXPECT_EQ(rgba[0], 255);
    // With alpha kept no white may be mixed in, so the half-transparent red still has no green.
    // Element 11 is the alpha of the third pixel (2 * 4 + 3), which stays 0.
    EXPECT_EQ(rgba[1], 0);
    EXPECT_NEAR(rgba[3], 128, 1);
    EXPECT_EQ(rgba[11], 0);
}

TEST(PrepareSave, CompositingOverWhiteMatchesAReference)
{
    // Each type against a double-precision reference of the same rule, over
    // a plane of several tiles where one tile is uniformly opaque.
    std::mt19937 rng(7);
    // Tiles are 64 x 64, so this size gives 3 x 2 tiles with narrow ones at the right (2 columns)
    // and at the bottom (6 rows), which covers partly used tiles too.
    const QSize size(130, 70);
    const size_t n = size_t(size.width()) * size_t(size.height());
    for (int type : {kType8, kType16, kTypeFloat, kTypeDouble}) {
        SCOPED_TRACE(type);
        PixelPlane plane(uint32_t(kSetGrayAlpha), type, size);
        std::vector<double> c(n), a(n);
        for (size_t i = 0; i < n; ++i) {
            const int x = int(i % size_t(size.width())), y = int(i / size_t(size.width()));
            c[i] = double(rng() % 1001) / 1000.0;
            a[i] = (x < 64 && y < 64) ? 1.0 : double(rng() % 1001) / 1000.0;
        }
        const double max = type == kType8 ? 255 : type == kType16 ? 65535 : 1;
        // Brings a 0..1 value to the steps the plane can store: 0.5 becomes 128 of 255 in 8 bits.
        // Float and double have a maximum of 1 and pass through unchanged.
        auto quant = [&](double v) { return type == kType8 || type == kType16 ? std::round(v * max) : v; };
        std::vector<double> cq(n), aq(n);
        // The reference starts from the rounded samples, as the plane does; with the raw values
        // the rounding of the input would be counted as a compositing error.
        for (size_t i = 0; i < n; ++i) {
            cq[i] = quant(c[i]);
            aq[i] = quant(a[i]);
        }
        // Write through double; the storage converts to the plane's type.
        std::vector<double> interleaved(2 * n);
        for (size_t i = 0; i < n; ++i) {
            interleaved[2 * i] = cq[i] / max;
            interleaved[2 * i + 1] = aq[i] / max;
        }
        setPixels<double>(plane, {1, 13}, kTypeDouble, interleaved);
        // Called directly, without a format or options, so only the compositing step is measured.
        // It changes the plane in place and drops the alpha channel.
        ScanTilesByPixelType(plane);
        EXPECT_FALSE(plane.HasChannel(13));
        const auto got = pixels<double>(plane, {1}, kTypeDouble);
        int bad = 0;
        for (size_t i = 0; i < n; ++i) {
            double want;
            if (aq[i] == max)
                want = cq[i];
            else if (type == kType8 || type == kType16)
                want = std::floor(cq[i] * aq[i] / max) + (max - aq[i]);
            else
                want = 1.0 - aq[i] + aq[i] * cq[i];
            // For the integer types the allowed difference stays far below one step (about
            // 0.0000013 in 8 bits), so their results must match exactly. Float gets a wider margin
            // for its single precision.
            const double tol = type == kTypeFloat ? 1e-6 : 1e-9;
            if (std::abs(got[i] * max - want) > tol * max + (type == kType8 || type == kType16 ? 1e-6 : 0))
                ++bad;
        }
        EXPECT_EQ(bad, 0);
    }
}

// The channel objects are compared, not the pixels, because a copied plane would hold equal pixels
// too.
TEST(PrepareSave, NothingToConvertKeepsThePlaneShared)
{
    PixelPlane plane(uint32_t(kSetRGB), kType8, QSize(64, 64));
    FakeFormat same(like(7, 0));
    SaveOptionsPtr o = optionsFor(same, plane, kFeatureAlpha);
    same.PrepareSave(o);
    EXPECT_EQ(o->Plane.GetChannel(2), plane.GetChannel(2)) << "no copy when nothing is lost";
}

TEST(ShareUniformTiles, FlatTilesBecomeOneSharedTile)
{
    PixelPlane a(uint32_t(kSetGray), kType8, QSize(128, 64));
    PixelPlane b(uint32_t(kSetGray), kType8, QSize(128, 64));
    // Written element by element (no fill), so the tiles start private.
    std::vector<uint8_t> v(128 * 64, 200);
    // Index 127 is the last pixel of the first row, x = 127, and so lies in the second 64-pixel
    // tile; the first stays flat.
    v[127] = 1; // the second tile differs in one pixel
    setPixels<uint8_t>(a, {1}, kType8, v);
    setPixels<uint8_t>(b, {1}, kType8, v);
    ShareUniformTiles(a);
    ShareUniformTiles(b);
    // The flat tile is one object across two separate planes, not just within one.
    EXPECT_EQ(a.GetChannel(1)->tileAt(0), b.GetChannel(1)->tileAt(0));
    // The second tiles hold equal bytes in both planes and still stay apart: being flat is what
    // makes a tile shared, not having a twin.
    EXPECT_NE(a.GetChannel(1)->tileAt(1), b.GetChannel(1)->tileAt(1));
    EXPECT_EQ(pixels<uint8_t>(a, {1}, kType8), v);
}

TEST(LoadData, OneLayerDocumentNamedByItsAlpha)
{
    struct Case
    {
        const char* name;
        QByteArray pam;
        QString layerName;
    };
    // Builds a PAM file of 2 x 1 pixels with 8-bit samples. The body must hold 2 * depth bytes, as
    // nothing here pads or checks it.
    auto pam = [](const char* tuple, int depth, const QByteArray& body) {
        return QByteArray("P7\nWIDTH 2\nHEIGHT 1\nDEPTH ") + QByteArray::number(depth) + "\nMAXVAL 255\nTUPLTYPE " +
               tuple + "\nENDHDR\n" + body;
    };
    // The four-channel bodies give their length explicitly, because the zero alpha byte in the
    // last one would otherwise end the string early. One pixel that is not opaque is enough to
    // change the layer name.
    const Case cases[] = {
        {"no alpha in the file (opaque alpha added)", pam("RGB", 3, QByteArray(6, '\x10')),
         QCoreApplication::translate("Document", "Background")},
        {"opaque alpha", pam("RGB_ALPHA", 4, QByteArray("\1\2\3\xff\4\5\6\xff", 8)),
         QCoreApplication::translate("Document", "Background")},
        {"transparent pixel", pam("RGB_ALPHA", 4, QByteArray("\1\2\3\x00\4\5\6\xff", 8)),
         QCoreApplication::translate("Document", "Layer %1").arg(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QBuffer needs an array it may modify, and the cases are const. The copy is declared
        // before the buffer that points to it, so it outlives the buffer.
        QByteArray data = c.pam;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        FileFormatPAM format;
        LoadedDocumentList docs;
        ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr)) << qPrintable(format.GetLastError());
        ASSERT_EQ(docs.size(), 1u);
        const DocumentData& doc = *docs[0].document;
        EXPECT_TRUE(docs[0].name.isEmpty());
        EXPECT_EQ(doc.Size(), QSize(2, 1));
        // Holds for the three-channel file as well, since the loader adds the alpha.
        EXPECT_EQ(doc.ColorFormat(), kSetRGBAlpha);
        EXPECT_EQ(doc.ChannelType(), kType8);
        ASSERT_TRUE(doc.Meta());
        ASSERT_EQ(doc.Root()->Children().size(), 1u);
        const Layer& layer = *doc.Root()->Children()[0];
        EXPECT_EQ(layer.LayerType(), 1);
        EXPECT_EQ(layer.Name(), c.layerName);
        EXPECT_EQ(layer.BlendChannels(), uint32_t(kSetRGBAlpha));
        ASSERT_TRUE(layer.Combiner());
        EXPECT_EQ(doc.Active().ids, std::vector<uint32_t>{layer.Id()});
        // The static_cast checks nothing at run time, so this line relies on the loader making a
        // RasterLayer.
        EXPECT_EQ(static_cast<const RasterLayer&>(layer).PixelData().Size(), QSize(2, 1));
    }
    // A file the format does not know: false with "Bad File Format".
    QByteArray junk("nope");
    QBuffer buffer(&junk);
    buffer.open(QIODevice::ReadOnly);
    FileFormatPAM format;
    LoadedDocumentList docs;
    EXPECT_FALSE(format.LoadData(&buffer, docs, nullptr));
    EXPECT_EQ(format.GetLastError(), TextBadFileFormat());
    EXPECT_TRUE(docs.empty());
}

TEST(PrepareSave, LostColourSpaceGoesThroughTheColourEngine)
{
    CMM::InstallProcessingFactory();
    // Lab white, black and mid grey to an RGB-only format: converted by the
    // engine into the working RGB space (neutral stays neutral), alpha copied.
    PixelPlane lab(uint32_t(kSetLabAlpha), kType8, QSize(3, 1));
    // 8-bit Lab: L 0..255 for 0..100, a and b offset by 128.
    setPixels<uint8_t>(lab, {9, 10, 11, 13}, kType8, {255, 128, 128, 255, 0, 128, 128, 200, 119, 128, 128, 100});
    FakeFormat pngLike(like(15, 3));
    SaveOptionsPtr o = optionsFor(pngLike, lab, kFeatureAlpha | kFeatureProfile);
    EXPECT_EQ(o->Lost & kLostColorSpace, kLostColorSpace);
    pngLike.PrepareSave(o);
    // An exact match of the mask: no Lab channel may be left beside the new RGB ones.
    EXPECT_EQ(o->Plane.GetChannelMask(DataStorage::kPlaneChannelsMask), uint32_t(kSetRGBAlpha));
    EXPECT_FALSE(o->Plane.Profile()) << "the converted plane carries no profile of its own";
    const auto px = pixels<uint8_t>(o->Plane, {2, 3, 4, 13}, kType8);
    // Four samples a pixel put white at 0, black at 4 and grey at 8.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(px[size_t(i)], 255, 2) << "white, channel " << i;
        EXPECT_NEAR(px[size_t(4 + i)], 0, 2) << "black, channel " << i;
        EXPECT_NEAR(px[size_t(8 + i)], px[8], 1) << "grey stays neutral, channel " << i;
    }
    // L 119 of 255 is about 46.7 of 100. The range is wide because the resulting grey depends on
    // the tone curve of the working space.
    EXPECT_GT(px[8], 90);
    EXPECT_LT(px[8], 150);
    // Alpha is compared without tolerance, since it is copied and never goes through the colour
    // engine.
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[7], 200);
    EXPECT_EQ(px[11], 100);
}

TEST(PrepareSave, ColourModelChangeWithoutConverterFailsTheSave)
{
    // With no colour engine to convert, a Lab image must not be written as a
    // blank RGB image and reported saved.
    const CMM::ProcessingFactory old = CMM::SetProcessingFactory(nullptr);
    PixelPlane lab(uint32_t(kSetLabAlpha), kType8, QSize(2, 2));
    FakeFormat* pngLike = new FakeFormat(like(15, 3));
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.AddFormat(pngLike);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveOptionsPtr o = manager.CreateSaveOptionsForFormat(&buffer, "fake", lab, MetaDataPtr(), QString());
    ASSERT_TRUE(o);
    EXPECT_FALSE(manager.Save(o, nullptr));
    EXPECT_TRUE(manager.GetLastError().contains("can not be converted")) << qPrintable(manager.GetLastError());
    // The failure must come before the first byte goes out, so the target stays empty.
    EXPECT_TRUE(bytes.isEmpty());
    CMM::SetProcessingFactory(old);
    // If no factory was set before, the standard one is installed, so that a later test in the
    // same process finds an engine.
    if (!old)
        CMM::InstallProcessingFactory();
}
