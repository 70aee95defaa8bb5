// The ag-psd read cases (tests/corpus/ag-psd/read/CASE): for every case
// our document's layer tree (names, kinds, order, bounds, blend modes,
// opacity, fill opacity, visibility, clipping, masks) equals data.json, each
// layer's pixels equal layer-N.png, and the composite read equals
// canvas.png. The differences that are known stand in the tables below with
// their reason.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "document/Adjustment.h"
#include "document/LayerGroup.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "document/textshapes/TextLayer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

using namespace PsdTest;
using namespace Zorpa::DataStorage;
using DocLayer = Zorpa::Document::Layer;

namespace {

QString CaseDir() { return ZorpaTest::CorpusDir() + "/ag-psd/read"; }

// Cases whose canvas.png is not the composite the file stores.
const std::map<QString, const char*> kCanvasDiffers = {
    // The file was saved without a composite (maximise compatibility off):
    // its stored image is white; the reference is blank.
    {"16bits", "the file's composite is a white placeholder; canvas.png is empty"},
    // The composite holds no transparency channel (3 channels): opaque
    // white where the reference is transparent.
    {"mesh-transform", "the file's composite is opaque; canvas.png keeps transparency"},
};

// Cases whose layer pixels differ from layer-N.png for a known reason.
const std::map<QString, const char*> kLayerPixelsDiffer = {
    // 32-bit layers: the reference PNGs are the float values put through a
    // display conversion, not the stored samples scaled to 8 bits.
    {"32bits", "float layers are shown through a display conversion in the reference"},
};

// Pixels brought to one common layout, so that planes and PNGs can be compared byte by byte. The
// rows are packed without padding, px holds w * h * 4 bytes, and 0 x 0 stands for an image that is
// empty or could not be read.
struct Rgba8
{
    int w = 0, h = 0;
    std::vector<uint8_t> px; // straight RGBA
};

Rgba8 FromPng(const QString& path)
{
    Rgba8 out;
    QImage img(path);
    // A missing or undecodable PNG stays 0 x 0, which PremultipliedDiff reports as -1 against an
    // image that has pixels.
    if (img.isNull())
        return out;
    // One fixed byte order, so grey, palette and 16-bit PNGs all arrive as four bytes a pixel in
    // the order the comparison expects.
    img = img.convertToFormat(QImage::Format_RGBA8888);
    out.w = img.width();
    out.h = img.height();
    out.px.resize(size_t(out.w) * out.h * 4);
    // Copied line by line through constScanLine, so the result does not depend on how QImage
    // spaces its lines in memory.
    for (int y = 0; y < out.h; ++y)
        std::memcpy(out.px.data() + size_t(y) * out.w * 4, img.constScanLine(y), size_t(out.w) * 4);
    return out;
}

Rgba8 FromPlane(const PixelPlane& plane)
{
    Rgba8 out;
    out.w = plane.Width();
    out.h = plane.Height();
    out.px.assign(size_t(out.w) * out.h * 4, 255);
    // An empty plane keeps its size and is returned before any pixels are asked for; the layer
    // test looks at w == 0 to pass over it.
    if (out.w <= 0 || out.h <= 0)
        return out;
    // The grey channel decides the layout: with it a pixel is read as two bytes, grey and alpha,
    // otherwise as four. Planes of any depth come out as 8-bit samples here, the precision of the
    // reference PNGs.
    const bool gray = plane.HasChannel(kChannelGray);
    const std::vector<int> ids = gray ? std::vector<int>{kChannelGray, kChannelAlpha}
                                      : std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha};
    std::vector<uint8_t> buf(size_t(out.w) * out.h * ids.size());
    getPlaneData(plane, plane.Bounds(), buf.data(), unsigned(out.w * ids.size()), PixelFormat(ids, -1));
    for (size_t i = 0; i < size_t(out.w) * out.h; ++i) {
        if (gray) {
            // Grey is repeated into red, green and blue, as the PNG side has it after its
            // conversion to RGBA. In the two-byte layout pixel i has its grey at 2 * i and its
            // alpha at 2 * i + 1.
            out.px[4 * i] = out.px[4 * i + 1] = out.px[4 * i + 2] = buf[2 * i];
            out.px[4 * i + 3] = buf[2 * i + 1];
        } else {
            for (int c = 0; c < 4; ++c)
                out.px[4 * i + size_t(c)] = buf[4 * i + size_t(c)];
        }
    }
    return out;
}

// The largest difference of premultiplied colour and of alpha, in 8-bit
// levels; -1 when the sizes differ.
int PremultipliedDiff(const Rgba8& a, const Rgba8& b)
{
    // Sizes are checked first because the loop indexes both buffers with the length of a. The -1
    // is why callers test for diff >= 0 before the upper bound: a size mismatch would otherwise
    // pass as a small difference.
    if (a.w != b.w || a.h != b.h)
        return -1;
    int worst = 0;
    for (size_t i = 0; i < a.px.size(); i += 4) {
        const int aa = a.px[i + 3], ba = b.px[i + 3];
        worst = std::max(worst, std::abs(aa - ba));
        for (int c = 0; c < 3; ++c) {
            // Colour is weighted by its own alpha, so what lies under transparent pixels does not
            // count. Red 200 against 100 is no difference at alpha 0, and 200 against 198 at alpha
            // 128 is 100.4 against 99.4, one level. Alpha itself is compared unweighted above.
            const double pa = a.px[i + size_t(c)] * aa / 255.0, pb = b.px[i + size_t(c)] * ba / 255.0;
            worst = std::max(worst, int(std::lround(std::fabs(pa - pb))));
        }
    }
    return worst;
}

// An unreadable file gives an empty array, the same as an empty file. The loops over the cases use
// that to pass over a case without data.json.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the path of the case's source file, looking for the PSD before the PSB, or an empty string
// when there is neither; the callers then skip the case.
QString SourceOf(const QString& dir)
{
    for (const char* name : {"src.psd", "src.psb"})
        if (QFile::exists(dir + "/" + name))
            return dir + "/" + name;
    return QString();
}

// Sorted by name, so the cases run in the same order on each machine.
QStringList Cases() { return QDir(CaseDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

// Layers of the file as data.json lists them: bottom first, a group before
// its children.
void JsonLayers(const QJsonArray& children, int depth, std::vector<std::pair<QJsonObject, int>>& out)
{
    // A layer without "children" gives an empty array, which ends the recursion. A group A holding
    // b, followed by c, comes out as (A, 0), (b, 1), (c, 0). OurLayers has to walk in the same
    // order, since the tests pair the two lists by index.
    for (const QJsonValue& v : children) {
        const QJsonObject o = v.toObject();
        out.push_back({o, depth});
        JsonLayers(o.value("children").toArray(), depth + 1, out);
    }
}

// Our layers in the same order: bottom first, a group before its children.
void OurLayers(const Zorpa::Document::LayerGroup& g, int depth, std::vector<std::pair<const DocLayer*, int>>& out)
{
    // The root itself is not listed, so its children have depth 0 like the top level of data.json.
    // The pointers are borrowed from the document: the LoadedDoc must outlive the list.
    for (const auto& child : g.Children()) {
        out.push_back({child.get(), depth});
        // Type 0 is a group, and this check is what makes the static_cast valid.
        if (child->LayerType() == 0)
            OurLayers(static_cast<const Zorpa::Document::LayerGroup&>(*child), depth + 1, out);
    }
}

} // namespace

TEST(PsdCorpusAgPsd, EveryCaseIsThere)
{
    // The other corpus loops skip cases that lack files, so a missing corpus is reported here by
    // name. The bound is a minimum: more cases may be added without touching it.
    const QStringList cases = Cases();
    ASSERT_GE(cases.size(), 55) << "the ag-psd cases are missing from " << CaseDir().toStdString();
}

TEST(PsdCorpusAgPsd, CompositesEqualTheCanvas)
{
    int compared = 0;
    for (const QString& name : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = CaseDir() + "/" + name;
        const QString src = SourceOf(dir);
        // Both the source and its canvas are needed; cases with just one of them are not counted
        // as compared.
        if (src.isEmpty() || !QFile::exists(dir + "/canvas.png"))
            continue;
        const Loaded l = LoadComposite(ReadFile(src));
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        const int diff = PremultipliedDiff(FromPlane(l.plane), FromPng(dir + "/canvas.png"));
        // Listed cases must go on differing, so the table cannot keep an entry that has become
        // equal. A size mismatch (-1) counts as differing too.
        if (kCanvasDiffers.count(name)) {
            EXPECT_NE(diff, 0) << "listed as differing but equal: take it off the list";
            continue;
        }
        ++compared;
        // Unmatting a composite stored over white costs up to a level of
        // rounding in each direction.
        EXPECT_GE(diff, 0) << "size differs";
        EXPECT_LE(diff, 2);
    }
    // Guards against a run that passes because it skipped nearly everything.
    EXPECT_GE(compared, 50);
}

TEST(PsdCorpusAgPsd, LayerTreesEqualTheData)
{
    int cases = 0;
    for (const QString& name : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = CaseDir() + "/" + name;
        const QString src = SourceOf(dir);
        const QByteArray json = ReadFile(dir + "/data.json");
        if (src.isEmpty() || json.isEmpty())
            continue;
        // The JSON is parsed once per case; "children" of its root object is the top level of the
        // layer tree.
        const QJsonObject data = QJsonDocument::fromJson(json).object();
        const LoadedDoc d = LoadDocument(ReadFile(src));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        std::vector<std::pair<QJsonObject, int>> want;
        JsonLayers(data.value("children").toArray(), 0, want);
        std::vector<std::pair<const DocLayer*, int>> have;
        OurLayers(*d.doc->Root(), 0, have);
        if (want.empty()) {
            // A file without layer records: its composite as one layer.
            EXPECT_EQ(have.size(), 1u);
            continue;
        }
        ++cases;
        // The loop below indexes both lists with i, so unequal lengths have to end the test here.
        ASSERT_EQ(have.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const QJsonObject& o = want[i].first;
            const DocLayer& l = *have[i].first;
            SCOPED_TRACE(o.value("name").toString().toStdString());
            // The depth shows a layer that ended up in the wrong group even where the flat order
            // is still right.
            EXPECT_EQ(have[i].second, want[i].second) << "depth";
            EXPECT_EQ(l.Name(), o.value("name").toString());
            // The key alone makes a group; an empty "children" array is still a group.
            const bool group = o.contains("children");
            EXPECT_EQ(l.LayerType() == 0, group);
            // A key missing from data.json reads as false, so absent "hidden" means visible and
            // absent "clipping" means not clipped.
            EXPECT_EQ(!l.IsVisible(), o.value("hidden").toBool());
            EXPECT_EQ((l.State() & Zorpa::Document::kStateClipped) != 0, o.value("clipping").toBool());
            // An omitted opacity or fill opacity means fully opaque, hence the default of 1.0.
            // Both sides are fractions from 0 to 1.
            EXPECT_NEAR(l.Combiner()->Opacity(), o.value("opacity").toDouble(1.0), 1e-6);
            EXPECT_NEAR(l.Combiner()->FillOpacity(), o.value("fillOpacity").toDouble(1.0), 1e-6);
            // data.json writes the mode names in lower case, so our display name is lowered before
            // the comparison.
            EXPECT_EQ(Zorpa::Document::BlendModeDisplayName(l.Combiner()->Mode()).toLower(),
                      o.value("blendMode").toString());
            // Bounds are compared for layers of type 1 that have a rectangle in data.json. Right
            // and bottom are exclusive: left 10 and right 30 make a width of 20. Rectangles
            // without area are passed over.
            if (!group && l.LayerType() == 1 && o.contains("right")) {
                const PixelPlane& p = l.PixelData();
                const int left = o.value("left").toInt(), top = o.value("top").toInt();
                const int w = o.value("right").toInt() - left, h = o.value("bottom").toInt() - top;
                if (w > 0 && h > 0) {
                    EXPECT_EQ(p.Size(), QSize(w, h));
                    EXPECT_EQ(l.Position(), QPointF(left, top));
                }
            }
            const QJsonObject mask = o.value("mask").toObject();
            // An empty object or one with no width is not a pixel mask. For the masks that are
            // checked, the rectangle is in document coordinates, and MaskOffset is compared with
            // its corner as it stands.
            const bool pixelMask = !mask.isEmpty() && mask.value("right").toInt() > mask.value("left").toInt();
            // A mask rendered from the vector mask stays the vector mask.
            if (pixelMask && mask.value("defaultColor").toInt() == 0 && !mask.value("fromVectorData").toBool()) {
                // Stops the test when the mask is missing, because the lines below dereference it.
                ASSERT_TRUE(l.Mask());
                EXPECT_EQ(l.MaskOffset(), QPointF(mask.value("left").toInt(), mask.value("top").toInt()));
                EXPECT_EQ(l.Mask()->width(), mask.value("right").toInt() - mask.value("left").toInt());
                // A disabled mask stays on the layer and is switched off by clearing its bit in
                // the blend channels, so a clear bit must go with "disabled": true.
                EXPECT_EQ((l.BlendChannels() & kLayerMaskBit) == 0, mask.value("disabled").toBool());
            }
        }
    }
    EXPECT_GE(cases, 45);
}

TEST(PsdCorpusAgPsd, LayerPixelsEqualTheLayerPngs)
{
    int compared = 0;
    for (const QString& name : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = CaseDir() + "/" + name;
        const QString src = SourceOf(dir);
        // Numbering starts at 0, so a case without layer-0.png has no layer references at all.
        if (src.isEmpty() || !QFile::exists(dir + "/layer-0.png"))
            continue;
        const LoadedDoc d = LoadDocument(ReadFile(src));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        // The reference numbers the layers with pixels bottom first.
        std::vector<std::pair<const DocLayer*, int>> all;
        OurLayers(*d.doc->Root(), 0, all);
        // Groups own no pixels and take no number in the reference. Dropping them makes pixels[i]
        // the layer that layer-i.png shows.
        std::vector<const DocLayer*> pixels;
        for (const auto& e : all)
            if (e.first->LayerType() != 0)
                pixels.push_back(e.first);
        // No upper bound is needed: the first number without a file ends the loop. A PNG with no
        // layer left for it fails the ASSERT_LT instead of reading past the vector.
        for (size_t i = 0;; ++i) {
            const QString png = dir + QStringLiteral("/layer-%1.png").arg(i);
            if (!QFile::exists(png))
                break;
            ASSERT_LT(i, pixels.size());
            const Rgba8 want = FromPng(png);
            const Rgba8 have = FromPlane(pixels[i]->PixelData());
            if (have.w == 0 || want.w <= 1)
                continue; // an empty layer: the reference is a placeholder
            const int diff = PremultipliedDiff(have, want);
            // Same rule as for the composites: a case in the table has to differ in each layer
            // compared, or the entry must go.
            if (kLayerPixelsDiffer.count(name)) {
                EXPECT_NE(diff, 0) << "listed as differing but equal: take it off the list";
                continue;
            }
            ++compared;
            EXPECT_GE(diff, 0) << "layer " << i << " size " << have.w << "x" << have.h << " against " << want.w << "x"
                               << want.h;
            // One level less than the composites are allowed, since no white matte has to be
            // removed from a layer's own pixels.
            EXPECT_LE(diff, 1) << "layer " << i;
        }
    }
    EXPECT_GE(compared, 60);
}

// With the editable switch on, every layer data.json gives a text becomes a
// text layer holding that text (line breaks as the document keeps them), and
// the other layers keep their kinds.
TEST(PsdCorpusAgPsd, TextLayersHoldTheTextOfTheData)
{
    int texts = 0;
    for (const QString& name : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = CaseDir() + "/" + name;
        const QString src = SourceOf(dir);
        const QByteArray json = ReadFile(dir + "/data.json");
        // A quick look at the raw bytes for the quoted key, which spares the loading of documents
        // without any text.
        if (src.isEmpty() || json.isEmpty() || !json.contains("\"text\""))
            continue;
        std::vector<std::pair<QJsonObject, int>> want;
        JsonLayers(QJsonDocument::fromJson(json).object().value("children").toArray(), 0, want);
        // The switch is passed for this load alone; the other tests in this file load with the
        // default options and compare plain layers.
        const LoadedDoc d =
            LoadDocument(ReadFile(src), Zorpa::Document::FileFormat::FileFormatPSD::kOptionEditableLayers);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        std::vector<std::pair<const DocLayer*, int>> have;
        OurLayers(*d.doc->Root(), 0, have);
        // An inexact text layer comes hidden beside the record's pixels.
        std::vector<std::pair<const DocLayer*, int>> exact;
        // Marked layers, whose names start with character 0x26A0, are extra to what data.json
        // lists. Leaving them out makes the two lists line up by index again, while the full list
        // in have is kept for the search below.
        for (const auto& h : have)
            if (!h.first->Name().startsWith(QChar(0x26A0)))
                exact.push_back(h);
        ASSERT_EQ(exact.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const QJsonObject& o = want[i].first;
            SCOPED_TRACE(o.value("name").toString().toStdString());
            // Null for any other kind of layer, so the cast doubles as the test for a text layer.
            const auto* text = dynamic_cast<const Zorpa::Document::TextLayer*>(exact[i].first);
            if (!o.contains("text")) {
                // A layer without a "text" entry must not have turned into a text layer because of
                // the switch.
                EXPECT_FALSE(text);
                continue;
            }
            QString wanted = o.value("text").toObject().value("text").toString();
            // Carriage returns (13) and character 3 both stand for line breaks in the data and
            // become line feeds, the form toPlainText returns. Line feeds at the end are then
            // dropped: "A", 13, "B", 13 is compared as "A", 10, "B".
            wanted.replace(QChar(13), QChar(10)).replace(QChar(3), QChar(10));
            while (wanted.endsWith(QChar(10)))
                wanted.chop(1);
            if (!text) {
                // An inexact text: a hidden, marked text layer beside the pixels.
                const QString marked = QString(QChar(0x26A0)) + QLatin1Char(' ') + o.value("name").toString();
                // The exact list no longer holds the marked layers, so the search goes through
                // have. It matches the whole name, the sign, a space and the original name,
                // wherever the layer stands in the tree.
                EXPECT_TRUE(std::any_of(have.begin(), have.end(), [&](const auto& h) {
                    return h.first->Name() == marked;
                })) << "neither a text layer nor an inexact one";
                // Inexact texts are accepted but not counted, so the minimum at the end is reached
                // by true text layers alone.
                continue;
            }
            ++texts;
            EXPECT_EQ(text->Data()->document->toPlainText(), wanted);
            // A text layer must bring rendered pixels as well, or it would hold its text and show
            // nothing.
            EXPECT_FALSE(text->PixelData().Bounds().IsEmpty());
        }
    }
    EXPECT_GE(texts, 8);
}

namespace {

// The effect kinds of data.json's effect keys; bevels are checked as any
// relief kind, and gradient and pattern overlays have no effect object.
int EffectKindOf(const QString& key)
{
    // The numbers are those GetEffectType returns, with 8 standing for the relief kinds together.
    // A key not in the map gives -1, and callers skip it.
    static const std::map<QString, int> kinds = {
        {"dropShadow", 2}, {"innerShadow", 3}, {"outerGlow", 5}, {"innerGlow", 6},
        {"solidFill", 1},  {"satin", 4},       {"stroke", 7},    {"bevel", 8},
    };
    const auto it = kinds.find(key);
    return it == kinds.end() ? -1 : it->second;
}

// What is compared of an effect regardless of its kind. Opacity is a whole percentage so that
// equality is exact, and the ordering lets both lists be sorted before they are compared.
struct EffectSummary
{
    int kind;
    int opacityPercent;
    QString mode;
    bool operator<(const EffectSummary& o) const
    {
        return std::tie(kind, opacityPercent, mode) < std::tie(o.kind, o.opacityPercent, o.mode);
    }
    bool operator==(const EffectSummary& o) const
    {
        return kind == o.kind && opacityPercent == o.opacityPercent && mode == o.mode;
    }
};

} // namespace

// Every enabled effect data.json gives a layer (of the kinds the system has)
// is on our layer with its blend mode and opacity.
TEST(PsdCorpusAgPsd, LayerEffectsEqualTheData)
{
    int layersCompared = 0;
    for (const QString& name : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = CaseDir() + "/" + name;
        const QString src = SourceOf(dir);
        const QByteArray json = ReadFile(dir + "/data.json");
        if (src.isEmpty() || json.isEmpty() || !json.contains("\"effects\""))
            continue;
        std::vector<std::pair<QJsonObject, int>> want;
        JsonLayers(QJsonDocument::fromJson(json).object().value("children").toArray(), 0, want);
        const LoadedDoc d = LoadDocument(ReadFile(src));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        std::vector<std::pair<const DocLayer*, int>> have;
        OurLayers(*d.doc->Root(), 0, have);
        // As in the tree test, layers are paired by index, so the lists must have the same length.
        ASSERT_EQ(have.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const QJsonObject effects = want[i].first.value("effects").toObject();
            // Layers to which data.json gives no effects are passed over and do not count as
            // compared.
            if (effects.isEmpty())
                continue;
            SCOPED_TRACE(want[i].first.value("name").toString().toStdString());
            std::vector<EffectSummary> expected, ours;
            for (auto it = effects.begin(); it != effects.end(); ++it) {
                const int kind = EffectKindOf(it.key());
                if (kind < 0)
                    continue;
                // An effect may be a single object or an array of several of its kind; wrapping
                // the single one lets one loop handle both.
                const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
                for (const QJsonValue& v : list) {
                    const QJsonObject e = v.toObject();
                    // Disabled effects are not expected, so one that turned up among ours would
                    // make the lists unequal.
                    if (!e.value("enabled").toBool())
                        continue;
                    // Strokes filled with a gradient or pattern are left out; one without a
                    // "fillType" counts as a plain colour.
                    if (kind == 7 && e.value("fillType").toString("color") != "color")
                        continue;
                    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in floating point
                    // and would otherwise be cut to 28.
                    expected.push_back({kind, int(std::lround(e.value("opacity").toDouble(1.0) * 100)),
                                        e.value("blendMode").toString()});
                }
            }
            for (const auto& effect : have[i].first->Effects()) {
                int kind = effect->GetEffectType();
                // data.json has one "bevel" key where we have several relief classes, so types 0
                // and 9 are folded into 8 to meet it.
                if (kind == 0 || kind == 9)
                    kind = 8; // the relief kinds
                const auto combiner = effect->GetCombiner();
                // An effect without a combiner is entered with opacity -1 and no mode. No opacity
                // from data.json gives that, so outside the relief kinds it shows up as a
                // difference.
                ours.push_back(
                    {kind, combiner ? int(std::lround(combiner->Opacity() * 100)) : -1,
                     combiner ? Zorpa::Document::BlendModeDisplayName(combiner->Mode()).toLower() : QString()});
            }
            // Relief effects blend highlight and shadow apart: their kind is
            // compared alone.
            for (auto* list : {&expected, &ours})
                for (EffectSummary& s : *list)
                    if (s.kind == 8) {
                        // Cleared in both lists, which leaves the kind as the one field that can
                        // differ for a relief effect.
                        s.opacityPercent = 0;
                        s.mode.clear();
                    }
            // The JSON object is walked in the order of its keys and ours in the order of the
            // layer's effects, so neither order can be relied on. Sorting keeps duplicates: two
            // drop shadows must still meet two.
            std::sort(expected.begin(), expected.end());
            std::sort(ours.begin(), ours.end());
            ++layersCompared;
            // The lambda runs when the check fails, and prints both lists as kind/percent/mode, so
            // a 75 % multiply drop shadow reads 2/75/multiply.
            EXPECT_TRUE(expected == ours) << [&] {
                std::string s = "data.json:";
                for (const auto& e : expected)
                    s += " " + std::to_string(e.kind) + "/" + std::to_string(e.opacityPercent) + "/" +
                         e.mode.toStdString();
                s += "\nours:";
                for (const auto& e : ours)
                    s += " " + std::to_string(e.kind) + "/" + std::to_string(e.opacityPercent) + "/" +
                         e.mode.toStdString();
                return s;
            }();
        }
    }
    EXPECT_GE(layersCompared, 10);
}

namespace {

using Values = std::map<std::string, double>;

// The colour of data.json ({"r", "g", "b"} 0..255) as values "r", "g", "b".
void JsonColour(const QJsonObject& c, const char* prefix, Values& out)
{
    // A colour given in another model adds no values, so it is not compared. The prefix keeps two
    // colours of one effect apart, as in "highlight r" and "shadow r".
    if (c.contains("r"))
        for (const char* k : {"r", "g", "b"})
            out[std::string(prefix) + k] = c.value(k).toDouble();
}

void OurColour(const ColorExchange& c, const char* prefix, Values& out)
{
    // Model 2 is RGB with fractions, scaled here to the 0..255 of data.json. Another model adds
    // nothing, and a colour that data.json does give as RGB is then reported as a missing key.
    if (c.model == 2)
        for (int i = 0; i < 3; ++i)
            out[std::string(prefix) + "rgb"[i]] = c.values[i] * 255.0;
}

// The parameters data.json gives an effect, by our names; units are pixels,
// degrees and percent. An effect that uses the global light takes the
// document's angle and altitude (resources 1037 and 1049) in place of its
// own.
Values JsonEffectValues(int kind, const QJsonObject& e, const QJsonObject& resources)
{
    // The key names here must be spelled as in OurEffectValues, because the parameters test looks
    // each of them up there.
    Values v;
    const bool global = e.value("useGlobalLight").toBool();
    const auto angle = [&] { return global ? resources.value("globalAngle").toDouble() : e.value("angle").toDouble(); };
    // Lengths and percentages are objects with the number under "value". A key the file lacks adds
    // no entry and so is not compared, in place of being taken for 0.
    const auto px = [&](const char* key, const char* name) {
        if (e.contains(key))
            v[name] = e.value(key).toObject().value("value").toDouble();
    };
    switch (kind) {
    case 2:
    case 3:
        v["angle"] = angle();
        px("distance", "distance");
        px("size", "size");
        // data.json says "choke" for both shadows; our drop shadow calls the same setting spread.
        px("choke", kind == 2 ? "spread" : "choke");
        JsonColour(e.value("color").toObject(), "", v);
        break;
    case 5:
    case 6:
        px("size", "size");
        // Both glows keep this setting as spread, whatever the JSON key says.
        px("choke", "spread");
        // A fraction in data.json, a percentage in our parameters: 0.5 becomes 50.
        v["range"] = e.value("range").toDouble() * 100.0;
        JsonColour(e.value("color").toObject(), "", v);
        break;
    case 4:
        // Satin has no global light here: the effect's own angle is read directly and not through
        // the lambda above.
        v["angle"] = e.value("angle").toDouble();
        px("distance", "distance");
        px("size", "size");
        v["invert"] = e.value("invert").toBool();
        JsonColour(e.value("color").toObject(), "", v);
        break;
    case 1: JsonColour(e.value("color").toObject(), "", v); break;
    case 7: {
        px("size", "size");
        const QString position = e.value("position").toString();
        // Positions as our stroke numbers them: inside 0, centre 1, outside 2. Any other or
        // missing text falls to 1.
        v["position"] = position == "inside" ? 0 : position == "outside" ? 2 : 1;
        JsonColour(e.value("color").toObject(), "", v);
        break;
    }
    case 8:
        v["angle"] = angle();
        // Altitude follows the same rule as the angle: with the global light on, the document's
        // value replaces the effect's own.
        v["altitude"] = global ? resources.value("globalAltitude").toDouble() : e.value("altitude").toDouble();
        px("size", "size");
        // A missing direction means up. The flag is stored as 1 or 0 to fit in the map of doubles.
        v["up"] = e.value("direction").toString("up") == "up";
        JsonColour(e.value("highlightColor").toObject(), "highlight ", v);
        JsonColour(e.value("shadowColor").toObject(), "shadow ", v);
        break;
    default: break;
    }
    return v;
}

Values OurEffectValues(const Zorpa::Document::LayerEffect& effect)
{
    using namespace Zorpa::Document;
    Values v;
    // The reported type selects the static_cast, so a type and its class must agree. The maps may
    // hold more names than data.json gives, since the comparison runs over the JSON side.
    switch (effect.GetEffectType()) {
    case kEffectDropShadow: {
        const ShadowParams& p = static_cast<const DropShadow&>(effect).Params();
        v = {{"angle", p.angle}, {"distance", p.distance}, {"size", p.size}, {"spread", p.spread}};
        OurColour(p.colour, "", v);
        break;
    }
    case kEffectInnerShadow: {
        const InnerShadowParams& p = static_cast<const InnerShadow&>(effect).Params();
        v = {{"angle", p.angle}, {"distance", p.distance}, {"size", p.size}, {"choke", p.choke}};
        OurColour(p.colour, "", v);
        break;
    }
    case kEffectOuterGlow:
    case kEffectInnerGlow: {
        // The two glow classes are cast separately but share one parameter struct, so the rest of
        // the case serves both.
        const GlowParams& p = effect.GetEffectType() == kEffectOuterGlow
                                  ? static_cast<const OuterGlow&>(effect).Params()
                                  : static_cast<const InnerGlow&>(effect).Params();
        v = {{"size", p.size}, {"spread", p.spread}, {"range", p.range}};
        OurColour(p.colour, "", v);
        break;
    }
    case kEffectSatin: {
        const SatinParams& p = static_cast<const Satin&>(effect).Params();
        v = {{"angle", p.angle}, {"distance", p.distance}, {"size", p.size}, {"invert", p.invert}};
        OurColour(p.colour, "", v);
        break;
    }
    case kEffectColorOverlay: OurColour(static_cast<const ColorOverlay&>(effect).Params().colour, "", v); break;
    case kEffectColorStroke: {
        const StrokeParams& p = static_cast<const ColorStroke&>(effect).Params();
        v = {{"size", p.size}, {"position", p.position}};
        OurColour(p.colour, "", v);
        break;
    }
    case kEffectEmboss:
    case kEffectBevel:
    case kEffectScarf: {
        // The three relief kinds derive from BaseEmboss, which holds their parameters, so one cast
        // covers them.
        const ReliefParams& p = static_cast<const BaseEmboss&>(effect).Params();
        v = {{"angle", p.angle}, {"altitude", p.altitude}, {"size", p.size}, {"up", p.isUp}};
        OurColour(p.highlightColour, "highlight ", v);
        OurColour(p.shadowColour, "shadow ", v);
        break;
    }
    // An unlisted type leaves the map empty, and the first parameter looked up in it fails as
    // missing.
    default: break;
    }
    return v;
}

} // namespace

// The parameters of every enabled effect of data.json (angle, distance,
// size, spread or choke, range, inversion, stroke position, bevel altitude
// and direction, colours) equal our effect's of the same kind, within one
// unit (a level for colours): what the file stores as fractions rounds to
// our whole numbers.
TEST(PsdCorpusAgPsd, LayerEffectParametersEqualTheData)
{
    int compared = 0;
    for (const QString& name : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = CaseDir() + "/" + name;
        const QString src = SourceOf(dir);
        const QByteArray json = ReadFile(dir + "/data.json");
        if (src.isEmpty() || json.isEmpty() || !json.contains("\"effects\""))
            continue;
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        // The light shared by the document's effects is kept here and not in the layers, so it is
        // handed to JsonEffectValues with each effect.
        const QJsonObject resources = root.value("imageResources").toObject();
        std::vector<std::pair<QJsonObject, int>> want;
        JsonLayers(root.value("children").toArray(), 0, want);
        const LoadedDoc d = LoadDocument(ReadFile(src));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        std::vector<std::pair<const DocLayer*, int>> have;
        OurLayers(*d.doc->Root(), 0, have);
        ASSERT_EQ(have.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const QJsonObject effects = want[i].first.value("effects").toObject();
            SCOPED_TRACE(want[i].first.value("name").toString().toStdString());
            // Ours by kind, in their order.
            std::map<int, std::vector<Values>> ours;
            for (const auto& effect : have[i].first->Effects()) {
                int kind = effect->GetEffectType();
                // The same folding as in the test above, so that relief effects meet the "bevel"
                // key.
                if (kind == 0 || kind == 9)
                    kind = 8;
                ours[kind].push_back(OurEffectValues(*effect));
            }
            // Counts the effects already matched for each kind, so that the nth enabled effect of
            // a kind in data.json meets our nth of that kind.
            std::map<int, size_t> taken;
            for (auto it = effects.begin(); it != effects.end(); ++it) {
                const int kind = EffectKindOf(it.key());
                if (kind < 0)
                    continue;
                const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
                for (const QJsonValue& item : list) {
                    const QJsonObject e = item.toObject();
                    // Skipped before the counter moves: with an enabled, a disabled and an enabled
                    // drop shadow, the last is number 1 and is matched with our second.
                    if (!e.value("enabled").toBool() || (kind == 7 && e.value("fillType").toString("color") != "color"))
                        continue;
                    SCOPED_TRACE(it.key().toStdString());
                    const size_t n = taken[kind]++;
                    // A kind we lack altogether gets an empty list from operator[], so this check
                    // fails before anything is indexed.
                    ASSERT_LT(n, ours[kind].size()) << "effect missing";
                    const Values& mine = ours[kind][n];
                    // Runs over the JSON side, so each parameter given there must exist in ours.
                    for (const auto& [key, value] : JsonEffectValues(kind, e, resources)) {
                        const auto found = mine.find(key);
                        ASSERT_TRUE(found != mine.end()) << key;
                        EXPECT_LE(std::fabs(found->second - value), 1.0)
                            << key << ": ours " << found->second << ", data.json " << value;
                    }
                    ++compared;
                }
            }
        }
    }
    // Counts effects, not layers, and keeps the test from passing on an empty comparison.
    EXPECT_GE(compared, 20);
}

// The parameters of the adjustment layers data.json gives (case
// adjustment-layers) equal our adjustments': brightness/contrast, exposure,
// vibrance, posterize, threshold (0..255 as percent), invert, the composite
// channel of levels and curves (0..255 as fractions), colour balance,
// hue/saturation with its ranges and selective colour. Black & white, photo
// filter, channel mixer, gradient map and colour lookup have no adjustment
// class.
TEST(PsdCorpusAgPsd, AdjustmentParametersEqualTheData)
{
    using namespace Zorpa::Document;
    const QString dir = CaseDir() + "/adjustment-layers";
    const QJsonObject root = QJsonDocument::fromJson(ReadFile(dir + "/data.json")).object();
    // This test depends on one named case, so missing data is a failure here and not a reason to
    // skip.
    ASSERT_FALSE(root.isEmpty());
    std::vector<std::pair<QJsonObject, int>> want;
    JsonLayers(root.value("children").toArray(), 0, want);
    const LoadedDoc d = LoadDocument(ReadFile(SourceOf(dir)));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    std::vector<std::pair<const DocLayer*, int>> have;
    OurLayers(*d.doc->Root(), 0, have);
    ASSERT_EQ(have.size(), want.size());
    int compared = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const QJsonObject a = want[i].first.value("adjustment").toObject();
        // Layers without an "adjustment" object are not adjustment layers in data.json and are
        // passed over.
        if (a.isEmpty())
            continue;
        const QString type = a.value("type").toString();
        static const QStringList kCompared = {"brightness/contrast", "exposure",       "vibrance",       "posterize",
                                              "threshold",           "invert",         "levels",         "curves",
                                              "color balance",       "hue/saturation", "selective color"};
        // Types outside the list are skipped before the cast below, which would fail for a layer
        // with no adjustment behind it.
        if (!kCompared.contains(type))
            continue;
        SCOPED_TRACE(type.toStdString());
        const auto* layer = dynamic_cast<const AdjustLayer*>(have[i].first);
        ASSERT_TRUE(layer && layer->GetAdjustment()) << "not an adjustment layer";
        // A plain pointer to what the layer owns; it is valid as long as the document d. Each
        // branch casts it to the class its type calls for, and a null result means the file was
        // read as another adjustment.
        const Adjustment* ours = layer->GetAdjustment().get();
        if (type == "brightness/contrast") {
            const auto* b = dynamic_cast<const Adjustment_BrightnessContrast*>(ours);
            ASSERT_TRUE(b);
            EXPECT_DOUBLE_EQ(b->params.brightness, a.value("brightness").toDouble());
            EXPECT_DOUBLE_EQ(b->params.contrast, a.value("contrast").toDouble());
        } else if (type == "exposure") {
            const auto* e = dynamic_cast<const Adjustment_Exposure*>(ours);
            ASSERT_TRUE(e);
            // The tolerance allows for the rounding of stored fractions; brightness and contrast
            // above are expected to match exactly.
            EXPECT_NEAR(e->params.exposure, a.value("exposure").toDouble(), 1e-4);
            EXPECT_NEAR(e->params.offset, a.value("offset").toDouble(), 1e-4);
            EXPECT_NEAR(e->params.gamma, a.value("gamma").toDouble(), 1e-4);
        } else if (type == "vibrance") {
            const auto* v = dynamic_cast<const Adjustment_VibranceSaturation*>(ours);
            ASSERT_TRUE(v);
            EXPECT_DOUBLE_EQ(v->params.vibrance, a.value("vibrance").toDouble());
            EXPECT_DOUBLE_EQ(v->params.saturation, a.value("saturation").toDouble());
        } else if (type == "posterize") {
            const auto* p = dynamic_cast<const Adjustment_Posterize*>(ours);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->levels, a.value("levels").toInt());
        } else if (type == "threshold") {
            const auto* t = dynamic_cast<const Adjustment_Threshold*>(ours);
            ASSERT_TRUE(t);
            // 0..255 becomes a whole percentage: a level of 128 is 50.2 and must be kept as 50.
            EXPECT_EQ(t->level, int(std::lround(a.value("level").toDouble() * 100.0 / 255.0)));
        } else if (type == "levels") {
            // The composite channel (0); the file's channels the same way.
            const auto* l = dynamic_cast<const Adjustment_Levels*>(ours);
            ASSERT_TRUE(l);
            const QJsonObject rgb = a.value("rgb").toObject();
            // Key 0 is the composite channel, which data.json calls "rgb". It is looked up with
            // find, so that a missing channel fails the test and is not created.
            const auto it = l->channels.find(0);
            ASSERT_TRUE(it != l->channels.end());
            // Our end points are fractions, so 0.5 would be 127.5 in the units of data.json. Gamma
            // below is a plain factor on both sides and is not scaled.
            EXPECT_NEAR(it->second.SrcDark * 255.0, rgb.value("shadowInput").toDouble(), 1e-3);
            EXPECT_NEAR(it->second.SrcLight * 255.0, rgb.value("highlightInput").toDouble(), 1e-3);
            EXPECT_NEAR(it->second.DstDark * 255.0, rgb.value("shadowOutput").toDouble(), 1e-3);
            EXPECT_NEAR(it->second.DstLight * 255.0, rgb.value("highlightOutput").toDouble(), 1e-3);
            EXPECT_NEAR(it->second.Gamma, rgb.value("midtoneInput").toDouble(), 1e-3);
        } else if (type == "curves") {
            const auto* c = dynamic_cast<const Adjustment_Curves*>(ours);
            ASSERT_TRUE(c);
            const QJsonArray points = a.value("rgb").toArray();
            const auto it = c->channels.find(0);
            ASSERT_TRUE(it != c->channels.end());
            // Points are compared in pairs, so equal counts are required before the loop indexes
            // ours.
            ASSERT_EQ(it->second.points.size(), size_t(points.size()));
            for (int k = 0; k < points.size(); ++k) {
                EXPECT_NEAR(it->second.points[size_t(k)].x * 255.0, points[k].toObject().value("input").toDouble(),
                            1e-3);
                EXPECT_NEAR(it->second.points[size_t(k)].y * 255.0, points[k].toObject().value("output").toDouble(),
                            1e-3);
            }
        } else if (type == "color balance") {
            const auto* b = dynamic_cast<const Adjustment_ColorBalance*>(ours);
            ASSERT_TRUE(b);
            // Each range is three numbers in the fixed order cyan-red, magenta-green, yellow-blue;
            // the pointers refer to the arrays inside the adjustment.
            const std::pair<const char*, const int32_t*> ranges[] = {
                {"shadows", b->params.shadows}, {"midtones", b->params.midtones}, {"highlights", b->params.highlights}};
            for (const auto& [range, values] : ranges) {
                const QJsonObject o = a.value(range).toObject();
                EXPECT_EQ(values[0], o.value("cyanRed").toInt()) << range;
                EXPECT_EQ(values[1], o.value("magentaGreen").toInt()) << range;
                EXPECT_EQ(values[2], o.value("yellowBlue").toInt()) << range;
            }
            EXPECT_EQ(b->params.preserveLuminosity, a.value("preserveLuminosity").toBool());
        } else if (type == "hue/saturation") {
            // Hue in radians, saturation and lightness as fractions; the
            // range corners as their angle less pi.
            const auto* h = dynamic_cast<const Adjustment_HueSaturation*>(ours);
            ASSERT_TRUE(h);
            // The position in this list is the index into params.ranges: master is 0 and the six
            // colours follow, so the order must not change.
            const char* names[] = {"master", "reds", "yellows", "greens", "cyans", "blues", "magentas"};
            for (int k = 0; k < 7; ++k) {
                SCOPED_TRACE(names[k]);
                const QJsonObject o = a.value(names[k]).toObject();
                const HueRange& r = h->params.ranges[size_t(k)];
                EXPECT_NEAR(r.hue * 180.0 / M_PI, o.value("hue").toDouble(), 1e-3);
                EXPECT_NEAR(r.saturation * 100.0, o.value("saturation").toDouble(), 1e-3);
                EXPECT_NEAR(r.lightness * 100.0, o.value("lightness").toDouble(), 1e-3);
                // The master range covers all hues and has no corners to compare.
                if (k == 0)
                    continue;
                const float corners[] = {r.pH0, r.pH1, r.pH2, r.pH3};
                const char* keys[] = {"a", "b", "c", "d"};
                for (int c = 0; c < 4; ++c) {
                    // A corner at 315 degrees in data.json is expected at 135 on our side, about
                    // 2.356 radians.
                    const double want = o.value(keys[c]).toDouble() - 180.0;
                    // Angles that differ by a full turn are equal: remainder folds the difference
                    // into -180..180, so 180 against -180 gives 0 and not 360.
                    EXPECT_NEAR(std::remainder(corners[c] * 180.0 / M_PI - want, 360.0), 0.0, 1e-2) << keys[c];
                }
            }
        } else if (type == "selective color") {
            // Shifts as fractions (1 = +100 %), nine ranges.
            const auto* c = dynamic_cast<const Adjustment_SelectiveColor*>(ours);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->params.relative, a.value("mode").toString() == "relative");
            // As with the hues, the position is the index into params.ranges, and the four inks
            // below index the second dimension in the order c, m, y, k.
            const char* names[] = {"reds",     "yellows", "greens",   "cyans", "blues",
                                   "magentas", "whites",  "neutrals", "blacks"};
            for (int k = 0; k < 9; ++k) {
                const QJsonObject o = a.value(names[k]).toObject();
                const char* inks[] = {"c", "m", "y", "k"};
                for (int n = 0; n < 4; ++n)
                    EXPECT_NEAR(c->params.ranges[k][n] * 100.0, o.value(inks[n]).toDouble(), 1e-3)
                        << names[k] << " " << inks[n];
            }
        } else {
            // After the list above, "invert" is the one type that can get here; it has no
            // parameters, so its class is all there is to check.
            EXPECT_TRUE(dynamic_cast<const Adjustment_Invert*>(ours));
        }
        ++compared;
    }
    // An exact count, unlike the minimums above: the case is fixed, and an adjustment that was
    // dropped or given an unknown type name would change it.
    EXPECT_EQ(compared, 11);
}
