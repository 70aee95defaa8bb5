// The grid's conversion state: which texture format a channel set gets and
// the texels it writes, against texels worked out directly from the pixels
// the pyramid was filled with.
#include "GLFixture.h"

#include "datastorage/DataPyramid.h"
#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "common/TestPaths.h"

#include <QProcess>
#include "dataview/gpu/RasterDevice.h"
#include "dataview/gpu/TextureGrid.h"

#include <random>

namespace Zorpa::GPU::Test {
namespace {

using DataStorage::DataPyramid;
using DataStorage::PixelFormat;

// One channel set with the result expected for it. The texel function computes the bytes from the
// raw samples alone, so it shares no code with the conversion under test.
struct UploadCase
{
    const char* name;
    // An id is also the channel's bit number in a mask: id 5 is shown by 1 << 5.
    std::vector<int> ids; // channels of the pyramid, 8-bit, in this order
    int shown;            // shown channel mask (0: all present)
    int format;           // expected texture format
    // The expected texel bytes of a pixel given its samples (in ids order).
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> texel;
};

std::vector<UploadCase> cases()
{
    // A single shown colour channel becomes gray, and a lone ink is inverted, so a sample of 200
    // gives 55: more ink is darker. When only channels from 13 up are present, the first one
    // listed supplies the A8 texel.
    return {
        {"gray", {1}, 0, L8, [](auto s) { return std::vector<uint8_t>{s[0]}; }},
        {"gray_alpha",
         {1, 13},
         0,
         A8L8,
         [](auto s) {
             // A8L8 stores the gray value first and the alpha second.
             return std::vector<uint8_t>{s[0], s[1]};
         }},
        {"rgb",
         {2, 3, 4},
         0,
         X8R8G8B8,
         [](auto s) {
             // Blue comes first in memory. Three bytes are returned for a four-byte texel, so the
             // fourth is left unchecked.
             return std::vector<uint8_t>{s[2], s[1], s[0]};
         }},
        {"rgba",
         {2, 3, 4, 13},
         0,
         A8R8G8B8,
         [](auto s) {
             return std::vector<uint8_t>{s[2], s[1], s[0], s[3]};
         }},
        {"red_only", {2, 3, 4}, 1 << 2, L8, [](auto s) { return std::vector<uint8_t>{s[0]}; }},
        {"red_green",
         {2, 3, 4},
         (1 << 2) | (1 << 3),
         X8R8G8B8,
         [](auto s) {
             // The hidden blue channel is written as 0.
             return std::vector<uint8_t>{0, s[1], s[0]};
         }},
        {"cyan_only_inverted",
         {5, 6, 7, 8},
         1 << 5,
         L8,
         [](auto s) { return std::vector<uint8_t>{uint8_t(255 - s[0])}; }},
        {"alpha_only", {13}, 0, A8, [](auto s) { return std::vector<uint8_t>{s[0]}; }},
        {"alpha_and_mask", {13, 14}, 0, A8, [](auto s) { return std::vector<uint8_t>{s[0]}; }},
        {"mask_and_selection", {14, 15}, 0, A8, [](auto s) { return std::vector<uint8_t>{s[0]}; }},
    };
}

TEST(TextureUpload, FormatsAndTexelsMatchDirectReading)
{
    const int w = 37, h = 21;
    std::mt19937 rng(11);
    for (const UploadCase& c : cases()) {
        const PixelFormat fmt(c.ids, -1);
        DataPyramid p(fmt, QSize(w, h));
        std::vector<uint8_t> src(size_t(w * h) * c.ids.size());
        for (auto& b : src)
            b = uint8_t(rng());
        p.SetData(DataPyramid::Rect(0, 0, w, h), src.data(), int(w * c.ids.size()), fmt);
        cTextureGrid::sCacheEntry e(&p);
        // A zero mask means every colour channel the level has, looked up from the pyramid itself.
        uint32_t shown = c.shown ? uint32_t(c.shown) : p.GetLevel(0).GetChannelMask(DataStorage::kColorChannelsMask);
        // Without a monitor profile the samples should reach the texels without colour conversion.
        e.Prepare(0, int(shown), CMM::cProfile::ptr_t());
        ASSERT_EQ(e.textureFormat, c.format) << c.name;
        if (c.format == None)
            continue;
        const int ts = TexelSize(c.format);
        // Right and bottom are exclusive, so this is 27 x 17 pixels. Starting at (3, 2) shows
        // whether the source offset is applied.
        const IRect rect(3, 2, 30, 19);
        // The pitch is that of a whole 128-texel node, wider than the rectangle, so rows must be
        // stepped by the pitch and not by the width.
        const int pitch = 128 * ts;
        std::vector<uint8_t> texels(size_t(pitch) * 128, 0);
        ASSERT_TRUE(e.Upload(0, rect, texels.data(), pitch)) << c.name;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x) {
                // Index of the pixel's first sample in the interleaved source. For three channels
                // the first pixel is at (2 * 37 + 3) * 3 = 231.
                const size_t at = (size_t(rect.y1 + y) * w + size_t(rect.x1 + x)) * c.ids.size();
                const std::vector<uint8_t> samples(src.begin() + long(at), src.begin() + long(at + c.ids.size()));
                const std::vector<uint8_t> want = c.texel(samples);
                for (size_t k = 0; k < want.size(); ++k)
                    ASSERT_EQ(texels[size_t(y) * pitch + size_t(x) * ts + k], want[k])
                        << c.name << " at " << x << "," << y << " byte " << k;
            }
    }
}

TEST(TextureUpload, IndexedImagesReadThroughThePalette)
{
    DataStorage::DataPalette::ptr_t pal(new DataStorage::DataPalette());
    pal->Resize(4);
    // The entries are 0xAARRGGBB, two of them not opaque. That alpha is why a texture format with
    // alpha is expected below.
    const uint32_t entries[4] = {0xFF102030u, 0x80405060u, 0xFFFFFFFFu, 0x00000000u};
    for (int i = 0; i < 4; ++i)
        pal->Set(i, entries[i]);
    DataPyramid p(pal, QSize(8, 3), CMM::cProfile::ptr_t());
    // Every index occurs, and the first row runs through them in both directions, so swapped
    // entries or columns would show.
    const uint8_t idx[24] = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 3, 3, 3, 3};
    p.SetData(DataPyramid::Rect(0, 0, 8, 3), idx, 8, PixelFormat(std::vector<int>{12}, -1));
    cTextureGrid::sCacheEntry e(&p);
    e.Prepare(0, 1 << 12, CMM::cProfile::ptr_t());
    ASSERT_EQ(e.textureFormat, A8R8G8B8);
    std::vector<uint32_t> texels(8 * 3);
    // The last argument is the pitch: eight texels of four bytes. Each texel is then compared as
    // one 32-bit value with its palette entry.
    ASSERT_TRUE(e.Upload(0, IRect(0, 0, 8, 3), reinterpret_cast<uint8_t*>(texels.data()), 32));
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(texels[size_t(i)], entries[idx[i]]) << i;
}

TEST(TextureGridLayout, NodesOfALevel)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(64, 64));
    DataPyramid p(PixelFormat(std::vector<int>{1}, -1), QSize(300, 200));
    std::vector<uint8_t> px(300 * 200, 77);
    p.SetData(DataPyramid::Rect(0, 0, 300, 200), px.data(), 300, PixelFormat(std::vector<int>{1}, -1));
    dev->MakeCurrent();
    cTextureGrid g;
    ASSERT_TRUE(g.SetSource(&p, 0x2, CMM::cProfile::ptr_t()));
    const ProjectiveMatrix m = ProjectiveMatrix::Identity();
    // The range counts nodes of 128 pixels with exclusive ends, and the result is the number of
    // nodes still stale. A level of 300 x 200 needs 3 x 2 nodes.
    EXPECT_EQ(g.Update(IRect(0, 0, 3, 2), 0, 1, 1, m, 0, 0, false), 0);
    ASSERT_EQ(g.Columns(), 3);
    ASSERT_EQ(g.Rows(), 2);
    // Nodes are stored row by row. Index 2 is the last column, 300 - 2 * 128 = 44 wide, and index
    // 3 starts the second row, 200 - 128 = 72 high.
    EXPECT_EQ(g.Nodes()[2].size[0], 44);
    EXPECT_EQ(g.Nodes()[3].size[1], 72);
    // An edge node keeps a full-size texture, although only 44 of its columns hold image.
    EXPECT_EQ(g.Nodes()[2].texture->Width(), 128);
    EXPECT_EQ(g.Nodes()[5].screenBox, IRect(256, 128, 300, 200));
    // Nothing changed: nothing is locked again.
    const int uploads = dev->Statistics().uploads;
    EXPECT_EQ(g.Update(IRect(0, 0, 3, 2), 0, 1, 1, m, 0, 0, false), 0);
    EXPECT_EQ(dev->Statistics().uploads, uploads);
    // Only the filters change: the textures take them, no node is stale.
    EXPECT_EQ(g.Update(IRect(0, 0, 3, 2), 0, 1, 1, m, 1, 1, false), 0);
    EXPECT_EQ(dev->Statistics().uploads, uploads);
    EXPECT_EQ(g.Nodes()[0].texture->MinFilter(), 1);
    dev->DoneCurrent();
}

TEST(TextureGridLayout, ScrollingKeepsOverlappingNodes)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(64, 64));
    DataPyramid p(PixelFormat(std::vector<int>{2, 3, 4}, -1), QSize(1024, 512));
    std::vector<uint8_t> px(1024 * 512 * 3);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = uint8_t(i * 7);
    p.SetData(DataPyramid::Rect(0, 0, 1024, 512), px.data(), 1024 * 3, PixelFormat(std::vector<int>{2, 3, 4}, -1));
    dev->MakeCurrent();
    cTextureGrid g;
    ASSERT_TRUE(g.SetSource(&p, 0x1C, CMM::cProfile::ptr_t()));
    const ProjectiveMatrix m = ProjectiveMatrix::Identity();
    g.Update(IRect(0, 0, 4, 2), 0, 1, 1, m, 0, 0, false);
    // Node 1 is column 1 of the first row. After the scroll by one column it must turn up at index
    // 0 with the same backend texture.
    const DeviceTexture* kept = g.Nodes()[1].texture->Handle().get();
    const int uploads = dev->Statistics().uploads;
    // One column to the right: three columns keep their texels, two nodes
    // are uploaded.
    g.SetBatchSize(-1);
    // Columns 1 to 3 lie in both ranges. Only column 4 is new, and its two rows make the two
    // uploads counted below.
    EXPECT_EQ(g.Update(IRect(1, 0, 5, 2), 0, 1, 1, m, 0, 0, false), 0);
    EXPECT_EQ(g.Nodes()[0].texture->Handle().get(), kept);
    EXPECT_EQ(dev->Statistics().uploads - uploads, 2);
    dev->DoneCurrent();
}

TEST(TextureGridLayout, BatchSizeAdaptation)
{
    // batch 100: rate 40 keeps it, 60 averages to 80, 300 replaces it.
    EXPECT_EQ(cTextureGrid::AdaptBatchSize(100, 100, 100 * 33 / 40), 100);
    // The rate is 33 * count / last argument: 3300 / 55 = 60, and the mean of 100 and 60 is 80.
    EXPECT_EQ(cTextureGrid::AdaptBatchSize(100, 100, 55), 80);
    // 3300 / 11 = 300, which is taken over as it stands and not averaged.
    EXPECT_EQ(cTextureGrid::AdaptBatchSize(100, 100, 11), 300);
    // Half a batch would give a rate of 150, but the old size stays.
    EXPECT_EQ(cTextureGrid::AdaptBatchSize(100, 50, 11), 100) << "only a full batch measures";
}

TEST(TextureGridLayout, GridsOnOnePyramidShareTheirEntry)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(64, 64));
    DataPyramid p(PixelFormat(std::vector<int>{1}, -1), QSize(64, 64));
    // Compared as a difference, because other entries may be alive when the test starts.
    const int before = cTextureGrid::LiveEntryCount();
    // Held by pointers so that the grids can be destroyed one after the other.
    auto a = std::make_unique<cTextureGrid>();
    auto b = std::make_unique<cTextureGrid>();
    ASSERT_TRUE(a->SetSource(&p, 0x2, CMM::cProfile::ptr_t()));
    ASSERT_TRUE(b->SetSource(&p, 0x2, CMM::cProfile::ptr_t()));
    EXPECT_EQ(a->Entry(), b->Entry());
    EXPECT_EQ(cTextureGrid::LiveEntryCount(), before + 1);
    a.reset();
    EXPECT_EQ(cTextureGrid::LiveEntryCount(), before + 1) << "still used by the other grid";
    b.reset();
    EXPECT_EQ(cTextureGrid::LiveEntryCount(), before);
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

// A profile told apart by identity only (the view compares monitor
// profiles by identity).
class FakeProfile : public CMM::cProfile
{
public:
    // The RGB space lets it stand in as a monitor profile; both instances answer the same, so only
    // their addresses tell them apart.
    uint32_t ColorSpace() const override { return CMM::kSpaceRgb; }
};

TEST(TextureUpload, AMonitorProfileChangeReachesTheEntry)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(32, 32));
    DataPyramid p(PixelFormat(std::vector<int>{2, 3, 4}, -1), QSize(16, 16));
    CMM::cProfile::ptr_t a(new FakeProfile), b(new FakeProfile);
    cTextureGrid g;
    ASSERT_TRUE(g.SetSource(&p, 0x1C, a));
    EXPECT_EQ(g.Entry()->monitor.get(), a.get());
    // Pyramid and channel mask are unchanged, so a shortcut for an unchanged source has to compare
    // the profile too, or the entry would keep the old one.
    ASSERT_TRUE(g.SetSource(&p, 0x1C, b));
    EXPECT_EQ(g.Entry()->monitor.get(), b.get()) << "the entry is prepared for the new screen";
}

TEST(TextureUpload, CmykWithoutProfilesStillFillsEveryTexel)
{
    // Has to run before Prepare, which needs a converter for these four channels.
    CMM::InstallProcessingFactory();
    const PixelFormat cmyk(std::vector<int>{5, 6, 7, 8}, -1);
    DataPyramid p(cmyk, QSize(8, 4));
    std::vector<uint8_t> px(8 * 4 * 4);
    // Each pixel gets the ink values 0, 40, 80 and 0.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = uint8_t(i % 4 == 3 ? 0 : 40 * (i % 4)); // no black ink, light colours
    p.SetData(DataPyramid::Rect(0, 0, 8, 4), px.data(), 32, cmyk);
    cTextureGrid::sCacheEntry e(&p);
    // 0x1E0 is bits 5 to 8, so all four inks are shown.
    e.Prepare(0, 0x1E0, CMM::cProfile::ptr_t());
    ASSERT_EQ(e.textureFormat, X8R8G8B8);
    ASSERT_TRUE(e.converter) << "the model's own profile to sRGB";
    std::vector<uint8_t> texels(8 * 4 * 4, 0);
    ASSERT_TRUE(e.Upload(0, IRect(0, 0, 8, 4), texels.data(), 32));
    for (size_t i = 0; i < texels.size(); i += 4) {
        // The fourth byte is written as well; the buffer started as zeros, so an untouched texel
        // would fail here.
        EXPECT_EQ(texels[i + 3], 255);
        // The sum can reach 765. The bound only rules out a dark result and does not fix the exact
        // colour, which depends on the profile used.
        EXPECT_GT(texels[i] + texels[i + 1] + texels[i + 2], 300) << "light ink gives a light colour, not black";
    }
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

// A gray pyramid of 1024 x 1024 (8 x 8 nodes) with a value per node.
std::unique_ptr<DataPyramid> nodeGrid()
{
    const PixelFormat gray(std::vector<int>{1}, -1);
    auto p = std::make_unique<DataPyramid>(gray, QSize(1024, 1024));
    std::vector<uint8_t> px(1024 * 1024);
    // A pixel's value is its node's number, row * 8 + column, plus 1 on odd columns. The values
    // reach 64 at most and fit a byte, and the alternation keeps any node from being of one
    // colour.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            px[size_t(y) * 1024 + x] = uint8_t((y / 128) * 8 + x / 128 + (x & 1));
    p->SetData(DataPyramid::Rect(0, 0, 1024, 1024), px.data(), 1024, gray);
    return p;
}

TEST(TextureGridUploads, LaterUpdatesSpreadNearestTheCentreFirst)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(32, 32));
    auto p = nodeGrid();
    dev->MakeCurrent();
    cTextureGrid g;
    ASSERT_TRUE(g.SetSource(p.get(), 0x2, CMM::cProfile::ptr_t()));
    g.SetBatchSize(5);
    // A level change makes all 64 nodes stale; with a batch of 5 only five
    // are uploaded per update, the centre ones first.
    const ProjectiveMatrix m = ProjectiveMatrix::Identity();
    // At level 3 the 1024 pixels shrink to 128, a single node. This fills the grid once, so the
    // next call is a change of level and not a first fill.
    g.Update(IRect(0, 0, 1, 1), 3, 1, 1, m, 0, 0, false);
    int stale = g.Update(IRect(0, 0, 8, 8), 0, 1, 1, m, 0, 0, false);
    EXPECT_EQ(stale, 64 - 5);
    const auto& n = g.Nodes();
    // Bit 0 of the flags says that the node's texels are current. Index 36 is column 4 of row 4,
    // next to the middle of the 8 x 8 range.
    EXPECT_EQ(n[size_t(4 * 8 + 4)].flags & 1, 1) << "the centre node comes first";
    EXPECT_EQ(n[0].flags & 1, 0) << "a corner node waits";
    int rounds = 0;
    // The 59 nodes left need 12 rounds of five. The limit of 100 ends the loop if the count stops
    // falling.
    while (stale > 0 && rounds < 100) {
        stale = g.Update(IRect(0, 0, 8, 8), 0, 1, 1, m, 0, 0, false);
        ++rounds;
    }
    EXPECT_EQ(stale, 0);
    EXPECT_TRUE(g.IsReady());
    dev->DoneCurrent();
}

TEST(TextureGridUploads, SourceUpdatesMakeOnlyTheirNodesStale)
{
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(32, 32));
    auto p = nodeGrid();
    dev->MakeCurrent();
    cTextureGrid g;
    ASSERT_TRUE(g.SetSource(p.get(), 0x2, CMM::cProfile::ptr_t()));
    const ProjectiveMatrix m = ProjectiveMatrix::Identity();
    // All nodes must be current first, or the lambda below would list nodes that the change never
    // touched.
    ASSERT_EQ(g.Update(IRect(0, 0, 8, 8), 0, 1, 1, m, 0, 0, false), 0);
    p->EmitUpdated(); // the filling is announced before the grid listens
    // A change of (130..140) x (5..6) reaches node (1, 0) only.
    std::vector<int> stale;
    // The grid is told first and the flags are read afterwards, so the list holds what this one
    // update made stale. The vector is captured by reference and has to outlive the emit.
    QObject::connect(p.get(), &DataPyramid::Updated, [&](int t) {
        g.OnSourceUpdated(t);
        for (size_t i = 0; i < g.Nodes().size(); ++i)
            if (!(g.Nodes()[i].flags & 1))
                stale.push_back(int(i));
    });
    const uint8_t v[10] = {};
    // Columns 130 to 139 all lie in 128..255 and row 5 in 0..127, which is node 1 in row order.
    p->SetData(DataPyramid::Rect(130, 5, 140, 6), v, 10, PixelFormat(std::vector<int>{1}, -1));
    // The announcement is what runs the lambda, so the checks must come after it.
    p->EmitUpdated();
    EXPECT_EQ(stale, std::vector<int>{1});
    EXPECT_EQ(g.StaleCount(), 1);
    dev->DoneCurrent();
}

// Every node of a full pass holds its part of the level texel for texel,
// with the last column and row repeated once inside an edge node: a level
// already derived and one derived on demand, over more nodes than one run
// of the pool, with edge nodes on both sides.
TEST(TextureGridUploads, EveryNodeHoldsItsPartOfTheLevel)
{
    // At level 0 this makes 12 x 9 nodes. The last column is 1500 - 11 * 128 = 92 wide and the
    // last row 1100 - 8 * 128 = 76 high.
    const QSize size(1500, 1100);
    const PixelFormat rgb(std::vector<int>{2, 3, 4}, -1);
    DataPyramid p(rgb, size);
    std::mt19937 rng(5);
    std::vector<uint8_t> px(size_t(size.width()) * size.height() * 3);
    for (auto& b : px)
        b = uint8_t(rng());
    p.SetData(DataPyramid::Rect(0, 0, size.width(), size.height()), px.data(), size.width() * 3, rgb);
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(32, 32));
    dev->MakeCurrent();
    for (int level : {0, 1}) {
        cTextureGrid g;
        ASSERT_TRUE(g.SetSource(&p, 0x1C, CMM::cProfile::ptr_t()));
        const QSize ls = p.GetLevel(level).Size();
        // Rounds up so that a partly filled node counts: (1500 + 127) / 128 = 12.
        const IRect range(0, 0, (ls.width() + 127) / 128, (ls.height() + 127) / 128);
        ASSERT_EQ(g.Update(range, level, 1, 1, ProjectiveMatrix::Identity(), 0, 0, false), 0) << level;
        std::vector<uint32_t> want(size_t(ls.width()) * ls.height());
        // The reference is read from the pyramid in one piece, past the grid and its textures, in
        // the byte order the images use.
        p.GetLevel(level).GetData(DataPyramid::Rect(0, 0, ls.width(), ls.height()), want.data(), ls.width() * 4,
                                  PixelFormat::Bgra8());
        for (int r = 0; r < range.Height(); ++r)
            for (int c = 0; c < range.Width(); ++c) {
                const auto& node = g.Nodes()[size_t(r * range.Width() + c)];
                ASSERT_EQ(node.flags & 1, 1);
                // The texels can be read back only from the raster backend's own texture class,
                // which is why the device above is a raster one.
                auto* t = dynamic_cast<RasterTexture*>(node.texture->Handle().get());
                ASSERT_NE(t, nullptr);
                const QImage& img = t->Image();
                const int w = std::min(128, ls.width() - c * 128), h = std::min(128, ls.height() - r * 128);
                // Goes one texel past the image part to see the repeated row, but never past 128,
                // since a full node has no room for it.
                for (int y = 0; y < std::min(h + 1, 128); ++y)
                    for (int x = 0; x < std::min(w + 1, 128); ++x) {
                        // Clamping gives the repeated texel its source: in a node 92 wide, x = 92
                        // is expected to equal column 91.
                        const int sx = c * 128 + std::min(x, w - 1), sy = r * 128 + std::min(y, h - 1);
                        // The image has no alpha channel, so the top byte is masked out on both
                        // sides.
                        ASSERT_EQ(img.pixel(x, y) & 0xFFFFFFu, want[size_t(sy) * ls.width() + sx] & 0xFFFFFFu)
                            << "level " << level << " node " << c << "," << r << " at " << x << "," << y;
                    }
            }
    }
    dev->DoneCurrent();
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

TEST(TextureUpload, DeepSamplesBecomeBytes)
{
    // 16-bit and float gray against v / 65535 x 255 and v x 255, within one level.
    const int w = 64;
    {
        // The second argument selects the sample type: -2 here for 16 bits, -3 below for float.
        const PixelFormat g16(std::vector<int>{1}, -2);
        DataPyramid p(g16, QSize(w, 1));
        std::vector<uint16_t> px(w);
        // The largest value is 63 * 1031 = 64953, so the ramp covers nearly the whole range
        // without wrapping.
        for (int i = 0; i < w; ++i)
            px[size_t(i)] = uint16_t(i * 1031);
        p.SetData(DataPyramid::Rect(0, 0, w, 1), px.data(), w * 2, g16);
        cTextureGrid::sCacheEntry e(&p);
        e.Prepare(0, 0x2, CMM::cProfile::ptr_t());
        ASSERT_EQ(e.textureFormat, L8);
        std::vector<uint8_t> t(w);
        ASSERT_TRUE(e.Upload(0, IRect(0, 0, w, 1), t.data(), w));
        // For example, sample 10 is 10310, which should come out near 40.
        for (int i = 0; i < w; ++i)
            EXPECT_NEAR(t[size_t(i)], px[size_t(i)] / 65535.0 * 255.0, 1.0) << i;
    }
    {
        const PixelFormat gf(std::vector<int>{1}, -3);
        DataPyramid p(gf, QSize(w, 1));
        std::vector<float> px(w);
        // Dividing by w - 1 makes the ramp end at exactly 1.0, so both ends of the byte range are
        // tested.
        for (int i = 0; i < w; ++i)
            px[size_t(i)] = float(i) / float(w - 1);
        p.SetData(DataPyramid::Rect(0, 0, w, 1), px.data(), w * 4, gf);
        cTextureGrid::sCacheEntry e(&p);
        e.Prepare(0, 0x2, CMM::cProfile::ptr_t());
        std::vector<uint8_t> t(w);
        ASSERT_TRUE(e.Upload(0, IRect(0, 0, w, 1), t.data(), w));
        // A tolerance of one level accepts truncation as well as rounding.
        for (int i = 0; i < w; ++i)
            EXPECT_NEAR(t[size_t(i)], px[size_t(i)] * 255.0, 1.0) << i;
    }
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

// transicc's output rows (bounded, 8-bit) for rows of 8-bit RGB input.
std::vector<std::vector<double>> transiccRows(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(ZorpaTest::FindTool("transicc"), args);
    p.write(input);
    // Closing the input tells the tool that no more rows follow; without it the tool would go on
    // waiting and the wait below would run into its limit of 60 seconds.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    std::vector<std::vector<double>> rows;
    // Only lines made of exactly three numbers are kept, so headings, prompts and blank lines drop
    // out. The caller compares the number of rows, which shows if one was lost.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        std::vector<double> row;
        bool all = !line.trimmed().isEmpty();
        // simplified() folds runs of blanks into one, so the split gives no empty fields that
        // would fail to parse as numbers.
        for (const QByteArray& t : line.simplified().split(' ')) {
            bool ok = false;
            row.push_back(t.toDouble(&ok));
            all = all && ok;
        }
        if (all && row.size() == 3)
            rows.push_back(row);
    }
    return rows;
}

TEST(TextureUpload, ImageProfileToMonitorMatchesTransicc)
{
    ASSERT_FALSE(ZorpaTest::FindTool("transicc").isEmpty()) << "transicc (liblcms2-utils) is missing";
    CMM::InstallProcessingFactory();
    const QString icc = ZorpaTest::CorpusDir() + "/icc/debian-colord/";
    CMM::cProfile::ptr_t adobe = CMM::cIccProfile::FromFile(icc + "AdobeRGB1998.icc");
    CMM::cProfile::ptr_t srgb = CMM::cIccProfile::FromFile(icc + "sRGB.icc");
    ASSERT_TRUE(adobe && srgb);
    const PixelFormat rgb(std::vector<int>{2, 3, 4}, -1);
    const int w = 64;
    // The pyramid carries the source profile, and the target is passed to Prepare as the
    // monitor's.
    DataPyramid p(rgb, QSize(w, 1), adobe);
    std::vector<uint8_t> px(size_t(w) * 3);
    QByteArray input;
    for (int i = 0; i < w; ++i) {
        // The three factors differ, so the channels run through the range independently. Pixel 10
        // is (114, 162, 118).
        const int r = (i * 37) % 256, g = (i * 91 + 20) % 256, b = (i * 53 + 100) % 256;
        px[size_t(i) * 3] = uint8_t(r);
        px[size_t(i) * 3 + 1] = uint8_t(g);
        px[size_t(i) * 3 + 2] = uint8_t(b);
        // One text line for each pixel, in the same order, so that output row i belongs to texel
        // i.
        input += QByteArray::number(r) + ' ' + QByteArray::number(g) + ' ' + QByteArray::number(b) + '\n';
    }
    p.SetData(DataPyramid::Rect(0, 0, w, 1), px.data(), w * 3, rgb);
    cTextureGrid::sCacheEntry e(&p);
    e.Prepare(0, 0x1C, srgb);
    ASSERT_TRUE(e.converter);
    std::vector<uint8_t> t(size_t(w) * 4);
    ASSERT_TRUE(e.Upload(0, IRect(0, 0, w, 1), t.data(), w * 4));
    const auto rows =
        transiccRows({"-i" + icc + "AdobeRGB1998.icc", "-o" + icc + "sRGB.icc", "-t1", "-s", "-n"}, input);
    // Has to stop the test on a mismatch, because the loop below indexes the rows by pixel number.
    ASSERT_EQ(int(rows.size()), w);
    for (int i = 0; i < w; ++i) {
        // The tool prints red first, while the texel stores it third, hence the offset of 2.
        EXPECT_NEAR(t[size_t(i) * 4 + 2], rows[size_t(i)][0], 1.0) << "red of " << i;
        EXPECT_NEAR(t[size_t(i) * 4 + 1], rows[size_t(i)][1], 1.0) << "green of " << i;
        EXPECT_NEAR(t[size_t(i) * 4 + 0], rows[size_t(i)][2], 1.0) << "blue of " << i;
        EXPECT_EQ(t[size_t(i) * 4 + 3], 255);
    }
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

TEST(TextureUpload, ConvertedTexelsAreCachedUntilTheSourceChanges)
{
    CMM::InstallProcessingFactory();
    const QString icc = ZorpaTest::CorpusDir() + "/icc/debian-colord/";
    CMM::cProfile::ptr_t adobe = CMM::cIccProfile::FromFile(icc + "AdobeRGB1998.icc");
    CMM::cProfile::ptr_t srgb = CMM::cIccProfile::FromFile(icc + "sRGB.icc");
    ASSERT_TRUE(adobe && srgb);
    auto dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(32, 32));
    const PixelFormat rgb(std::vector<int>{2, 3, 4}, -1);
    DataPyramid p(rgb, QSize(200, 100), adobe);
    std::vector<uint8_t> px(200 * 100 * 3, 90);
    p.SetData(DataPyramid::Rect(0, 0, 200, 100), px.data(), 600, rgb);
    // Announces the filling before anything listens, so that the later signal reports only the
    // changed pixel.
    p.EmitUpdated();
    dev->MakeCurrent();
    cTextureGrid g;
    ASSERT_TRUE(g.SetSource(&p, 0x1C, srgb));
    const ProjectiveMatrix m = ProjectiveMatrix::Identity();
    ASSERT_EQ(g.Update(IRect(0, 0, 2, 1), 0, 1, 1, m, 0, 0, false), 0);
    const int first = g.Entry()->conversions;
    // 200 pixels need four tiles of 64 and 100 pixels need two, partly filled ones included.
    EXPECT_EQ(first, 4 * 2) << "every 64-pixel tile of the level once";
    // Another grid layout at the same level needs no new conversion.
    g.Invalidate(0);
    ASSERT_TRUE(g.SetSource(&p, 0x1C, srgb));
    // The textures are filled anew here, but from the converted tiles the entry still holds.
    ASSERT_EQ(g.Update(IRect(0, 0, 2, 1), 0, 1, 1, m, 0, 0, false), 0);
    EXPECT_EQ(g.Entry()->conversions, first);
    // A changed pixel converts its tile again, and the node shows the change.
    QObject::connect(&p, &DataPyramid::Updated, [&](int t) { g.OnSourceUpdated(t); });
    const uint8_t white[3] = {255, 255, 255};
    // Pixel (150, 10) lies in the tile of columns 128 to 191, one of the eight, and in the second
    // node.
    p.SetData(DataPyramid::Rect(150, 10, 151, 11), white, 3, rgb);
    p.EmitUpdated();
    ASSERT_EQ(g.Update(IRect(0, 0, 2, 1), 0, 1, 1, m, 0, 0, false), 0);
    EXPECT_EQ(g.Entry()->conversions, first + 1);
    auto* rt = dynamic_cast<RasterTexture*>(g.Nodes()[1].texture->Handle().get());
    ASSERT_TRUE(rt);
    // Columns inside the node count from 128, so the pixel is at 22. White stays white in the
    // conversion between the two RGB profiles.
    EXPECT_EQ(rt->Image().pixel(150 - 128, 10), qRgb(255, 255, 255));
    // The neighbour was converted again with its tile and must keep its old colour.
    EXPECT_NE(rt->Image().pixel(151 - 128, 10), qRgb(255, 255, 255));
    dev->DoneCurrent();
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

TEST(TextureUpload, HiddenLabLightnessIsTakenAsFifty)
{
    // Showing a and b of a Lab image equals showing all three of the same
    // image with L set to 50 (8-bit 128).
    CMM::InstallProcessingFactory();
    const PixelFormat lab(std::vector<int>{9, 10, 11}, -1);
    const int w = 16;
    std::vector<uint8_t> px(size_t(w) * 3), neutral(size_t(w) * 3);
    for (int i = 0; i < w; ++i) {
        // Lightness varies from 0 to 225 in the first image only; a and b are copied into the
        // second. If the hidden channel leaked into the result, the two would differ.
        px[size_t(i) * 3] = uint8_t(i * 15);
        px[size_t(i) * 3 + 1] = uint8_t(100 + i * 3);
        px[size_t(i) * 3 + 2] = uint8_t(160 - i * 4);
        // L of 50 out of 100 is 127.5 in eight bits, rounded to 128.
        neutral[size_t(i) * 3] = 128;
        neutral[size_t(i) * 3 + 1] = px[size_t(i) * 3 + 1];
        neutral[size_t(i) * 3 + 2] = px[size_t(i) * 3 + 2];
    }
    DataPyramid a(lab, QSize(w, 1)), b(lab, QSize(w, 1));
    a.SetData(DataPyramid::Rect(0, 0, w, 1), px.data(), w * 3, lab);
    b.SetData(DataPyramid::Rect(0, 0, w, 1), neutral.data(), w * 3, lab);
    cTextureGrid::sCacheEntry ea(&a), eb(&b);
    // Bit 9 is left out of this mask, so the entry has to supply the lightness itself.
    ea.Prepare(0, (1 << 10) | (1 << 11), CMM::cProfile::ptr_t());
    eb.Prepare(0, (1 << 9) | (1 << 10) | (1 << 11), CMM::cProfile::ptr_t());
    ASSERT_TRUE(ea.converter && eb.converter);
    std::vector<uint8_t> ta(size_t(w) * 4), tb(size_t(w) * 4);
    ASSERT_TRUE(ea.Upload(0, IRect(0, 0, w, 1), ta.data(), w * 4));
    ASSERT_TRUE(eb.Upload(0, IRect(0, 0, w, 1), tb.data(), w * 4));
    // Compared exactly and over whole texels, the fourth byte included.
    EXPECT_EQ(ta, tb);
    // Two images of a single flat colour would pass the comparison as well, so at least one
    // texel's blue has to differ from the first.
    bool varies = false;
    for (int i = 1; i < w; ++i)
        varies = varies || ta[size_t(i) * 4] != ta[0];
    EXPECT_TRUE(varies) << "a and b still show";
}

} // namespace
} // namespace Zorpa::GPU::Test
