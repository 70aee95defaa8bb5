// Layer records into the layer tree: groups and their order, the record's
// settings (name, visibility, blend mode, opacity, fill, clipping, locks,
// Blend If, masks), every channel compression, and the files that must fail.
#include "PsdTestSupport.h"

#include "document/Adjustment.h"
#include "fileformat/psd/PsdLayerRecord.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <gtest/gtest.h>

using namespace PsdTest;
using namespace Zorpa::Document;
using DocLayer = Zorpa::Document::Layer;
using Zorpa::Document::FileFormat::kPsdFlagHidden;
using Zorpa::Document::FileFormat::kPsdFlagTransparencyProtected;
using Zorpa::Document::FileFormat::kPsdSectionClosedFolder;
using Zorpa::Document::FileFormat::kPsdSectionDivider;
using Zorpa::Document::FileFormat::kPsdSectionOpenFolder;
using namespace Zorpa::DataStorage;

namespace {

// A w x h layer at (x, y) whose channels hold one value each (file ids
// 0, 1, 2 and -1 for RGB).
PsdTest::Layer Pixels(const QByteArray& name, int x, int y, int w, int h, std::vector<int> values = {10, 20, 30, 255},
                      int compression = 1)
{
    PsdTest::Layer l;
    l.left = x;
    // Right and bottom are exclusive, so a width or height of 0 gives an empty rectangle, as the
    // adjustment layer tests use.
    l.top = y;
    l.right = x + w;
    l.bottom = y + h;
    l.name = name;
    // The order is relied on below: channels[0] is the transparency and channels[1] is red. Tests
    // erase or replace channels by these positions.
    const int16_t ids[] = {-1, 0, 1, 2};
    for (int16_t id : ids) {
        Channel c;
        c.id = id;
        c.compression = compression;
        // The transparency id -1 cannot index the vector and takes entry 3, so values needs at
        // least four entries even when the caller cares about one.
        const int v = values[size_t(id < 0 ? 3 : id)];
        c.rows = QByteArray(w * h, char(v));
        l.channels.push_back(c);
    }
    return l;
}

// A bounding divider or a folder record.
PsdTest::Layer Section(int type, const QByteArray& name = "", const char* blend = "pass")
{
    PsdTest::Layer l;
    // A divider ignores the name argument; its group is named by the folder record that comes
    // later in the file.
    l.name = type == kPsdSectionDivider ? QByteArray("</Layer group>") : name;
    Bytes data;
    // A divider's block is the type alone, four bytes. A folder adds a signature and the blend key
    // of the group, which is where "pass" reaches the combiner.
    data.u32(uint32_t(type));
    if (type != kPsdSectionDivider)
        data.key4("8BIM").key4(blend);
    l.blocks = Block("lsct", data.b);
    for (int16_t id : {-1, 0, 1, 2}) {
        Channel c;
        c.id = id;
        l.channels.push_back(c);
    }
    return l;
}

// Puts the records, given bottom first, on an 8 x 6 canvas. The composite must hold 8 * 6 * 3
// bytes, one plane for each of the three colours; changing the canvas means changing that size
// too.
File Doc(std::vector<PsdTest::Layer> layers)
{
    File f;
    f.width = 8;
    f.height = 6;
    f.layers = std::move(layers);
    f.composite = QByteArray(8 * 6 * 3, char(200));
    return f;
}

// Turns the tree into lines that compare in one step: two spaces for each level, top layer first,
// so the order is the reverse of the records given to Doc.
QStringList Tree(const DocumentData& doc)
{
    QStringList out;
    for (const Entry& e : Flatten(doc))
        out << QString(e.depth * 2, ' ') + e.layer->Name();
    return out;
}

// Returns the first match in Flatten's order, so names should be unique within a test. The list of
// entries is temporary, but the layer belongs to the document, and the pointer is good as long as
// that lives.
const DocLayer* Named(const DocumentData& doc, const QString& name)
{
    for (const Entry& e : Flatten(doc))
        if (e.layer->Name() == name)
            return e.layer;
    return nullptr;
}

} // namespace

TEST(PsdLayers, GroupsTakeTheRecordsBetweenTheirDividerAndFolderTopFirst)
{
    // Bottom first: A, divider, B, divider, C, folder Inner, D, folder Outer.
    const File f = Doc({Pixels("A", 0, 0, 2, 2), Section(kPsdSectionDivider), Pixels("B", 0, 0, 2, 2),
                        Section(kPsdSectionDivider), Pixels("C", 0, 0, 2, 2), Section(kPsdSectionOpenFolder, "Inner"),
                        Pixels("D", 0, 0, 2, 2), Section(kPsdSectionClosedFolder, "Outer")});
    const LoadedDoc d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // Works like a stack: Inner closes the nearest open divider and takes C, then Outer closes the
    // earlier one and takes B, Inner and D. A lies below both dividers and stays at the root.
    EXPECT_EQ(Tree(*d.doc), (QStringList{"Outer", "  D", "  Inner", "    C", "  B", "A"}));
    const DocLayer* outer = Named(*d.doc, "Outer");
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->LayerType(), 0);
    // Closed and open folder records differ in this one state; both still hold their layers.
    EXPECT_TRUE(outer->State() & kStateCollapsed);
    EXPECT_FALSE(Named(*d.doc, "Inner")->State() & kStateCollapsed);
    EXPECT_EQ(outer->Combiner()->Mode(), kModePassThrough);
}

TEST(PsdLayers, NestedGroupsWithTheBottomDividerFirstReadAsTheFileSays)
{
    // The outermost group's divider is the very first record, and the group
    // holds further groups and clipped layers flagged to blend as a group.
    File f = Doc({Section(kPsdSectionDivider), Section(kPsdSectionDivider), Pixels("Base", 0, 0, 2, 2),
                  Section(kPsdSectionOpenFolder, "Inner"), Pixels("Top", 0, 0, 2, 2),
                  Section(kPsdSectionOpenFolder, "Outer")});
    for (PsdTest::Layer& l : f.layers)
        l.blocks += Block("clbl", QByteArray("\x01\x00\x00\x00", 4));
    // Index 4 is Top, counting both dividers, Base and Inner before it. The layer below it inside
    // Outer is therefore a group, not a pixel layer.
    f.layers[4].clipping = 1;
    const LoadedDoc d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(Tree(*d.doc), (QStringList{"Outer", "  Top", "  Inner", "    Base"}));
    EXPECT_TRUE(Named(*d.doc, "Top")->State() & kStateClipped);
    // Being clipped comes from the record's clipping byte, blending as a group from its "clbl"
    // block; Top has both.
    EXPECT_TRUE(Named(*d.doc, "Top")->State() & kStateClippedAsGroup);
}

TEST(PsdLayers, AFolderWithoutAnOpenGroupIsADamagedFile)
{
    // The folder is the very first record, so no divider can be open yet. The whole load fails,
    // and the text gives the record's index and name.
    const LoadedDoc d = LoadDocument(Build(Doc({Section(kPsdSectionOpenFolder, "Lost"), Pixels("A", 0, 0, 1, 1)})));
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error.toStdString(), "Damaged file! [Layer tree] the folder record 0 'Lost' closes no group: no "
                                     "divider record opened one below it");
    // A divider whose folder is missing keeps the layers above it.
    const LoadedDoc e =
        LoadDocument(Build(Doc({Pixels("A", 0, 0, 1, 1), Section(kPsdSectionDivider), Pixels("B", 0, 0, 1, 1)})));
    ASSERT_TRUE(e.ok) << e.error.toStdString();
    // The unclosed divider still makes a group, with an empty name because the folder record that
    // would carry one is absent. B stands above the divider and goes inside; A stays outside.
    EXPECT_EQ(Tree(*e.doc), (QStringList{"", "  B", "A"}));
}

TEST(PsdLayers, RecordSettingsReachTheLayer)
{
    PsdTest::Layer l = Pixels("Settings", 2, 1, 3, 2);
    l.blend = "mul ";
    l.opacity = 128;
    l.flags = kPsdFlagHidden | kPsdFlagTransparencyProtected;
    l.clipping = 1;
    // Fill opacity, protection (pixels and position), a Unicode name.
    Bytes name;
    // The count is in UTF-16 units, five for this name, and has to match the loop below.
    name.u32(5);
    for (QChar c : QStringLiteral("Éclat"))
        name.u16(c.unicode());
    // Fill opacity is the first byte, 0x40 = 64, so 64 / 255 is expected. The protection value 6
    // is 2 + 4, two bits that become the pixel and position locks. The name block must win over
    // the record's plain "Settings", as the layer is looked up by the Unicode name.
    l.blocks =
        Block("iOpa", QByteArray("\x40\x00\x00\x00", 4)) + Block("lspf", Bytes().u32(6).b) + Block("luni", name.b);
    // Blend If: this layer 10..20 / 200..250, underlying default.
    l.ranges = QByteArray("\x0A\x14\xC8\xFA\x00\x00\xFF\xFF", 8);
    // Bottom is the control: it has no ranges of its own, and must end without a Blend If filter.
    const LoadedDoc d = LoadDocument(Build(Doc({Pixels("Bottom", 0, 0, 8, 6), l})));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    const DocLayer* layer = Named(*d.doc, QStringLiteral("Éclat"));
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_TRUE(layer->State() & kStateClipped);
    EXPECT_EQ(layer->Combiner()->Mode(), 11);
    EXPECT_FLOAT_EQ(layer->Combiner()->Opacity(), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(layer->Combiner()->FillOpacity(), 64.0f / 255.0f);
    EXPECT_EQ(layer->Locks(), kLockPixels | kLockPosition);
    ASSERT_TRUE(layer->BlendIf());
    // The bytes 0A 14 C8 FA are read in order as 10, 20, 200, 250. The next four, 00 00 FF FF, are
    // the full range and equal a default BlendIfRange.
    EXPECT_EQ(layer->BlendIf()->ThisLayer, (BlendIfRange{10, 20, 200, 250}));
    EXPECT_EQ(layer->BlendIf()->UnderlyingLayer, BlendIfRange());
    EXPECT_EQ(layer->Position(), QPointF(2, 1));
    // Default ranges make no filter.
    EXPECT_FALSE(Named(*d.doc, "Bottom")->BlendIf());
}

TEST(PsdLayers, EveryChannelCompressionGivesTheSamePixels)
{
    // The codes stand for raw, RLE, ZIP and ZIP with prediction. The expected pixels are the same
    // for all four, so a mistake in one decoder shows up alone.
    for (int compression : {0, 1, 2, 3}) {
        SCOPED_TRACE(compression);
        // The layer is wider than the 8 pixel canvas on purpose of the data, not the image: the
        // plane must keep all 70 columns, not be cut to the document.
        PsdTest::Layer l = Pixels("L", 1, 1, 70, 3, {5, 6, 7, 200}, compression);
        // A row that varies, so that runs and literals both occur.
        QByteArray red(70 * 3, '\0');
        for (int i = 0; i < red.size(); ++i)
            red[i] = char((i * 7) % 256);
        // Position 1 is red, because Pixels puts the transparency first. The other three channels
        // stay constant and supply the long runs.
        l.channels[1].rows = red;
        const LoadedDoc d = LoadDocument(Build(Doc({l})));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        const DocLayer* layer = Named(*d.doc, "L");
        ASSERT_TRUE(layer);
        const PixelPlane& p = layer->PixelData();
        ASSERT_EQ(p.Size(), QSize(70, 3));
        std::vector<int> want(red.size());
        // The cast matters where char is signed: entry 19 is 133 and would otherwise be compared
        // as -123.
        for (int i = 0; i < red.size(); ++i)
            want[size_t(i)] = uint8_t(red[i]);
        EXPECT_EQ(ChannelValues(p, kChannelRed), want);
        EXPECT_EQ(ChannelValues(p, kChannelBlue), std::vector<int>(210, 7));
        EXPECT_EQ(ChannelValues(p, kChannelAlpha), std::vector<int>(210, 200));
    }
}

TEST(PsdLayers, ALayerWithoutTransparencyIsOpaqueAndTheBackground)
{
    PsdTest::Layer l = Pixels("", 0, 0, 3, 2);
    // Alpha must then be made up by the loader: 3 * 2 = 6 pixels of 255.
    l.channels.erase(l.channels.begin()); // no -1 channel
    const LoadedDoc d = LoadDocument(Build(Doc({l})));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    const std::vector<Entry> all = Flatten(*d.doc);
    ASSERT_EQ(all.size(), 1u);
    // The record's name is empty, so this name is supplied on loading, together with the
    // transparency and position locks.
    EXPECT_EQ(all[0].layer->Name(), QStringLiteral("Background"));
    EXPECT_EQ(all[0].layer->Locks(), kLockTransparency | kLockPosition);
    EXPECT_EQ(ChannelValues(all[0].layer->PixelData(), kChannelAlpha), std::vector<int>(6, 255));
}

TEST(PsdLayers, UserMasksKeepTheirRectangleAndWhiteOutsideWhenTheDefaultIsWhite)
{
    for (int defaultColor : {0, 255}) {
        SCOPED_TRACE(defaultColor);
        PsdTest::Layer l = Pixels("M", 0, 0, 4, 4);
        // Mask rectangle (1, 1)-(3, 3), value 100 inside.
        l.mask = Bytes().u32(1).u32(1).u32(3).u32(3).u8(defaultColor).u8(0).u16(0).b;
        // The mask has its own rectangle: its rows hold 2 x 2 = 4 bytes, not the 16 of the layer.
        // Its channel comes after the four of the layer.
        Channel m;
        m.id = -2;
        m.compression = 0;
        m.rows = QByteArray(4, char(100));
        l.channels.push_back(m);
        const LoadedDoc d = LoadDocument(Build(Doc({l})));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        const DocLayer* layer = Named(*d.doc, "M");
        ASSERT_TRUE(layer && layer->Mask());
        EXPECT_TRUE(layer->BlendChannels() & Zorpa::DataStorage::kLayerMaskBit);
        if (defaultColor == 0) {
            // With a black default nothing has to be stored around the square, so the mask keeps
            // its small size and its offset from the file.
            EXPECT_EQ(layer->MaskOffset(), QPointF(1, 1));
            EXPECT_EQ(ChannelValues(*layer->Mask()), std::vector<int>(4, 100));
        } else {
            // Widened over the layer: white around the stored square.
            EXPECT_EQ(layer->MaskOffset(), QPointF(0, 0));
            // Four rows of four, with the stored 100s at columns and rows 1 and 2. If the mask
            // stayed 2 x 2, the white default outside it would be lost.
            const std::vector<int> want = {255, 255, 255, 255, 255, 100, 100, 255,
                                           255, 100, 100, 255, 255, 255, 255, 255};
            EXPECT_EQ(ChannelValues(*layer->Mask()), want);
        }
    }
}

TEST(PsdLayers, AdjustmentBlocksMakeAdjustmentLayers)
{
    PsdTest::Layer l = Pixels("Invert 1", 0, 0, 0, 0);
    // The block has no data: its key alone turns an empty pixel record into an adjustment layer.
    l.blocks = Block("nvrt", QByteArray());
    const LoadedDoc d = LoadDocument(Build(Doc({Pixels("Image", 0, 0, 8, 6), l})));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    const DocLayer* a = Named(*d.doc, "Invert 1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->LayerType(), 4);
}

// Adjustment layers stay where the file has them, also where they and the
// layer below carry "clbl" 1, as nearly every file's records do: a group
// of Normal mode around an adjustment layer and the layer below it would
// confine the adjustment to that layer, so an unclipped Invert over a
// small layer B would leave the background A outside B as it was. The
// compositor's clipping groups confine a clipped adjustment to its base.
TEST(PsdLayers, AdjustmentLayersStayWhereTheFileHasThem)
{
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "not clipped");
        PsdTest::Layer invert = Pixels("Invert 1", 0, 0, 0, 0);
        invert.blocks = Block("nvrt", QByteArray());
        invert.clipping = clipped ? 1 : 0;
        // B covers columns and rows 1 and 2, leaving most of A free, so one pixel on B and one
        // beside it tell whether the adjustment was confined.
        File f =
            Doc({Pixels("A", 0, 0, 8, 6, {200, 60, 30, 255}), Pixels("B", 1, 1, 2, 2, {20, 60, 230, 255}), invert});
        for (PsdTest::Layer& l : f.layers)
            l.blocks += Block("clbl", QByteArray("\x01\x00\x00\x00", 4));
        const LoadedDoc d = LoadDocument(Build(f));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(Tree(*d.doc), (QStringList{"Invert 1", "B", "A"}));

        Zorpa::Document::WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{d.doc, QStringLiteral("tree")}}, -1, QStringLiteral("tree"), false);
        const PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
        // The lookup below counts y * 8 + x and needs this width; (5, 4) is element 37 of 48.
        ASSERT_EQ(out.Size(), QSize(8, 6));
        // (5, 4) lies on A only, (1, 1) on B.
        const auto at = [&](int id, int x, int y) { return ChannelValues(out, id)[size_t(y * 8 + x)]; };
        const std::vector<int> outside = {at(kChannelRed, 5, 4), at(kChannelGreen, 5, 4), at(kChannelBlue, 5, 4)};
        const std::vector<int> inside = {at(kChannelRed, 1, 1), at(kChannelGreen, 1, 1), at(kChannelBlue, 1, 1)};
        // Unclipped, the invert reaches A: 255 - 200 = 55, 255 - 60 = 195, 255 - 30 = 225. Clipped
        // to B, it leaves A as stored.
        EXPECT_EQ(outside, clipped ? (std::vector<int>{200, 60, 30}) : (std::vector<int>{55, 195, 225}));
        // Over B the result is the same in both cases: 255 - 20 = 235, 195 and 255 - 230 = 25.
        EXPECT_EQ(inside, (std::vector<int>{235, 195, 25}));
    }
}

TEST(PsdLayers, PsbRecordsUseLongChannelLengthsAndShortBlockLengths)
{
    File f = Doc({Pixels("A", 0, 0, 3, 3), Pixels("B", 1, 1, 2, 2, {1, 2, 3, 4}, 1)});
    // Version 2 selects PSB, where channel lengths grow to eight bytes but this block's length
    // stays at four. Reading the wrong width for either would put what follows out of step.
    f.version = 2;
    for (PsdTest::Layer& l : f.layers)
        l.blocks = Block("lnsr", Bytes().key4("layr").b);
    const LoadedDoc d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(Tree(*d.doc), (QStringList{"B", "A"}));
    EXPECT_EQ(ChannelValues(Named(*d.doc, "B")->PixelData(), kChannelRed), std::vector<int>(4, 1));
}

TEST(PsdLayers, ANegativeLayerCountReadsThatManyRecords)
{
    File f = Doc({Pixels("A", 0, 0, 1, 1), Pixels("B", 0, 0, 1, 1), Pixels("C", 0, 0, 1, 1)});
    // The sign does not count towards the number: -3 still means the three records built above.
    f.layerCount = -3;
    const LoadedDoc d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(Tree(*d.doc), (QStringList{"C", "B", "A"}));
}

TEST(PsdLayers, AFlatFileIsOneBackgroundLayerHoldingTheComposite)
{
    File f = Doc({});
    const LoadedDoc d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    const std::vector<Entry> all = Flatten(*d.doc);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].layer->Name(), QStringLiteral("Background"));
    // 8 * 6 = 48 pixels of the composite's 200, since there is no layer record to take pixels
    // from. The new layer is also the selected one.
    EXPECT_EQ(ChannelValues(all[0].layer->PixelData(), kChannelGreen), std::vector<int>(48, 200));
    EXPECT_EQ(d.doc->Active().ids, std::vector<uint32_t>{all[0].layer->Id()});
}

TEST(PsdLayers, SelectedLayersComeFromTheSelectionResourceOrTheTargetLayer)
{
    // Resource 1069 lists layer id 7, the "lyid" of B.
    File f = Doc({Pixels("A", 0, 0, 1, 1), Pixels("B", 0, 0, 1, 1)});
    // The ids 3 and 7 are not valid indexes into two records, so a mix-up of id and index cannot
    // pass unnoticed.
    f.layers[0].blocks = Block("lyid", Bytes().u32(3).b);
    f.layers[1].blocks = Block("lyid", Bytes().u32(7).b);
    f.resources = Resource(1069, Bytes().u16(1).u32(7).b);
    LoadedDoc d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // The selection holds the document's own layer ids; the 7 from the file serves to find the
    // layer and is not compared itself.
    EXPECT_EQ(d.doc->Active().ids, std::vector<uint32_t>{Named(*d.doc, "B")->Id()});
    // Without it, the record whose index is resource 1024's value.
    f.resources = Resource(1024, Bytes().u16(0).b);
    // The new resource replaces the old one entirely. Index 0 is the bottom record, A, and must be
    // taken as a real index, not as "nothing selected".
    d = LoadDocument(Build(f));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.doc->Active().ids, std::vector<uint32_t>{Named(*d.doc, "A")->Id()});
}
