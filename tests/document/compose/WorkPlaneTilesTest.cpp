// What a composite of many small layers keeps of its work planes: after
// the composite the graph holds the composite's tiles and, where groups keep
// their caches, those; no tiles of its own per layer or group and band.
#include "ComposeTestUtil.h"
#include "WorkSpaceComposite.h"

#include "datastorage/Tile.h"
#include "document/LayerGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using DataStorage::ChannelTile;

constexpr int kSide = 1024;                                          // 16 x 16 tiles
constexpr int64_t kCompositeTiles = 4 * (kSide / 64) * (kSide / 64); // RGBA

struct Case
{
    const char* name;
    int groups;       // groups of `mode` (opacity 0.7), each of kPerGroup layers
    int topLevel;     // layers at the top level
    bool groupCaches; // the graph keeps its groups' caches
    int mode = kModeNormal;
    bool masked = false; // each group has a mask over the whole canvas
};

constexpr int kPerGroup = 40;

// Layers of 40 x 40 at random places, partly transparent, some at half
// opacity; groups' layers spread over the whole canvas, as in a map.
DocumentData::ptr_t ManySmallLayers(const Case& c)
{
    DocumentData::ptr_t doc = NewDocument(kSide, kSide);
    std::mt19937 rng(Seed());
    std::uniform_int_distribution<int> at(-20, kSide - 20), coin(0, 9);
    uint32_t id = 1;
    auto small = [&] {
        return RasterOf(id++, RandomRgba(rng, 40, 40, {0, 90, 255, 255}), at(rng), at(rng), 2,
                        coin(rng) < 2 ? 0.5f : 1.0f);
    };
    LayerGroup& root = Root(doc);
    for (int g = 0; g < c.groups; ++g) {
        Layer::ptr_t group = GroupOf(id++, c.mode, 0.7f);
        if (c.masked) {
            DataStorage::DataChannel mask(QSize(kSide, kSide), -1);
            const uint8_t v = 200;
            DataStorage::fillRect(mask, mask.bounds(), &v);
            group->SetMask(Layer::ChannelPtr(new DataStorage::DataChannel(mask)));
        }
        for (int i = 0; i < kPerGroup; ++i)
            static_cast<LayerGroup*>(group.get())->ChildrenForWrite().push_back(small());
        root.ChildrenForWrite().push_back(group);
    }
    for (int i = 0; i < c.topLevel; ++i)
        root.ChildrenForWrite().push_back(small());
    for (const Layer::ptr_t& l : root.Children())
        l->UpdateBounds(nullptr);
    return doc;
}

class WorkPlaneTiles : public ::testing::TestWithParam<Case>
{};

// Before, every layer's and group's work plane kept the tiles it drew in
// each band that rendered it: thousands of tiles more than the canvas has.
TEST_P(WorkPlaneTiles, ACompositeKeepsNoTilesPerLayer)
{
    const Case& c = GetParam();
    const DocumentData::ptr_t doc = ManySmallLayers(c);
    const std::vector<uint8_t> cached = Fresh(doc);
    const int64_t before = ChannelTile::LiveTiles();
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SceneGraph()->SetGroupCaches(c.groupCaches);
    ws.SetDocuments({{doc, QStringLiteral("many")}}, -1, QStringLiteral("many"), false);
    const std::vector<uint8_t> pixels = Composite(ws);
    const int64_t held = ChannelTile::LiveTiles() - before;
    // The composite with the coarser levels of the output (a third more),
    // and each group's cache: the tiles its layers touch, at most four a
    // layer and channel.
    const int64_t caches = c.groupCaches ? int64_t(c.groups) * std::min<int64_t>(kCompositeTiles, kPerGroup * 16) : 0;
    EXPECT_LE(held, kCompositeTiles * 3 / 2 + caches) << "tiles held after the composite";
    // Group caches or none, the same pixels as a workspace that keeps them.
    EXPECT_EQ(pixels, cached);
}

const Case kCases[] = {
    {"TopLevelLayers", 0, 1500, true},
    {"GroupsWithoutCaches", 30, 300, false},
    {"GroupsWithCaches", 4, 1200, true},
    // A pass-through group copies the backdrop beneath it in each run; the
    // copies are no cache and must not stay behind.
    {"PassThroughGroups", 4, 300, false, kModePassThrough},
    {"MaskedPassThroughGroups", 4, 300, false, kModePassThrough, true},
};

INSTANTIATE_TEST_SUITE_P(Layers, WorkPlaneTiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
