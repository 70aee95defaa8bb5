// Image resources into the document: resolution, guides, paths, profile
// hints, global light, thumbnails, and the walk over odd sizes.
#include "PsdTestSupport.h"

#include "document/DocumentPaths.h"
#include "document/MetaData.h"
#include "common/TestPaths.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace PsdTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// Wraps a resource section in an otherwise plain file, so what differs between two tests is the
// resources they pass.
File Flat(const QByteArray& resources, int w = 300, int h = 200)
{
    File f;
    f.width = w;
    f.height = h;
    f.resources = resources;
    f.compositeCompression = 1;
    // Three planes of one byte per sample: 300 x 200 x 3 = 180000 bytes at the default size.
    f.composite = QByteArray(w * h * 3, char(9));
    return f;
}

QVariant Meta(const Loaded& l, const char* section, const char* key)
{
    // A load without metadata gives an invalid QVariant, which converts to 0, false or an empty
    // string.
    return l.meta ? l.meta->GetSection(section)->GetValue(key) : QVariant();
}

// The struct after reading the resources of bytes.
struct Read
{
    // The buffer points at this member and s reads through the buffer, so the three must stay
    // declared in this order.
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<PsdFileStruct> s;
    ContainerNode::ptr_t root = ContainerNode::Create();
    explicit Read(const QByteArray& b) : bytes(b), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        s = std::make_unique<PsdFileStruct>(&buffer, 1);
        s->ReadHeader();
        // The header takes 26 bytes, so the colour mode section starts there. The sections are
        // read in file order, and ResourcesOffset is used after this call.
        s->ReadColorModeData(26);
        s->ReadImageResources(s->ResourcesOffset, root);
    }
};

QByteArray Resolution(double h, int hUnit, double v, int vUnit)
{
    // Values are 16.16 fixed point: 300 is written as 19660800. Unit 1 is per inch, 2 per
    // centimetre.
    return Bytes().u32(uint32_t(h * 65536)).u16(hUnit).u16(1).u32(uint32_t(v * 65536)).u16(vUnit).u16(1).b;
}

} // namespace

TEST(PsdResources, ResolutionAndItsUnits)
{
    Loaded l = LoadComposite(Build(Flat(Resource(1005, Resolution(300, 1, 300, 1)))));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(Meta(l, "/STD", "XResolution").toDouble(), 300.0);
    EXPECT_EQ(Meta(l, "/STD", "YResolution").toDouble(), 300.0);
    EXPECT_EQ(Meta(l, "/STD", "ResolutionUnit").toUInt(), 2u);
    EXPECT_EQ(Meta(l, "/STD", "Width").toUInt(), 300u);
    // A vertical value in inches under a centimetre horizontal unit.
    l = LoadComposite(Build(Flat(Resource(1005, Resolution(100, 2, 254, 1)))));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(Meta(l, "/STD", "ResolutionUnit").toUInt(), 3u);
    // The vertical value is converted to the horizontal unit, as one ResolutionUnit serves both:
    // 254 per inch / 2.54 = 100 per centimetre.
    EXPECT_NEAR(Meta(l, "/STD", "YResolution").toDouble(), 100.0, 1e-3);
    EXPECT_EQ(Meta(l, "/TMP/FileHints", "FileFormat").toString(), QStringLiteral("PSD"));
    EXPECT_TRUE(Meta(l, "/TMP/FileHints", "MissingProfile").toBool());
}

TEST(PsdResources, GuidesBecomeTheDocumentsGuideText)
{
    // A vertical guide at 100 px and a horizontal one at 50 px (1/32 units).
    Bytes g;
    // After the version, two grid values and the count, a guide is a position and a direction
    // byte, 0 for vertical: 100 px is stored as 3200.
    g.u32(1).u32(0).u32(0).u32(2).u32(100 * 32).u8(0).u32(50 * 32).u8(1);
    const Loaded l = LoadComposite(Build(Flat(Resource(1032, g.b), 300, 200)));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    // The text reads x:y:angle. The coordinate a guide leaves free is the middle of the document:
    // y = 200 / 2 for the vertical one, x = 300 / 2 for the horizontal one.
    EXPECT_EQ(Meta(l, "/ZORPA", "Guidelines").toString(), QStringLiteral("100:100:90;150:50:0;"));
}

TEST(PsdResources, GlobalLightIsNormalisedAndOddBlocksArePadded)
{
    // An odd-sized block before the global angle (200 degrees) and altitude.
    const QByteArray res = Resource(4000, QByteArray(3, 'x')) + Resource(1037, Bytes().u32(200).b) +
                           Resource(1049, Bytes().u32(uint32_t(-190)).b);
    Read r(Build(Flat(res)));
    // Angles are brought into the range of -180 to 180: 200 - 360 = -160, and -190 + 360 = 170. A
    // reader that forgot the pad byte after the 3-byte block would not find either resource.
    EXPECT_FLOAT_EQ(r.s->GlobalAngle, -160.0f);
    EXPECT_FLOAT_EQ(r.s->GlobalAltitude, 170.0f);
    Read none(Build(Flat(QByteArray())));
    // The defaults for a file without the two light resources.
    EXPECT_FLOAT_EQ(none.s->GlobalAngle, 30.0f);
    EXPECT_FLOAT_EQ(none.s->GlobalAltitude, 0.0f);
}

TEST(PsdResources, PathsKeepTheirOrderNamesAndShape)
{
    // A closed triangle as path records: a length record and three knots.
    auto fixed = [](double v) { return uint32_t(int32_t(v * (1 << 24))); };
    // A knot is 26 bytes: the selector, then three points with y before x. Equal points make a
    // corner without curve handles.
    auto knot = [&](double x, double y) {
        Bytes k;
        k.u16(1);
        for (int i = 0; i < 3; ++i)
            k.u32(fixed(y)).u32(fixed(x));
        return k.b;
    };
    Bytes p;
    p.u16(6).raw(QByteArray(24, '\0')); // fill rule
    p.u16(0).u16(3).raw(QByteArray(22, '\0'));
    p.raw(knot(0.1, 0.1)).raw(knot(0.5, 0.1)).raw(knot(0.5, 0.5));
    // The last path is one byte shorter than a single 26-byte record, yet must still appear in the
    // list.
    const QByteArray res = Resource(2000, p.b, "Saved") + Resource(1025, p.b) + Resource(2001, QByteArray(25, '\0'));
    const LoadedDoc d = LoadDocument(Build(Flat(res, 300, 200)));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    const auto& paths = d.doc->Paths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0]->Name(), QStringLiteral("Saved"));
    const auto& data = *paths[0]->Data();
    // 8.24 fixed point holds 0.1 to about 1e-7.
    EXPECT_NEAR(data.posX, 30.0, 1e-4);
    // Knots are fractions of the document: 0.1 x 200 = 20 here, and the width below is 0.4 x 300 =
    // 120.
    EXPECT_NEAR(data.posY, 20.0, 1e-4);
    ASSERT_EQ(data.paths->Paths().size(), 1u);
    const Zorpa::DataStorage::VRect b = data.paths->Paths()[0]->Bounds();
    EXPECT_NEAR(b.right - b.left, 120.0, 1e-4);
    EXPECT_NEAR(b.bottom - b.top, 80.0, 1e-4);
    // A 25-byte path holds no subpath.
    EXPECT_TRUE(paths[2]->Data()->paths->Paths().empty());
}

TEST(PsdResources, AnEmbeddedProfileLeavesNoMissingProfileHint)
{
    QFile icc(ZorpaTest::CorpusDir() + "/icc/debian-icc-profiles-free/sRGB.icc");
    QByteArray profile;
    if (icc.open(QIODevice::ReadOnly))
        profile = icc.readAll();
    if (profile.isEmpty()) {
        // Any ICC profile of the corpus serves.
        QDir dir(ZorpaTest::CorpusDir() + "/icc");
        for (const QFileInfo& fi : dir.entryInfoList({"*.icc", "*.icm"}, QDir::Files))
            if (QFile f(fi.filePath()); f.open(QIODevice::ReadOnly)) {
                profile = f.readAll();
                break;
            }
    }
    ASSERT_FALSE(profile.isEmpty()) << "no ICC profile in the corpus";
    const Loaded l = LoadComposite(Build(Flat(Resource(1039, profile))));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_TRUE(l.profile);
    // This also holds when the hint is absent, since a missing value converts to false.
    EXPECT_FALSE(Meta(l, "/TMP/FileHints", "MissingProfile").toBool());
}
