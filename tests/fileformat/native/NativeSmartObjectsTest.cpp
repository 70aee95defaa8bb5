// Smart objects in native documents: an embedded one with its own rendered
// plane, shown pixels and two smart filters (one masked, one switched off)
// and a linked one whose planes are one plane are saved, loaded and saved
// again with identical bytes, the same composite and every field; shared
// planes stay shared; damaged blocks end in an error.
#include "fileformat/native/FileFormatZorpa.h"

#include "common/TestPaths.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerCombiner.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"

#include <QBuffer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// Composite sizes its buffer from these constants, 200 * 120 * 4 = 96000 bytes, so a document it
// draws must have this size.
constexpr int W = 200, H = 120;

// Makes a repeatable picture from a formula, so two calls with equal arguments give equal pixels.
// Channel 13 takes the alpha: with withAlpha the last nine columns are 0 (x 71 to 79 for a width
// of 80), the rest 255. The seed shifts the colours: channel 2 at x 10, y 2 with seed 1 is 10 * 3
// + 2 * 3 + 50 = 86.
RasterLayer::PlaneHolder Picture(int w, int h, int seed, bool withAlpha = true)
{
    RasterLayer::PlaneHolder plane(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(w, h)));
    std::vector<uint8_t> row(static_cast<size_t>(w));
    for (int id : {2, 3, 4, 13}) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                row[size_t(x)] = id == 13 ? uint8_t(withAlpha && x > w - 10 ? 0 : 255)
                                          : uint8_t((x * (id + 1) + y * 3 + seed * 50) & 0xFF);
            // Writes one row per call; the rectangle's right and bottom edges are exclusive, so y
            // to y + 1 is a single row.
            DataStorage::setData(*plane->GetChannelForWrite(id), IntRect(0, y, w, y + 1), row.data(), unsigned(w));
        }
    }
    return plane;
}

// The mask is partly filled: value 180 in a block of 40 by 25 pixels inside a 60 by 40 channel.
// Its size differs from the planes it goes with, so a mask read back with a plane's size would be
// noticed.
Selection::ptr_t FilterMask(uint32_t id)
{
    Selection::ptr_t s(new Selection());
    s->SetName(QStringLiteral("filter mask"));
    s->SetId(int32_t(id));
    DataChannel::ptr_t ch(new DataChannel(QSize(60, 40), -1));
    const uint8_t v = 180;
    DataStorage::fillRect(*ch, IntRect(10, 5, 50, 30), &v);
    s->SetChannel(ch);
    return s;
}

SmartObjectLayer::ptr_t Embedded()
{
    SmartObjectLayer::ptr_t so(new SmartObjectLayer());
    so->SetName(QStringLiteral("Embedded"));
    // The length of 40 has to be given: without it QByteArray would stop at the zero byte and keep
    // 27 bytes. The content then tests that the stored file is treated as raw bytes, not as text.
    so->embeddedFile = QByteArray("\x89PNG\r\n\x1a\n fake source bytes \0 with a zero", 40);
    // Content, rendered and shown planes get the seeds 1, 2 and 3, so planes swapped while saving
    // or loading give different pixels.
    so->contentPlane = Picture(80, 50, 1);
    so->renderedPlane = Picture(90, 60, 2);
    so->angle = 7.5f;
    so->scaleX = 1.125;
    so->scaleY = 1.2;
    so->shearX = 0.05;
    so->perspY = 0.0001;
    so->placementPosition = QPointF(30.25, 20.5);
    // Set to a value that stands out, so the test can tell that the field is carried through the
    // file.
    so->reserved = 9;
    SmartFilter blur;
    blur.filterId = QStringLiteral("gaussian-blur");
    blur.title = QStringLiteral("Gaussian Blur");
    blur.parameters = QByteArray("<settings><radius>4.5</radius></settings>");
    blur.blend = LayerCombiner::ptr_t(new LayerCombiner());
    blur.blend->SetMode(10);
    blur.blend->SetOpacity(0.75f);
    blur.mask = FilterMask(0x01000000u);
    SmartFilter off;
    // The second filter has neither parameters nor a mask, so the absent parts of a filter are
    // stored next to a filter that has them. Its title holds a character outside ASCII.
    off.disabled = true;
    off.filterId = QStringLiteral("noise");
    off.title = QString::fromUtf8("Rauschen \xc3\xbc");
    off.blend = LayerCombiner::ptr_t(new LayerCombiner());
    so->filters = {blur, off};
    so->SetData(Picture(90, 60, 3));
    so->SetPosition(30.25, 20.5);
    // Mixed on and off states, so that the comparison of Flags() after loading covers bits of both
    // kinds.
    so->SetFiltersSwitchedOff(true);
    so->SetFiltersDue(true);
    so->SetRenderedBoundsStale(false);
    return so;
}

SmartObjectLayer::ptr_t Linked()
{
    SmartObjectLayer::ptr_t so(new SmartObjectLayer());
    so->SetName(QStringLiteral("Linked"));
    so->linkPath = QStringLiteral("/photos/source image.tif");
    // Larger than 32 bits can hold: cut to 32 bits it would come back as 3197704724.
    so->linkSize = 123456789012LL;
    // The 123 milliseconds at the end would be lost if the time were stored in whole seconds.
    so->linkTime = QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC);
    so->contentPlane = Picture(70, 40, 4);
    // The same plane sits in three places. EveryFieldComesBack compares the pointers after
    // loading, so this must stay a shared pointer and not become a copy with equal pixels.
    so->renderedPlane = so->contentPlane;
    so->SetData(so->contentPlane);
    so->placementPosition = QPointF(110, 60);
    so->SetPosition(110, 60);
    so->SetTreatedAsRaster(true);
    so->SetRenderedBoundsStale(false);
    return so;
}

DocumentPtr MakeDocument()
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(W, H));
    QFile icc(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    // A function that returns a value cannot use GoogleTest's ASSERT macros, so a missing profile
    // is recorded here as a failure and the function goes on.
    EXPECT_TRUE(icc.open(QIODevice::ReadOnly)) << icc.fileName().toStdString();
    const QByteArray iccBytes = icc.readAll();
    doc->SetProfile(CMM::cIccProfile::FromMemory(iccBytes.constData(), int32_t(iccBytes.size())));
    MetaDataPtr meta(new MetaData());
    meta->MakeSection("/STD")->SetValue("Width", uint(W));
    meta->MakeSection("/STD")->SetValue("Height", uint(H));
    doc->SetMetaData(meta);
    // Later layers go beneath earlier ones, so Linked lies on top, Embedded under it and the
    // opaque background, added last, at the bottom. Both objects reach past each other, so hiding
    // either one changes the picture.
    for (const SmartObjectLayer::ptr_t& so : {Linked(), Embedded()}) {
        so->SetBlendChannels(DataStorage::kMaskRGB);
        doc->AddLayer(Layer::ptr_t(so.get()), 0, 0, 0);
    }
    RasterLayer::ptr_t bg(new RasterLayer());
    bg->SetName(QStringLiteral("Background"));
    bg->SetData(Picture(W, H, 5, false));
    doc->AddLayer(Layer::ptr_t(bg.get()), 0, 0, 0);
    return doc;
}

// Writes the document through the layered route into memory. Any failure gives an empty array,
// even if some bytes were written before it, so callers test isEmpty() and print error.
QByteArray Save(const DocumentPtr& doc, QString* error = nullptr)
{
    FileFormatZorpa format;
    // A blank plane of the document's size stands for the flattened picture; the round trip
    // compares layers, and this plane is the same for both saves.
    const PixelPlane composite(DataStorage::kMaskRGB, -1, doc->Size());
    SaveOptionsPtr options = format.CreateSaveOptions(2, doc->ChannelType(), doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    // The layers have to be attached before Save, which receives nothing but the options.
    format.AttachLayers(options, states, composite);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    const bool ok = format.Save(options, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok ? bytes : QByteArray();
}

// bytes is taken by value because QBuffer needs an array it can point to without const. Null means
// a failed load or a load that gave no document.
DocumentPtr Load(QByteArray bytes, QString* error = nullptr)
{
    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    const bool ok = format.LoadData(&buffer, docs, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok && !docs.empty() ? docs[0].document : DocumentPtr();
}

// Draws the document through a WorkSpace. The result is a reference obtained from ws, so the
// pixels are copied out before ws ends.
std::vector<uint8_t> Composite(const DocumentPtr& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("c")}}, -1, QStringLiteral("c"), false);
    const PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    std::vector<uint8_t> bytes(size_t(W) * H * 4);
    DataStorage::getPlaneData(out, IntRect(0, 0, W, H), bytes.data(), unsigned(W * 4),
                              DataStorage::PixelFormat(DataStorage::kMaskRGB, -1));
    return bytes;
}

// A null plane gives an empty vector, so a plane missing on one side alone shows up as unequal. A
// plane of 90 by 60 gives 21600 bytes.
std::vector<uint8_t> Pixels(const PixelPlane* p)
{
    if (!p)
        return {};
    std::vector<uint8_t> bytes(size_t(p->Width()) * p->Height() * 4);
    DataStorage::getPlaneData(*p, IntRect(0, 0, p->Width(), p->Height()), bytes.data(), unsigned(p->Width() * 4),
                              DataStorage::PixelFormat(DataStorage::kMaskRGB, -1));
    return bytes;
}

// Looks at the direct children of the root, not inside groups. The first layer with the name
// decides: if it is of another kind the result is null. The pointer is not owning and needs the
// document to stay alive.
const SmartObjectLayer* Find(const DocumentData& doc, const QString& name)
{
    for (const Layer::ptr_t& l : doc.Root()->Children())
        if (l->Name() == name)
            return dynamic_cast<const SmartObjectLayer*>(l.get());
    return nullptr;
}

class NativeSmartObjects : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the profile registry exists before a document is
    // built or drawn.
    static void SetUpTestSuite() { DataStorage::cManagerCMM_Profile::Instance(); }
};

TEST_F(NativeSmartObjects, SavedLoadedAndSavedAgainGivesTheSameFileAndPicture)
{
    const DocumentPtr doc = MakeDocument();
    QString error;
    const QByteArray first = Save(doc, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    const DocumentPtr loaded = Load(first, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const QByteArray second = Save(loaded, &error);
    ASSERT_FALSE(second.isEmpty()) << error.toStdString();
    // The sizes are compared on their own because a failure then prints two numbers; the next
    // check would print no more than false.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second == first);
    const std::vector<uint8_t> picture = Composite(doc);
    EXPECT_TRUE(Composite(loaded) == picture);
    // Both smart objects show in it.
    for (const QString& name : {QStringLiteral("Embedded"), QStringLiteral("Linked")}) {
        // Proof that the picture comparison means something: with one smart object hidden the
        // picture must differ. A new document is built each time so that the hidden layer does not
        // carry over.
        const DocumentPtr without = MakeDocument();
        const_cast<SmartObjectLayer*>(Find(*without, name))->SetVisible(false);
        EXPECT_FALSE(Composite(without) == picture) << name.toStdString();
    }
}

TEST_F(NativeSmartObjects, EveryFieldComesBack)
{
    const DocumentPtr doc = MakeDocument();
    const DocumentPtr loaded = Load(Save(doc));
    ASSERT_TRUE(loaded);

    const SmartObjectLayer* e0 = Find(*doc, QStringLiteral("Embedded"));
    const SmartObjectLayer* e1 = Find(*loaded, QStringLiteral("Embedded"));
    ASSERT_TRUE(e0 && e1);
    // QByteArray compares length and content, so bytes after the embedded zero count as well.
    EXPECT_EQ(e1->embeddedFile, e0->embeddedFile);
    EXPECT_TRUE(e1->linkPath.isEmpty());
    // Exact comparison is right even for values such as 1.2: the file has to return the same bits,
    // not a nearby number.
    EXPECT_EQ(e1->angle, 7.5f);
    EXPECT_EQ(e1->scaleX, 1.125);
    EXPECT_EQ(e1->scaleY, 1.2);
    EXPECT_EQ(e1->shearX, 0.05);
    EXPECT_EQ(e1->perspY, 0.0001);
    EXPECT_EQ(e1->placementPosition, QPointF(30.25, 20.5));
    EXPECT_EQ(e1->Position(), QPointF(30.25, 20.5));
    EXPECT_EQ(e1->reserved, 9);
    // Every flag bit, the filters-off bit in the header and the rest beside.
    EXPECT_EQ(e1->Flags(), e0->Flags());
    EXPECT_EQ(e1->LayerType(), 8);
    EXPECT_EQ(Pixels(e1->contentPlane.get()), Pixels(e0->contentPlane.get()));
    EXPECT_EQ(Pixels(e1->renderedPlane.get()), Pixels(e0->renderedPlane.get()));
    EXPECT_EQ(Pixels(e1->Data().get()), Pixels(e0->Data().get()));
    ASSERT_EQ(e1->filters.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const SmartFilter& a = e0->filters[i];
        const SmartFilter& b = e1->filters[i];
        EXPECT_EQ(b.disabled, a.disabled);
        EXPECT_EQ(b.filterId, a.filterId);
        EXPECT_EQ(b.title, a.title);
        EXPECT_EQ(b.parameters, a.parameters);
        // Asserted before the two lines that dereference it; the mask, which may be absent, is
        // compared by presence first.
        ASSERT_TRUE(b.blend);
        EXPECT_EQ(b.blend->Mode(), a.blend->Mode());
        EXPECT_EQ(b.blend->Opacity(), a.blend->Opacity());
        EXPECT_EQ(bool(b.mask), bool(a.mask));
    }
    ASSERT_TRUE(e1->filters[0].mask);
    EXPECT_EQ(e1->filters[0].mask->Name(), QStringLiteral("filter mask"));
    EXPECT_EQ(e1->filters[0].mask->Channel()->size(), QSize(60, 40));

    const SmartObjectLayer* l0 = Find(*doc, QStringLiteral("Linked"));
    const SmartObjectLayer* l1 = Find(*loaded, QStringLiteral("Linked"));
    ASSERT_TRUE(l0 && l1);
    EXPECT_TRUE(l1->embeddedFile.isEmpty());
    EXPECT_EQ(l1->linkPath, l0->linkPath);
    EXPECT_EQ(l1->linkSize, 123456789012LL);
    EXPECT_EQ(l1->linkTime, l0->linkTime);
    EXPECT_EQ(l1->LayerType(), 1);
    EXPECT_EQ(l1->Flags(), l0->Flags());
    // One plane stays one plane.
    EXPECT_EQ(l1->renderedPlane.get(), l1->contentPlane.get());
    EXPECT_EQ(l1->Data().get(), l1->contentPlane.get());
    EXPECT_TRUE(l1->filters.empty());
}

// The added layer has a name and blend channels but no file, link, plane or filter, so it covers
// the stored form of absent parts. An unset link must come back as an invalid time and size -1,
// not as zero values.
TEST_F(NativeSmartObjects, ALinkWithoutTimeAndAnEmptySmartObjectStayReadable)
{
    DocumentPtr doc = MakeDocument();
    SmartObjectLayer::ptr_t bare(new SmartObjectLayer());
    bare->SetName(QStringLiteral("Bare"));
    bare->SetBlendChannels(DataStorage::kMaskRGB);
    doc->AddLayer(Layer::ptr_t(bare.get()), 0, 0, 0);
    QString error;
    const QByteArray first = Save(doc, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    const DocumentPtr loaded = Load(first, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const SmartObjectLayer* b = Find(*loaded, QStringLiteral("Bare"));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->linkTime.isValid());
    EXPECT_EQ(b->linkSize, -1);
    // Saving again gives equal bytes only if what was absent is still absent after loading.
    EXPECT_TRUE(Save(loaded) == first);
}

TEST_F(NativeSmartObjects, DamagedBlocksEndInAnError)
{
    const QByteArray bytes = Save(MakeDocument());
    ASSERT_FALSE(bytes.isEmpty());
    int failures = 0;
    // Some cuts may still load, so a document is accepted here; what counts is that a failed load
    // leaves a message. Steps of 97 bytes spread the cuts over the file at a bearable run time.
    for (int cut = 8; cut < bytes.size(); cut += 97) {
        QString error;
        if (!Load(bytes.left(cut), &error)) {
            ++failures;
            EXPECT_FALSE(error.isEmpty()) << cut;
        }
    }
    // Without one failed load the check inside the loop would never have run.
    EXPECT_GT(failures, 0);
    for (int at = 8; at < bytes.size(); at += 41) {
        QByteArray changed = bytes;
        // XOR with a nonzero value changes the byte whatever it held, for example 0x00 to 0xA5. No
        // count of failures is asked for here, since a changed byte may leave a readable document.
        changed[at] = char(changed[at] ^ 0xA5);
        QString error;
        if (!Load(changed, &error)) {
            EXPECT_FALSE(error.isEmpty()) << at;
        }
    }
}

} // namespace
