// Whole native documents: a layered document saved, loaded and saved again
// gives the same bytes and the same layers, pixels, masks, blend settings,
// selections, paths, metadata and profile; tiles shared in memory are
// stored once and shared again after loading; damaged files give an error.
#include "fileformat/native/FileFormatZorpa.h"

#include "common/TestPaths.h"
#include "cmm/IccProfile.h"
#include "datastorage/DataChannel.h"
#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"
#include "document/VPath.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// Builds documents in memory, saves them through FileFormatZorpa into a byte array, loads that
// array and compares the result with the source, part by part and then byte for byte. Pattern,
// Mask and Path give repeatable contents, MakeDocument joins them into a layered document, and
// Save and Load wrap one pass each through a fresh format object. SameChannel and SamePlane
// compare raw bytes. Other tests feed cut or altered bytes to Load, or save a flat image with
// chosen metadata. W and H are the canvas size which MakeDocument and the composites share, so
// both must change together.
constexpr int W = 150, H = 100;

// Fills the channels the plane has with bytes that depend on column, row, channel id and seed, so
// swapped rows, channels or layers show up as differences. With seed 1, channel 2 and row 0 the
// first bytes are 2*17 + 29 = 63, then 66, then 69. The formula runs over bytes, not samples, so
// wider channel types get different high and low bytes too.
void Pattern(PixelPlane& plane, int seed)
{
    for (int id = 1; id < 31; ++id) {
        if (!plane.HasChannel(id))
            continue;
        DataChannel* ch = plane.GetChannelForWrite(id);
        const int es = ch->elementSize();
        std::vector<uint8_t> row(size_t(ch->width()) * es);
        for (int y = 0; y < ch->height(); ++y) {
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = uint8_t((i * 3 + size_t(y) * 5 + size_t(id) * 17 + size_t(seed) * 29) & 0xFF);
            // Channel 13 starts each row with up to 40 full bytes: 40 pixels at 8 bits, 20 at 16
            // and 10 at 32. The min keeps the fill inside rows shorter than 40 bytes.
            if (id == 13)
                std::fill(row.begin(), row.begin() + std::min<size_t>(row.size(), 40), uint8_t(0xFF));
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, ch->width(), y + 1), row.data(),
                                 unsigned(row.size()));
        }
    }
}

RasterLayer::ptr_t Raster(const QString& name, const RasterLayer::PlaneHolder& plane)
{
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(name);
    // A null plane leaves the layer without data, which is how MakeDocument gets its "Empty"
    // layer.
    if (plane)
        layer->SetData(plane);
    return layer;
}

// Makes a mask whose rows all rise from 0 at the left to 255 at the right. For w = 80, x = 40
// gives 10200 / 79 = 129 and x = 79 gives 255. The max(1, w - 1) keeps a mask one pixel wide from
// dividing by zero.
DataChannel::ptr_t Mask(int w, int h)
{
    DataChannel::ptr_t mask(new DataChannel(QSize(w, h), -1));
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x)
            row[size_t(x)] = uint8_t((x * 255) / std::max(1, w - 1));
        DataStorage::setData(*mask, Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(), unsigned(w));
    }
    return mask;
}

DocPath::ptr_t Path(const QString& name, double x)
{
    DocPath::ptr_t path(new DocPath());
    path->SetName(name);
    // This is a reference to the path's own pointer, so detaching it and the writes that follow
    // act on the path and not on a local copy.
    DocPath::DataPtr& data = path->DataForWrite();
    data.Detach();
    data->posX = x;
    data->posY = 4.5;
    data->scaleX = 1.25;
    data->angle = 15.0f;
    data->paths.Reset(new DataStorage::VPaths);
    DataStorage::VPath::ptr_t vp(new DataStorage::VPath);
    for (int i = 0; i < 4; ++i) {
        // The two bits of i give the corners (10,10), (30,10), (10,30) and (30,30), in Z order and
        // not round the square. Only the first point has type 0.
        DataStorage::VPathPoint pt;
        pt.x = 10 + 20 * (i & 1);
        pt.y = 10 + 20 * (i >> 1);
        pt.type = i == 0 ? 0 : 1;
        vp->Points().push_back(pt);
    }
    vp->SetClosed(true);
    vp->SetName(name + " outline");
    data->paths->Paths().push_back(vp);
    return path;
}

// A document with every part this format keeps for raster documents.
DocumentPtr MakeDocument(int type)
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(type);
    doc->SetSize(QSize(W, H));
    QFile file(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. The
    // caller asserts that the profile is there before it goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray icc = file.readAll();
    EXPECT_FALSE(icc.isEmpty());
    doc->SetProfile(CMM::cIccProfile::FromMemory(icc.constData(), int32_t(icc.size())));
    MetaDataPtr meta(new MetaData());
    meta->MakeSection("/STD")->SetValue("XResolution", 300.0);
    meta->MakeSection("/STD")->SetValue("YResolution", 300.0);
    meta->MakeSection("/STD")->SetValue("ResolutionUnit", 2);
    meta->MakeSection("/STD")->SetValue("Make", QStringLiteral("Camera maker"));
    // As every document read from a file has them.
    meta->MakeSection("/STD")->SetValue("Width", uint(W));
    meta->MakeSection("/STD")->SetValue("Height", uint(H));
    meta->MakeSection("/EXIF")->SetValue("ExposureTime", 0.004);
    meta->MakeSection("/ZORPA")->SetValue("Guidelines", QStringLiteral("75:10:0;"));
    doc->SetMetaData(meta);

    RasterLayer::PlaneHolder background(new PixelPlane(DataStorage::kMaskRGB, type, QSize(W, H)));
    Pattern(*background, 1);
    RasterLayer::ptr_t bg = Raster(QStringLiteral("Background"), background);
    // Layers are added from the bottom up: each later one at this level lands in front of the
    // earlier ones, so the background ends as the last child of the root.
    doc->AddLayer(Layer::ptr_t(bg.get()), 0, 0, 0);

    LayerGroup::ptr_t group(new LayerGroup());
    group->SetName(QString::fromUtf8("Gruppe \xc3\xa4"));
    // The id returned here is the parent for the two layers added below; without it they would
    // land beside the group and not in it.
    const uint32_t groupId = doc->AddLayer(Layer::ptr_t(group.get()), 0, 0, 0);

    RasterLayer::PlaneHolder top(new PixelPlane(DataStorage::kMaskRGB, type, QSize(90, 70)));
    Pattern(*top, 2);
    RasterLayer::ptr_t a = Raster(QStringLiteral("Top"), top);
    // Quarters and halves are exact in binary, so the position can be compared with == after
    // loading. The negative y also puts part of the layer outside the canvas.
    a->SetPosition(12.25, -7.5);
    LayerCombiner::ptr_t c(new LayerCombiner());
    c->SetMode(10);
    c->SetOpacity(0.625f);
    c->SetFillOpacity(0.5f);
    a->SetCombiner(c);
    LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
    // The values differ within each range and between the two, so fields stored in the wrong order
    // don't compare equal.
    f->ThisLayer = {10, 20, 200, 250};
    f->UnderlyingLayer = {0, 5, 255, 255};
    a->SetBlendIf(f);
    a->SetMask(Layer::ChannelPtr(Mask(80, 60).get()));
    a->SetMaskOffset(5, 3);
    a->SetVectorMask(Path(QStringLiteral("vector mask"), 2.0));
    a->SetBlendChannels(0x2018);
    const uint32_t topId = doc->AddLayer(Layer::ptr_t(a.get()), groupId, 0, 0);

    // A copy sharing every tile of the layer above.
    RasterLayer::ptr_t copy = Raster(QStringLiteral("Top copy"), top);
    // Only the pixel plane is shared with "Top". Name, visibility and the settings made above stay
    // separate, so a loader that merged the two layers would be noticed.
    copy->SetVisible(false);
    const uint32_t copyId = doc->AddLayer(Layer::ptr_t(copy.get()), groupId, 0, 0);

    RasterLayer::ptr_t empty = Raster(QStringLiteral("Empty"), RasterLayer::PlaneHolder());
    doc->AddLayer(Layer::ptr_t(empty.get()), 0, 0, 0);

    for (int i = 0; i < 2; ++i) {
        Selection::ptr_t s(new Selection());
        s->SetName(QString("Selection %1").arg(i));
        // The ids are 3 and 5, not 1 and 2, so a loader that numbers selections afresh fails.
        // Widths of 40 and 41 and offsets of 2.75 and 3.75 tell the two apart.
        s->SetId(3 + 2 * i);
        s->SetChannel(Mask(40 + i, 30));
        s->SetOffset(2.75 + i, -0.5);
        doc->AddSelection(s, 0, 0);
    }
    doc->SetActiveSelection(5);
    doc->AddPath(Path(QStringLiteral("Path one"), 1.0), false, 0, 0);
    DocPath::ptr_t four = Path(QStringLiteral("Path four"), 9.0);
    four->SetId(4);
    doc->AddPath(four, true, 0, 0);
    doc->SetActivePath(4);
    // Taken as a copy, changed and set back as a whole, so the active selection and path chosen
    // just above are kept while the layer ids are replaced.
    ActiveLayers active = doc->Active();
    active.ids = {topId, copyId};
    doc->SetActiveLayers(active);
    return doc;
}

struct Saved
{
    bool ok = false;
    QByteArray bytes;
    QString error;
};

// Saves one document with the given composite. The options hold a plain pointer to the local
// buffer, so the buffer must outlive the Save call and the options must not be used after this
// function.
Saved Save(const DocumentPtr& doc, const PixelPlane& composite)
{
    FileFormatZorpa format;
    Saved s;
    SaveOptionsPtr options = format.CreateSaveOptions(2, doc->ChannelType(), doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    format.AttachLayers(options, states, composite);
    QBuffer buffer(&s.bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    s.ok = format.Save(options, nullptr);
    s.error = format.GetLastError();
    return s;
}

struct Loaded
{
    bool ok = false;
    LoadedDocumentList docs;
    QString error;
};

// Takes the bytes by value because QBuffer needs an array it may point to as non-const. Buffer and
// format are gone on return, so checks on the loaded documents run without their source.
Loaded Load(QByteArray bytes)
{
    FileFormatZorpa format;
    Loaded l;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    l.ok = format.LoadData(&buffer, l.docs, nullptr);
    l.error = format.GetLastError();
    return l;
}

bool SameChannel(const DataChannel* a, const DataChannel* b)
{
    // With at least one pointer null, a == b is true only if both are: two missing masks match,
    // one missing mask doesn't.
    if (!a || !b)
        return a == b;
    // Both row buffers are sized from a, so size and type must agree before a row of b is read
    // into one of them.
    if (a->size() != b->size() || a->type() != b->type())
        return false;
    const int es = a->elementSize();
    std::vector<uint8_t> ra(size_t(a->width()) * es), rb(ra.size());
    for (int y = 0; y < a->height(); ++y) {
        DataStorage::getData(*a, Zorpa::Detail::RectT<int>(0, y, a->width(), y + 1), ra.data(), unsigned(ra.size()));
        DataStorage::getData(*b, Zorpa::Detail::RectT<int>(0, y, b->width(), y + 1), rb.data(), unsigned(rb.size()));
        if (ra != rb)
            return false;
    }
    return true;
}

// Equal channel masks come first, so the loop needs to ask only a which channels exist. Both
// planes are passed by reference, so callers check their pointers before.
bool SamePlane(const PixelPlane& a, const PixelPlane& b)
{
    if (a.GetChannelMask() != b.GetChannelMask() || a.Size() != b.Size())
        return false;
    for (int id = 1; id < 31; ++id)
        if (a.HasChannel(id) && !SameChannel(a.GetChannel(id), b.GetChannel(id)))
            return false;
    return true;
}

// Returns null for a null pointer, a layer that is no group or an index past the end, so calls can
// be nested, as in Child(Child(root, 1), 1), with one check on the result.
const Layer* Child(const Layer* group, size_t i)
{
    auto* g = dynamic_cast<const LayerGroup*>(group);
    return g && i < g->Children().size() ? g->Children()[i].get() : nullptr;
}

// The parameter is the channel type, handed to the document and to its composite alike.
class NativeDocument : public ::testing::TestWithParam<int>
{};

TEST_P(NativeDocument, SavedLoadedAndSavedAgainGivesTheSameFileAndDocument)
{
    const int type = GetParam();
    const DocumentPtr doc = MakeDocument(type);
    ASSERT_TRUE(doc->Profile()) << "the test's colour profile did not load";
    PixelPlane composite(DataStorage::kMaskRGB, type, QSize(W, H));
    // Seed 7 differs from the seeds 1 and 2 of the layers, so layer pixels returned in place of
    // the stored composite would be noticed.
    Pattern(composite, 7);
    const Saved first = Save(doc, composite);
    ASSERT_TRUE(first.ok) << first.error.toStdString();

    const Loaded loaded = Load(first.bytes);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    ASSERT_EQ(loaded.docs.size(), 1u);
    const DocumentData& d = *loaded.docs[0].document;
    EXPECT_EQ(d.Size(), QSize(W, H));
    EXPECT_EQ(d.ChannelType(), type);
    EXPECT_EQ(d.ColorFormat(), doc->ColorFormat());
    ASSERT_TRUE(d.Profile());
    EXPECT_EQ(d.Profile()->IccBytes(), doc->Profile()->IccBytes());
    ASSERT_TRUE(d.Meta());
    EXPECT_EQ(d.Meta()->GetSection("/STD")->GetValue("Make").toString(), QStringLiteral("Camera maker"));
    EXPECT_EQ(d.Meta()->GetSection("/STD")->GetValue("XResolution").toDouble(), 300.0);
    EXPECT_EQ(d.Meta()->GetSection("/EXIF")->GetValue("ExposureTime").toDouble(), 0.004);
    // MakeDocument sets no such section; loading adds it. The byte comparison further down
    // requires that it doesn't alter the second file.
    EXPECT_EQ(d.Meta()->GetSection("/TMP/FileHints")->GetValue("FileFormat").toString(), QStringLiteral("Zorpa"));

    // The tree: Empty, Group (Top copy, Top), Background from the top.
    const LayerGroup* root = d.Root();
    ASSERT_EQ(root->Children().size(), 3u);
    const Layer* emptyRead = Child(root, 0);
    const Layer* groupRead = Child(root, 1);
    const Layer* bgRead = Child(root, 2);
    ASSERT_TRUE(emptyRead && groupRead && bgRead);
    EXPECT_EQ(emptyRead->Name(), QStringLiteral("Empty"));
    EXPECT_EQ(groupRead->Name(), QString::fromUtf8("Gruppe \xc3\xa4"));
    // The source group was given no combiner of its own, so this is the mode a plain group comes
    // back with.
    EXPECT_EQ(groupRead->Combiner()->Mode(), 1);
    EXPECT_EQ(bgRead->Name(), QStringLiteral("Background"));
    const auto* copyRead = dynamic_cast<const RasterLayer*>(Child(groupRead, 0));
    const auto* topRead = dynamic_cast<const RasterLayer*>(Child(groupRead, 1));
    ASSERT_TRUE(copyRead && topRead);
    EXPECT_EQ(topRead->Name(), QStringLiteral("Top"));
    EXPECT_FALSE(copyRead->IsVisible());
    // Index 1 of the root is the group. Inside it "Top copy" was added later and took index 0,
    // which moved "Top" to index 1.
    const Layer* topOrig = Child(Child(doc->Root(), 1), 1);
    EXPECT_EQ(topRead->Id(), topOrig->Id());
    EXPECT_EQ(topRead->Position(), QPointF(12.25, -7.5));
    EXPECT_EQ(topRead->MaskOffset(), QPointF(5, 3));
    EXPECT_EQ(topRead->BlendChannels(), 0x2018u);
    EXPECT_EQ(topRead->Combiner()->Mode(), 10);
    EXPECT_FLOAT_EQ(topRead->Combiner()->Opacity(), 0.625f);
    EXPECT_FLOAT_EQ(topRead->Combiner()->FillOpacity(), 0.5f);
    ASSERT_TRUE(topRead->BlendIf());
    EXPECT_TRUE(topRead->BlendIf()->IsEqual(*topOrig->BlendIf()));
    // The background was given no blend ranges, and loading must not make up any.
    EXPECT_FALSE(bgRead->BlendIf());
    EXPECT_TRUE(SameChannel(topRead->Mask().get(), topOrig->Mask().get()));
    ASSERT_TRUE(topRead->VectorMask());
    EXPECT_EQ(topRead->VectorMask()->Name(), QStringLiteral("vector mask"));
    ASSERT_TRUE(topRead->Data() && copyRead->Data());
    EXPECT_TRUE(SamePlane(*topRead->Data(), *static_cast<const RasterLayer*>(topOrig)->Data()));
    EXPECT_TRUE(SamePlane(*static_cast<const RasterLayer*>(bgRead)->Data(),
                          *static_cast<const RasterLayer*>(Child(doc->Root(), 2))->Data()));
    // The copy's tiles are the tiles of the layer it was copied from.
    for (int id : {2, 3, 4, 13})
        EXPECT_EQ(topRead->Data()->GetChannel(id)->tileAt(0), copyRead->Data()->GetChannel(id)->tileAt(0));
    // The active layers are held by id, so this also depends on the layers getting back the ids
    // they were saved with.
    EXPECT_EQ(d.Active().ids, doc->Active().ids);

    // Selections and paths keep their ids, names, positions and masks.
    ASSERT_EQ(d.Selections().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(d.Selections()[i]->Id(), doc->Selections()[i]->Id());
        EXPECT_EQ(d.Selections()[i]->Name(), doc->Selections()[i]->Name());
        EXPECT_EQ(d.Selections()[i]->Offset(), doc->Selections()[i]->Offset());
        EXPECT_TRUE(SameChannel(d.Selections()[i]->Channel().get(), doc->Selections()[i]->Channel().get()));
    }
    // 5 is the id of the second selection (3 + 2 * 1), not its index.
    EXPECT_EQ(d.Active().activeSelection, 5);
    ASSERT_EQ(d.Paths().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(d.Paths()[i]->Id(), doc->Paths()[i]->Id());
        EXPECT_EQ(d.Paths()[i]->Name(), doc->Paths()[i]->Name());
        EXPECT_EQ(d.Paths()[i]->Data()->posX, doc->Paths()[i]->Data()->posX);
        EXPECT_EQ(d.Paths()[i]->Data()->paths->Paths().size(), 1u);
    }
    EXPECT_EQ(d.Active().activePath, 4);

    // The loaded document writes the same bytes.
    const Saved second = Save(loaded.docs[0].document, composite);
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(second.bytes.size(), first.bytes.size());
    // Compared inside EXPECT_TRUE so that a failure doesn't print both files; the size check
    // before it gives the short hint.
    EXPECT_TRUE(second.bytes == first.bytes);

    // The composite and the preview.
    FileFormatZorpa format;
    QByteArray bytes = first.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    // This reads the flat picture. It must equal the composite given to Save, which was never
    // computed from the layers.
    ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
        << format.GetLastError().toStdString();
    EXPECT_TRUE(SamePlane(plane, composite));
    ASSERT_TRUE(profile);
    EXPECT_EQ(meta->GetSection("/STD")->GetValue("Width").toUInt(), uint(W));
    FileFormatBase::ImageInfo info;
    // The buffer is used again without going back to its start, so GetImageInfo must cope with the
    // position LoadPlane leaves.
    ASSERT_TRUE(format.GetImageInfo(&buffer, info));
    EXPECT_EQ(info.width, W);
    EXPECT_EQ(info.height, H);
    EXPECT_EQ(info.colorModel, 2);
    // Type -1 means 8 bits per sample, -2 means 16 and -3 means 32.
    EXPECT_EQ(info.bitsPerSample, type == -1 ? 8 : type == -2 ? 16 : 32);
}

INSTANTIATE_TEST_SUITE_P(Types, NativeDocument, ::testing::Values(-1, -2, -3));

TEST(NativeDocumentFile, AFlatImageIsOneRasterLayerOfIdOne)
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(70, 65));
    Pattern(plane, 3);
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, plane.Size(), kFeatureAll, 0, "Test");
    // AttachDocument takes a bare plane in place of a document; profile and metadata are both null
    // here, and the save must accept that.
    format.AttachDocument(options, plane, ProfilePtr(), MetaDataPtr());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    ASSERT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    const Loaded loaded = Load(bytes);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    const LayerGroup* root = loaded.docs.at(0).document->Root();
    ASSERT_EQ(root->Children().size(), 1u);
    const auto* layer = dynamic_cast<const RasterLayer*>(root->Children()[0].get());
    ASSERT_TRUE(layer && layer->Data());
    // Nobody set an id or a state, so both values checked here are the ones saving and loading
    // give by themselves.
    EXPECT_EQ(layer->Id(), 1u);
    EXPECT_EQ(layer->State(), uint32_t(kStateDefault));
    EXPECT_TRUE(SamePlane(*layer->Data(), plane));
}

TEST(NativeDocumentFile, SignatureAndDamagedFiles)
{
    FileFormatZorpa format;
    // One signature is a byte short, one has eight bytes with a wrong last one, and one is empty.
    // The three must end in the same message.
    for (const QByteArray& bad : {QByteArray("Zorpa\r\n"), QByteArray("Zorpa\r\n\x01", 8), QByteArray()}) {
        QByteArray copy = bad;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_FALSE(format.CheckSignature(&buffer));
        EXPECT_EQ(format.GetLastError(), QStringLiteral("Bad File Format"));
    }
    // A file of no document: "Damaged file!" in the directory's place.
    QByteArray none(ZorpaFileStruct::kMagic, 8);
    // Ten bytes follow the eight of the signature, so the check of the signature passes and the
    // error comes from the block directory behind it.
    none += QByteArray::fromHex("00000000000004000000");
    const Loaded l = Load(none);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, QStringLiteral("Damaged file! [block directory] the file holds no document block"));

    // Every cut and a sweep of byte changes gives a result or an error,
    // never a crash or a hang.
    const DocumentPtr doc = MakeDocument(-1);
    PixelPlane composite(DataStorage::kMaskRGB, -1, QSize(W, H));
    Pattern(composite, 7);
    const Saved s = Save(doc, composite);
    ASSERT_TRUE(s.ok);
    int failures = 0;
    // Starting at 8 keeps the signature whole, so the cuts reach the code behind it. The odd step
    // makes them fall at changing alignments.
    for (int cut = 8; cut < s.bytes.size(); cut += 61) {
        const Loaded t = Load(s.bytes.left(cut));
        // A cut file may still load, so success is no failure of the test. A failed load must give
        // a message, and at least one cut has to fail.
        failures += !t.ok;
        if (!t.ok) {
            EXPECT_FALSE(t.error.isEmpty());
        }
    }
    EXPECT_GT(failures, 0);
    for (int at = 8; at < s.bytes.size(); at += 89) {
        QByteArray changed = s.bytes;
        // Inverting all bits is sure to change the byte, whatever it held. The load may still
        // succeed, so only a failure without a message counts against it.
        changed[at] = char(~uint8_t(changed[at]));
        const Loaded t = Load(changed);
        if (!t.ok) {
            EXPECT_FALSE(t.error.isEmpty()) << at;
        }
    }
}

// A small flat document with the metadata given, saved.
QByteArray FlatFile(int w, int h, const MetaDataPtr& meta)
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(w, h));
    Pattern(plane, 5);
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, plane.Size(), kFeatureAll, 0, "Test");
    format.AttachDocument(options, plane, ProfilePtr(), meta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    // The bytes are returned even if the save failed; the caller's own load then fails as well.
    EXPECT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    return bytes;
}

TEST(NativeDocumentFile, OldGuidesBecomeGuidelinesAndAStoredResolutionIsKept)
{
    MetaDataPtr meta(new MetaData());
    // Two usable numbers with an empty entry and a word between and after them: 10 and 20.5 become
    // guidelines, the other two are dropped.
    meta->MakeSection("/ZORPA")->SetValue("GuidelinesHorz", QStringLiteral("10;;20.5;x"));
    meta->MakeSection("/STD")->SetValue("XResolution", 240.0);
    meta->MakeSection("/STD")->SetValue("YResolution", 240.0);
    meta->MakeSection("/STD")->SetValue("ResolutionUnit", 2);
    const QByteArray bytes = FlatFile(100, 80, meta);
    const Loaded l = Load(bytes);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    const MetaData::SectionPtr& own = l.docs.at(0).document->Meta()->GetSection("/ZORPA");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetValue("Guidelines").toString(), QStringLiteral("50:10:0;50:20.5:0;"));
    // The old key must be gone after loading, or the next save would hold the same guides twice.
    EXPECT_FALSE(own->HasValue("GuidelinesHorz"));

    // With a resolution in the metadata, 240 comes back; without one, the reader supplies 72.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        MetaDataPtr m(new MetaData());
        if (stored) {
            m->MakeSection("/STD")->SetValue("XResolution", 240.0);
            m->MakeSection("/STD")->SetValue("YResolution", 240.0);
        }
        QByteArray file = FlatFile(70, 40, m);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        FileFormatZorpa format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr read;
        ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, read, nullptr, nullptr));
        EXPECT_EQ(read->GetSection("/STD")->GetValue("XResolution").toDouble(), stored ? 240.0 : 72.0);
        // The metadata saved here had no Width, so the value comes from the picture's own size.
        EXPECT_EQ(read->GetSection("/STD")->GetValue("Width").toUInt(), 70u);
    }
}

} // namespace
