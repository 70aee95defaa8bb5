// The effects from outside: imgprobe composite's effect=KIND[:key=value...]
// item gives every kind with its defaults (the composite equals the one the
// workspace makes of a layer with a new effect of the kind), takes the saved
// keys, colours and blend keys, repeats, and refuses unknown kinds, keys and
// values.
#include "document/layereffects/EffectTestUtil.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/compose/ComposeTestUtil.h"
#include "document/compose/WorkSpaceComposite.h"
#include "document/layereffects/EffectKinds.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// The PAM header, the layer built in process and the expected sample counts share this size, so
// both sides of a comparison have the same shape.
constexpr int kW = 120, kH = 90;

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

// The fixture shape in a colour, as RGBA samples.
std::vector<uint8_t> Shape()
{
    // One alpha value comes back per pixel. The colour is the same everywhere, also where alpha is
    // 0, so the shape lives in the fourth sample alone; the cast drops any fraction.
    const std::vector<double> a = EffectTest::Samples(EffectTest::ShapeAlpha(kW, kH, -1));
    std::vector<uint8_t> px(a.size() * 4);
    for (size_t i = 0; i < a.size(); ++i)
        px[4 * i] = 180, px[4 * i + 1] = 90, px[4 * i + 2] = 30, px[4 * i + 3] = uint8_t(a[i]);
    return px;
}

// Returns false when the file can't be opened. The samples follow the header raw, so rgba must
// hold exactly kW * kH * 4 bytes in RGBA order to agree with it.
bool WritePam(const QString& path, const std::vector<uint8_t>& rgba)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("P7\nWIDTH " + QByteArray::number(kW) + "\nHEIGHT " + QByteArray::number(kH) +
            "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n");
    f.write(reinterpret_cast<const char*>(rgba.data()), qint64(rgba.size()));
    return true;
}

// The samples after the header.
QByteArray PamData(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray all = f.readAll();
    // The 7 skips "ENDHDR\n" itself, six letters and the newline. A file that can't be opened or
    // has no such line gives an empty array.
    const int end = all.indexOf("ENDHDR\n");
    return end < 0 ? QByteArray() : all.mid(end + 7);
}

// The samples stay empty when the tool fails, so check run.ok() before drawing anything from a
// comparison.
struct Probed
{
    ZorpaTest::ToolRun run;
    QByteArray samples;
};

Probed Composite(const QTemporaryDir& dir, const QString& item)
{
    // The counter gives each call its own output file (out0.pam, out1.pam and so on), so a run
    // can't pass by reading what an earlier one left in the same directory.
    static int n = 0;
    const QString out = dir.filePath(QStringLiteral("out%1.pam").arg(n++));
    Probed p;
    // The item is glued straight onto the input path, so it must be empty or begin with a comma.
    // The caller has to write in.pam into dir first.
    p.run = ZorpaTest::RunProgram(Probe(), {QStringLiteral("--with-test-format"), QStringLiteral("composite"), out,
                                            dir.filePath(QStringLiteral("in.pam")) + item});
    if (p.run.ok())
        p.samples = PamData(out);
    return p;
}

// The workspace's composite of the shape with a new effect of the kind.
QByteArray InProcess(int kind)
{
    // Builds the same picture without the tool: the layer holds the samples that WritePam puts in
    // the file and sits at 0, 0 on a canvas of the same size, so the two results can be compared
    // byte for byte.
    DocumentData::ptr_t doc = ComposeTest::NewDocument(kW, kH);
    Layer::ptr_t layer =
        ComposeTest::RasterOf(1, ComposeTest::Make<uint8_t>(DataStorage::kMaskRGB, kW, kH, Shape()), 0, 0);
    layer->InsertEffect(CreateLayerEffect(kind), -1);
    ComposeTest::Root(doc).ChildrenForWrite().push_back(layer);
    const std::vector<uint8_t> v = ComposeTest::Fresh(doc);
    return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size()));
}

} // namespace

TEST(EffectProbe, EveryKindWithItsDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePam(dir.filePath(QStringLiteral("in.pam")), Shape()));
    // The baseline without an effect. Comparing against it below catches a kind that is accepted
    // but changes nothing, which the match with InProcess alone would let through.
    const Probed plain = Composite(dir, QString());
    ASSERT_TRUE(plain.run.ok()) << plain.run.err.toStdString();
    // Kinds and names come from the effect table, so a kind added there is tested without a change
    // here.
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        const QString name = QString::fromLatin1(FindLayerEffectKind(kind)->name);
        SCOPED_TRACE(name.toStdString());
        const Probed p = Composite(dir, QStringLiteral(",effect=") + name);
        ASSERT_TRUE(p.run.ok()) << p.run.err.toStdString();
        // 120 * 90 * 4 = 43200 samples. The comparisons below use == inside EXPECT_TRUE, so a
        // mismatch reports a plain false and does not print both arrays.
        EXPECT_EQ(p.samples.size(), kW * kH * 4);
        EXPECT_TRUE(p.samples == InProcess(kind));
        EXPECT_FALSE(p.samples == plain.samples);
    }
}

TEST(EffectProbe, KeysColoursBlendAndRepeats)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePam(dir.filePath(QStringLiteral("in.pam")), Shape()));
    // The defaults spelt out give the defaults.
    const Probed defaults = Composite(dir, QStringLiteral(",effect=DropShadow"));
    // These values repeat the defaults of the kind, so a changed default must be changed here too.
    const Probed spelt = Composite(dir, QStringLiteral(",effect=DropShadow:Distance=15:Angle=135:Spread=5:Size=20:"
                                                       "LayerKnocks=1:Mode=Multiply:OpacityCoeff=0.65"));
    ASSERT_TRUE(spelt.run.ok()) << spelt.run.err.toStdString();
    EXPECT_TRUE(defaults.samples == spelt.samples);
    // Each key takes effect (over a transparent canvas the blend mode of a
    // black shadow shows nothing, its opacity does).
    for (const char* item : {":Distance=4", ":Size=3", ":Angle=0", ":Combiner/OpacityCoeff=0.2", ":OpacityCoeff=1",
                             ":OverlayColor=#ff0000", ":Disabled=1"}) {
        // One key is changed at a time from the defaults, so a key that is parsed but not passed
        // on shows up as an unchanged picture, with its name in the message.
        const Probed p = Composite(dir, QStringLiteral(",effect=DropShadow") + QString::fromLatin1(item));
        ASSERT_TRUE(p.run.ok()) << item << ": " << p.run.err.toStdString();
        EXPECT_FALSE(p.samples == defaults.samples) << item;
    }
    // An opaque green overlay in Normal mode paints the layer green where
    // it covers.
    const Probed green = Composite(dir, QStringLiteral(",effect=ColorOverlay:OverlayColor=RGB(0/1/0)"));
    // In this notation channels run from 0 to 1, so the 1 for green must come out as 255 below.
    ASSERT_TRUE(green.run.ok()) << green.run.err.toStdString();
    ASSERT_EQ(green.samples.size(), kW * kH * 4);
    const std::vector<uint8_t> shape = Shape();
    for (int i = 0; i < kW * kH; ++i) {
        // Only fully opaque pixels of the shape are checked. There red must go from 180 to 0 and
        // green from 90 to 255.
        if (shape[size_t(i) * 4 + 3] == 255) {
            ASSERT_EQ(uint8_t(green.samples[i * 4]), 0) << i;
            ASSERT_EQ(uint8_t(green.samples[i * 4 + 1]), 255) << i;
        }
    }
    // The relief's two blend settings, and two effects on one layer.
    const Probed relief = Composite(dir, QStringLiteral(",effect=Bevel:Mode=Screen:Shadow/Combiner/Mode=Multiply:"
                                                        "Shadow/Combiner/OpacityCoeff=0.3:HighlightColor=#ffe0a0"));
    EXPECT_TRUE(relief.run.ok()) << relief.run.err.toStdString();
    const Probed two =
        Composite(dir, QStringLiteral(",effect=DropShadow:Distance=6,effect=ColorStroke:Size=2:Position=2"));
    const Probed stroke = Composite(dir, QStringLiteral(",effect=ColorStroke:Size=2:Position=2"));
    ASSERT_TRUE(two.run.ok()) << two.run.err.toStdString();
    // If the second effect replaced the first, the result would equal the stroke alone.
    EXPECT_FALSE(two.samples == stroke.samples);
}

TEST(EffectProbe, RefusalsNameWhatIsWrong)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WritePam(dir.filePath(QStringLiteral("in.pam")), Shape()));
    struct Case
    {
        const char* item;
        const char* message;
    };
    // Each row breaks a single thing: the kind, the key, the number, the missing equals sign, the
    // colour or the mode. The rows with nan and -inf are there because common number parsers
    // accept those spellings, so a check that the text parses would not refuse them.
    for (const Case& c : {Case{",effect=Sparkle", "unknown effect Sparkle"},
                          Case{",effect=DropShadow:Choke=5", "DropShadow has no key Choke"},
                          Case{",effect=DropShadow:Size=big", "bad value in Size=big"},
                          Case{",effect=DropShadow:Size=nan", "bad value in Size=nan"},
                          Case{",effect=DropShadow:Distance=-inf", "bad value in Distance=-inf"},
                          Case{",effect=DropShadow:Size", "bad effect option Size"},
                          Case{",effect=Satin:OverlayColor=green", "bad colour green for OverlayColor"},
                          Case{",effect=Satin:Mode=Bright", "unknown mode Bright"}}) {
        const Probed p = Composite(dir, QString::fromLatin1(c.item));
        // Both the exact exit code and the text on the error stream must fit, so a run that fails
        // for some other reason does not count as the expected refusal.
        EXPECT_EQ(p.run.code, 1) << c.item;
        EXPECT_TRUE(p.run.err.contains(c.message)) << c.item << ": " << p.run.err.toStdString();
    }
}
