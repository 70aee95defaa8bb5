// What a workspace is made of: typed look-ups for writing, the smart-object
// look-up, the copy suffix, the thumbnail thread only when asked for.
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Checks look-ups and format rules of a workspace on a tiny document: raster layer 1 and smart
// object 2, built by Loaded with or without the thumbnail thread. Look-ups are judged by pointer
// identity, which shows whether the document was replaced or a layer copied.
// ComputeWorkingColorFormat is tested as a function of its arguments alone, while ViewColorFormat
// is read from a loaded workspace after a notification.
std::unique_ptr<WorkSpace> Loaded(bool thumbnails = false)
{
    DocumentData::ptr_t doc = NewDocument(16, 16);
    std::mt19937 rng(2);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 4, 4, {255}), 0, 0));
    SmartObjectLayer::ptr_t so(new SmartObjectLayer);
    so->SetId(2);
    Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(so.get()));
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), thumbnails);
    ws->SetDocuments({{doc, QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    return ws;
}

TEST(WorkSpaceObject, TypedLookUpsOfAnotherKindDetachNothing)
{
    auto ws = Loaded();
    ws->Commit(QStringLiteral("x"), QString(), 5);
    // Kept only as an address to compare: a look-up that detached the document would leave the
    // workspace holding another one.
    const DocumentData* before = ws->Document().get();
    struct Case
    {
        uint32_t id;
        bool shapes;
    };
    // Layer 1 is a raster and layer 2 a smart object, so neither is a shape or text layer; 99 and
    // 0 belong to no layer in the document.
    for (const Case& c : {Case{1, true}, Case{1, false}, Case{2, true}, Case{99, false}, Case{0, true}}) {
        // The document holder is passed in undetached, which leaves it to the look-up to detach
        // only once it has found a layer of the right kind.
        auto& holder = c.shapes ? ws->ShapesLayerForWrite(ws->DocumentForWrite(), c.id, 0)
                                : ws->TextOnPathLayerForWrite(ws->DocumentForWrite(), c.id, 0);
        EXPECT_FALSE(holder) << c.id;
        EXPECT_EQ(ws->Document().get(), before) << c.id; // not detached
    }
    // Leaves the step opened by Commit, which nothing was written to.
    ws->RevertToUndoPosition();
}

TEST(WorkSpaceObject, SmartObjectLookUp)
{
    auto ws = Loaded();
    // Same object as the document's own layer, not a copy.
    EXPECT_EQ(ws->FindSmartObjectLayer(2).get(), ws->Document()->FindLayer(2).get());
    EXPECT_FALSE(ws->FindSmartObjectLayer(1));
    EXPECT_FALSE(ws->FindSmartObjectLayer(7));
    // A workspace that was never given a document must answer with an empty pointer too.
    WorkSpace empty(int(QThread::NormalPriority), false);
    EXPECT_FALSE(empty.FindSmartObjectLayer(2));
}

TEST(WorkSpaceObject, CopySuffixAndThumbnailThread)
{
    const WorkSpace::CopySuffix suffix;
    EXPECT_EQ(suffix.text, QStringLiteral(" copy"));
    // Length of the text above with its leading space: one space and four letters.
    EXPECT_EQ(suffix.length, 5);
    EXPECT_EQ(suffix.counter, 0);
    // The temporary workspace lives until the end of the statement, and the renderer is only
    // compared with null, so no pointer outlives its owner.
    EXPECT_EQ(Loaded(false)->ThumbnailRenderer(), nullptr);
    EXPECT_NE(Loaded(true)->ThumbnailRenderer(), nullptr);
}

} // namespace

namespace {

TEST(WorkSpaceObject, WorkingColorFormatTable)
{
    struct Case
    {
        uint32_t working;
        uint32_t level;
        int previous;
        int document;
        bool keep;
        int expected;
        const char* what;
    };
    // The keep flag decides whether one channel may widen: 0x4 over an RGB view gives the whole
    // RGB mask without it and 0x2004 with it. Widening also needs a previous view that has the
    // channel, so red over CMYK stays 0x2004 even without the flag. Mask bits are added to the
    // colour model: 0xE01C is the 0x601C of the second row plus 0x8000.
    const Case cases[] = {
        {DataStorage::kMaskRGB, DataStorage::kMaskRGB, 0, DataStorage::kMaskRGB, true, DataStorage::kMaskRGB,
         "RGB composite"},
        {0x4000, DataStorage::kMaskRGB, DataStorage::kMaskRGB, DataStorage::kMaskRGB, true, 0x601C,
         "layer mask over an RGB view keeps RGB"},
        {0x4000, DataStorage::kMaskGray, DataStorage::kMaskRGB, DataStorage::kMaskRGB, true, 0x601C,
         "level of another model: the document's"},
        {0x4000, 0x0, 0x0, DataStorage::kMaskLab, true, 0x6E00, "nothing before: the document's"},
        {0x4, 0x0, DataStorage::kMaskRGB, DataStorage::kMaskRGB, false, DataStorage::kMaskRGB,
         "red alone widens to the RGB of before"},
        {0x4, 0x0, DataStorage::kMaskRGB, DataStorage::kMaskRGB, true, 0x2004, "kept model: red alone"},
        {0x4, 0x0, DataStorage::kMaskCMYK, DataStorage::kMaskCMYK, false, 0x2004, "red over a CMYK view stays red"},
        {0x20, 0x0, DataStorage::kMaskCMYK, DataStorage::kMaskCMYK, false, DataStorage::kMaskCMYK,
         "cyan widens to CMYK"},
        {DataStorage::kMaskGray, 0x0, DataStorage::kMaskGray, DataStorage::kMaskGray, false, DataStorage::kMaskGray,
         "gray"},
        {0x8000 | 0x4000, DataStorage::kMaskRGB, DataStorage::kMaskRGB, DataStorage::kMaskRGB, true, 0xE01C,
         "mask bits above colour stay"},
        {0x40000, 0x0, 0x0, DataStorage::kMaskRGB, true, DataStorage::kMaskRGB,
         "bits outside DataStorage::kExtraChannelsMask dropped"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkSpace::ComputeWorkingColorFormat(c.working, c.level, c.previous, c.document, c.keep), c.expected)
            << c.what;
}

TEST(WorkSpaceObject, ViewColorFormatFollowsTheDocument)
{
    auto ws = Loaded();
    // Sent before the format is read, so the checks below see the state after a document change.
    ws->NotifyChanges(0x200000 | 0x4);
    // Masked to the colour channels because the format also carries alpha, which the next line
    // tests by itself.
    EXPECT_EQ(ws->ViewColorFormat() & DataStorage::kColorChannelsMask, DataStorage::kColorsRGB);
    EXPECT_TRUE(ws->ViewColorFormat() & DataStorage::kAlphaMask);
}

} // namespace
