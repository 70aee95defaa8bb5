// Damaged and hostile files: a complete small file cut at every section
// boundary and mutated byte by byte must load or fail with an error text,
// quickly; sizes the data cannot back allocate nothing of their size.
#include "PsdTestSupport.h"

#include "document/LayerGroup.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace PsdTest;
using namespace Zorpa::DataStorage;

namespace {

// One file with something of every section: resources (resolution, guides,
// a path, alpha ids), a group, layers with RLE and zip channels, a mask, a
// vector mask, descriptors, legacy effects, a global text block and an RLE
// composite with transparency.
struct Sample
{
    QByteArray bytes;
    std::vector<int> boundaries;
    int composite = 0;
};

Sample MakeSample()
{
    File f;
    f.width = 12;
    f.height = 9;
    f.channels = 4;
    Bytes guides;
    guides.u32(1).u32(0).u32(0).u32(1).u32(64).u8(0);
    Bytes path;
    path.u16(0).u16(1).raw(QByteArray(22, '\0')).u16(2).raw(QByteArray(24, '\x01'));
    f.resources = Resource(1005, Bytes().u32(72 << 16).u16(1).u16(1).u32(72 << 16).u16(1).u16(1).b) +
                  Resource(1032, guides.b) + Resource(2000, path.b, "P") + Resource(1053, Bytes().u32(0).b);
    auto layer = [&](int x, int y, int w, int h, int compression) {
        PsdTest::Layer l;
        l.left = x;
        l.top = y;
        l.right = x + w;
        l.bottom = y + h;
        l.name = "Layer";
        for (int16_t id : {-1, 0, 1, 2}) {
            Channel c;
            c.id = id;
            c.compression = compression;
            c.rows = QByteArray(w * h, char(40 + id));
            l.channels.push_back(c);
        }
        return l;
    };
    PsdTest::Layer divider;
    divider.name = "</Layer group>";
    divider.blocks = Block("lsct", Bytes().u32(Zorpa::Document::FileFormat::kPsdSectionDivider).b);
    PsdTest::Layer a = layer(1, 1, 5, 4, 1);
    a.mask = Bytes().u32(0).u32(0).u32(3).u32(3).u8(0).u8(0).u16(0).b;
    Channel m;
    m.id = -2;
    m.compression = 1;
    m.rows = QByteArray(9, char(99));
    a.channels.push_back(m);
    Descriptor shadow("DrSh");
    shadow.Bool("enab", true).Unit("Dstn", "#Pxl", 4).Object("Clr ", RgbColor(1, 2, 3));
    Descriptor null("null");
    null.Bool("masterFXSwitch", true).Object("DrSh", shadow);
    a.blocks =
        Block("lfx2", Bytes().u32(0).u32(16).raw(null.Body()).b) + Block("vmsk", Bytes().u32(3).u32(0).raw(path.b).b);
    PsdTest::Layer b = layer(-2, 3, 7, 3, 3);
    Bytes legacy;
    legacy.u16(0).u16(1).key4("8BIM").key4("cmnS").u32(7).u32(0).u8(1).u16(0);
    b.blocks = Block("lrFX", legacy.b) + Block("luni", Bytes().u32(1).u16('b').b);
    PsdTest::Layer folder;
    folder.name = "Group";
    folder.blocks =
        Block("lsct", Bytes().u32(Zorpa::Document::FileFormat::kPsdSectionOpenFolder).key4("8BIM").key4("pass").b);
    f.layers = {divider, a, b, folder};
    f.globalBlocks = Block("Txt2", QByteArray("<< /A 1 >>"));
    f.compositeCompression = 1;
    f.composite = QByteArray(12 * 9 * 4, char(128));

    Sample s;
    s.bytes = Build(f);
    // Section boundaries: after the header, colour mode data, resources,
    // layer section (and a few inside), composite start.
    s.boundaries = {0, 4, 12, 26, 30};
    const auto u32 = [&](int at) {
        const auto* p = reinterpret_cast<const uint8_t*>(s.bytes.constData() + at);
        return int((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    };
    const int res = 30;
    const int layers = res + u32(res) + 4;
    s.boundaries.insert(s.boundaries.end(), {res + 4, layers, layers + 4, layers + 8, layers + 10});
    const int composite = layers + 4 + u32(layers);
    s.composite = composite;
    s.boundaries.insert(s.boundaries.end(), {composite - 4, composite, composite + 2, s.bytes.size() - 1});
    return s;
}

void ExpectClearOutcome(const QByteArray& bytes, const std::string& what)
{
    QElapsedTimer timer;
    timer.start();
    const LoadedDoc d = LoadDocument(bytes);
    if (!d.ok) {
        EXPECT_FALSE(d.error.isEmpty()) << what;
    }
    const Loaded l = LoadComposite(bytes);
    if (!l.ok) {
        EXPECT_FALSE(l.error.isEmpty()) << what;
    }
    EXPECT_LT(timer.elapsed(), 3000) << what;
}

} // namespace

TEST(PsdHostile, TheSampleLoadsWhole)
{
    const Sample s = MakeSample();
    const LoadedDoc d = LoadDocument(s.bytes);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(Flatten(*d.doc).size(), 3u);
    const Loaded l = LoadComposite(s.bytes);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
}

TEST(PsdHostile, TruncationAtEverySectionBoundaryGivesAnError)
{
    const Sample s = MakeSample();
    for (int cut : s.boundaries) {
        SCOPED_TRACE(cut);
        const QByteArray bytes = s.bytes.left(cut);
        // A layered document needs no composite: a file cut inside it loads.
        const LoadedDoc d = LoadDocument(bytes);
        if (cut < s.composite) {
            EXPECT_FALSE(d.ok);
            EXPECT_FALSE(d.error.isEmpty());
        } else {
            EXPECT_TRUE(d.ok) << d.error.toStdString();
        }
        const Loaded l = LoadComposite(bytes);
        EXPECT_FALSE(l.ok);
        EXPECT_FALSE(l.error.isEmpty());
    }
    // Every other cut: an error or a load, never a crash or a hang.
    for (int cut = 0; cut < s.bytes.size(); ++cut)
        ExpectClearOutcome(s.bytes.left(cut), "cut at " + std::to_string(cut));
}

// Every refusal names the part of the file it met: a cut past the header
// and a length or count changed in each section give "[section] what".
TEST(PsdHostile, EveryDamageNamesItsSection)
{
    const Sample s = MakeSample();
    const auto u16 = [&](int at) {
        const auto* p = reinterpret_cast<const uint8_t*>(s.bytes.constData() + at);
        return int((p[0] << 8) | p[1]);
    };
    const auto u32 = [&](int at) { return (u16(at) << 16) | u16(at + 2); };
    const int res = 30;
    const int layers = res + u32(res) + 4;
    const int record = layers + 10; // the divider's record, without channels
    const int extra = record + 18 + u16(record + 16) * 6 + 12;
    // Layer "Layer" at (1, 1) to (6, 5), channels -1, 0, 1, 2.
    const int second = s.bytes.indexOf(Bytes().u32(1).u32(1).u32(5).u32(6).u16(5).b);
    struct Case
    {
        const char* what;
        int at;      // where the change goes
        int value;   // the u32 written there; -1: the file is cut there
        bool shortU; // a u16 instead of a u32
        const char* section;
    };
    const Case cases[] = {
        {"cut in the header", 20, -1, false, "Damaged file! [Header] the file ends inside it"},
        {"colour mode data length", 26, 0x7FFFFFF0, false, "Damaged file! [Color mode data] the colour mode data "},
        {"image resources length", res, 0x7FFFFFF0, false, "Damaged file! [Image resources] the image resources "},
        {"resource length", res + 12, 0x7FFFFFF0, false, "Damaged file! [Image resource 1005] its length "},
        {"cut in the resources", res + 18, -1, false,
         "Damaged file! [Image resources] the image resources at offset 34 "},
        {"layer section length", layers, 0x7FFFFFF0, false, "Damaged file! [Layer and mask information] the layer "},
        {"layer count", layers + 8, 0x7FFF, true, "Damaged file! [Layer and mask information] 32767 layer records"},
        {"channel length", second + 20, 0x7FFFFFF0, false, "Damaged file! [Layer 1 'Layer', channel -1] its data "},
        {"extra data length", extra, 0x7FFFFFF0, false, "Damaged file! [Layer record 0] its extra data length "},
        {"mask data length", second + 18 + 5 * 6 + 16, 0x7FFFFFF0, false,
         "Damaged file! [Layer record 1] its layer mask data length "},
        {"cut in the composite", s.composite + 6, -1, false, "Damaged file! [Image data] the composite of 12 x 9 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = s.bytes;
        if (c.value < 0) {
            bytes.truncate(c.at);
        } else {
            for (int k = c.shortU ? 1 : 3; k >= 0; --k)
                bytes[c.at + (c.shortU ? 1 : 3) - k] = char(uint32_t(c.value) >> (8 * k));
        }
        const LoadedDoc d = LoadDocument(bytes);
        const Loaded l = LoadComposite(bytes);
        ASSERT_FALSE(l.ok);
        EXPECT_TRUE(l.error.startsWith(QString::fromUtf8(c.section))) << l.error.toStdString();
        if (c.at < s.composite) {
            ASSERT_FALSE(d.ok);
            EXPECT_EQ(d.error, l.error);
        }
    }
    // ZIP data that does not inflate: zlib's words, with the section.
    {
        File f;
        f.width = 4;
        f.height = 3;
        f.compositeCompression = 2;
        for (int i = 0; i < 4 * 3 * 3; ++i)
            f.composite.append(char((i * 97 + 13) % 251));
        QByteArray bytes = Build(f);
        // The compression code of a file without resources and layers
        // stands at 46; the zlib header after it becomes no valid one.
        ASSERT_EQ(uint8_t(bytes[47]), 2);
        bytes[48] = char(0xFF);
        bytes[49] = char(0x07);
        const Loaded l = LoadComposite(bytes);
        ASSERT_FALSE(l.ok);
        EXPECT_TRUE(l.error.startsWith("Damaged file! [Image data] the ZIP data does not inflate ("))
            << l.error.toStdString();
    }
    // Any cut past the header that fails says where.
    for (int cut = 26; cut < s.bytes.size(); ++cut) {
        const Loaded l = LoadComposite(s.bytes.left(cut));
        if (!l.ok) {
            EXPECT_TRUE(l.error.contains(QStringLiteral("] "))) << cut << ": " << l.error.toStdString();
        }
    }
}

TEST(PsdHostile, MutatedBytesEverywhereEndCleanly)
{
    const Sample s = MakeSample();
    for (int at = 0; at < s.bytes.size(); ++at)
        for (char v : {char(0xFF), char(0x80), char(0x00), char(0x7F)}) {
            if (s.bytes[at] == v)
                continue;
            QByteArray bytes = s.bytes;
            bytes[at] = v;
            ExpectClearOutcome(bytes, "byte " + std::to_string(at) + " = " + std::to_string(int(uint8_t(v))));
        }
}

TEST(PsdHostile, LayerSizesTheirDataCannotHoldAreNotAllocated)
{
    // Layers claiming 16000 x 16000 pixels with two-byte channels: blank,
    // and nothing of their size is made.
    File f;
    f.width = 2;
    f.height = 2;
    f.composite = QByteArray(12, '\0');
    for (int i = 0; i < 8; ++i) {
        PsdTest::Layer l;
        l.right = 16000;
        l.bottom = 16000;
        l.name = "Huge";
        for (int16_t id : {-1, 0, 1, 2}) {
            Channel c;
            c.id = id;
            c.custom = QByteArray(); // the code alone
            l.channels.push_back(c);
        }
        f.layers.push_back(l);
    }
    const QByteArray bytes = Build(f);
    ASSERT_LT(bytes.size(), 2048);
    const LoadedDoc d = LoadDocument(bytes);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    int64_t tiles = 0;
    for (const Entry& e : Flatten(*d.doc)) {
        const PixelPlane& p = e.layer->PixelData();
        for (int id = 0; id < PixelPlane::kSlots; ++id)
            if (const DataChannel* c = p.GetChannel(id))
                tiles += c->tileCount();
    }
    EXPECT_EQ(tiles, 0);
}

static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

// With the French translation the section inside the message speaks French
// too; the layer's own name and the numbers stand as they are.
TEST(PsdHostile, TheSectionOfTheMessageIsTranslated)
{
    RegisterTranslations();
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
    QCoreApplication::installTranslator(&french);
    const Sample s = MakeSample();
    const auto u16 = [&](int at) {
        const auto* p = reinterpret_cast<const uint8_t*>(s.bytes.constData() + at);
        return int((p[0] << 8) | p[1]);
    };
    const auto u32 = [&](int at) { return (u16(at) << 16) | u16(at + 2); };
    const int res = 30;
    const int layers = res + u32(res) + 4;
    const int second = s.bytes.indexOf(Bytes().u32(1).u32(1).u32(5).u32(6).u16(5).b);
    const struct
    {
        int at, value;
        bool shortU;
        const char* section;
    } cases[] = {
        {layers + 8, 0x7FFF, true, "[Informations sur les calques et les masques] "},
        {second + 20, 0x7FFFFFF0, false, "[Calque 1 'Layer', couche -1] "},
        {res + 12, 0x7FFFFFF0, false, "[Ressource d'image 1005] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        QByteArray bytes = s.bytes;
        for (int k = c.shortU ? 1 : 3; k >= 0; --k)
            bytes[c.at + (c.shortU ? 1 : 3) - k] = char(uint32_t(c.value) >> (8 * k));
        const Loaded l = LoadComposite(bytes);
        ASSERT_FALSE(l.ok);
        EXPECT_TRUE(l.error.startsWith(QCoreApplication::translate("FileFormat", "Damaged file!")));
        EXPECT_TRUE(l.error.contains(QString::fromUtf8(c.section))) << l.error.toStdString();
    }
    QCoreApplication::removeTranslator(&french);
}
