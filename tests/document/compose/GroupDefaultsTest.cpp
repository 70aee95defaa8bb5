// A group that carries no blend settings composites as Pass Through, as the
// blend panel shows it: exactly like a group given a Pass Through combiner,
// and unlike an isolated Normal group.
#include "ComposeTestUtil.h"

#include "document/LayerCombiner.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

std::vector<uint8_t> Composite(const DocumentData::ptr_t& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return Read<uint8_t>(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB);
}

// Background, then a group (mode < 0: no blend settings) holding a
// Multiply layer and a Screen layer over part of the canvas.
DocumentData::ptr_t WithGroup(int mode, const PixelPlane& bg, const PixelPlane& a, const PixelPlane& b)
{
    DocumentData::ptr_t doc = NewDocument(bg.Width(), bg.Height());
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
    Layer::ptr_t g;
    if (mode < 0) {
        g = Layer::ptr_t(new LayerGroup);
        g->SetId(2);
    } else {
        g = GroupOf(2, mode);
    }
    auto& kids = static_cast<LayerGroup&>(*g).ChildrenForWrite();
    kids.push_back(RasterOf(3, a, 10, 5, 11));
    kids.push_back(RasterOf(4, b, 40, 30, 21, 0.7f));
    Root(doc).ChildrenForWrite().push_back(g);
    return doc;
}

TEST(GroupDefaults, AGroupWithoutBlendSettingsPassesThrough)
{
    std::mt19937 rng(Seed() + 7);
    const PixelPlane bg = RandomRgba(rng, 130, 100, {255, 255, 200});
    const PixelPlane a = RandomRgba(rng, 90, 70, {255, 128, 0});
    const PixelPlane b = RandomRgba(rng, 80, 60, {255, 60});
    const auto bare = Composite(WithGroup(-1, bg, a, b));
    const auto pass = Composite(WithGroup(kModePassThrough, bg, a, b));
    const auto normal = Composite(WithGroup(kModeNormal, bg, a, b));
    EXPECT_EQ(bare, pass);
    EXPECT_NE(pass, normal); // the case tells the two apart
}

} // namespace
