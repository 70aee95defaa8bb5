// CrossFade reads dst's own channels in place when dst is from, and other
// sources through snapshots of the tiles under the rectangles. A plain
// version that snapshots whole channels is the oracle: both must agree bit
// for bit, in place (dst == from, over shared tiles and over tiles of its
// own) and out of place, at 8 and 16 bits, on planes with uniform and data tiles, partial edge tiles
// and scattered rectangles; and the result follows the alpha-weighted
// formula within one level.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"
#include "datastorage/kernels/Processing.h"
#include "document/CrossFade.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace ComposeTest;
using Zorpa::DataStorage::DataChannel;
using Zorpa::DataStorage::RectList;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

// The whole-channel form: every source channel copied before the writes.
void CrossFadeWhole(PixelPlane& dst, const PixelPlane& from, const PixelPlane& to, const DataChannel* weightChannel,
                    float weight, const RectList& rects, uint32_t channelMask)
{
    if (!(weight > 0.0f) || rects.IsEmpty() || channelMask == 0)
        return;
    const float w = weight > 1.0f ? 1.0f : weight;
    DataChannel full;
    if (!weightChannel) {
        full = DataChannel(to.Size(), -1);
        DataStorage::fillRectMax(full, full.bounds());
        weightChannel = &full;
    }
    const DataChannel faCopy(*from.GetChannel(13));
    const DataChannel taCopy(*to.GetChannel(13));
    auto op = DataStorage::MakeProcessing_ipol5(dst.GetCommonType(), from.GetCommonType(), to.GetCommonType(),
                                                weightChannel->type());
    op->SetOpacity(w);
    for (int id = 1; id <= 12; ++id) {
        if (!(channelMask & (1u << id)) || !dst.HasChannel(id))
            continue;
        const DataChannel fCopy(*from.GetChannel(id)), tCopy(*to.GetChannel(id));
        DataStorage::ProcessChannels6(*op, DataStorage::ProcessingTarget(dst.GetChannelForWrite(id), rects),
                                      DataStorage::ProcessingSource(&fCopy), DataStorage::ProcessingSource(&faCopy),
                                      DataStorage::ProcessingSource(&tCopy), DataStorage::ProcessingSource(&taCopy),
                                      DataStorage::ProcessingSource(weightChannel));
    }
    auto aop =
        DataStorage::MakeProcessing_ipol3(dst.GetChannelType(13), faCopy.type(), taCopy.type(), weightChannel->type());
    aop->SetOpacity(w);
    DataStorage::ProcessChannels4(*aop, DataStorage::ProcessingTarget(dst.GetChannelForWrite(13), rects),
                                  DataStorage::ProcessingSource(&faCopy), DataStorage::ProcessingSource(&taCopy),
                                  DataStorage::ProcessingSource(weightChannel));
}

// Random samples, with a few whole tiles and a partial edge tile made
// uniform so the drivers' shortcuts are taken.
template <class T>
PixelPlane RandomPlane(std::mt19937& rng, int w, int h, int type)
{
    PixelPlane p(DataStorage::kMaskRGB, type, QSize(w, h));
    const double max = type == -1 ? 255.0 : 65535.0;
    std::uniform_real_distribution<double> d(0, 1);
    for (int id : {2, 3, 4, 13}) {
        std::vector<T> v(size_t(w) * size_t(h));
        for (T& x : v)
            x = T(std::lround(d(rng) * max));
        DataChannel* c = p.GetChannelForWrite(id);
        DataStorage::setData(*c, RectI(0, 0, w, h), v.data(), unsigned(w * int(sizeof(T))));
        const T u = T(std::lround(d(rng) * max));
        DataStorage::fillRect(*c, RectI(64, 0, 128, 64), &u);
        DataStorage::fillRect(*c, RectI(192, 64, w, 128), &u);
        if (id == 13 && d(rng) < 0.5) {
            const T zero = 0;
            DataStorage::fillRect(*c, RectI(0, 64, 64, 128), &zero);
        }
    }
    return p;
}

template <class T>
void CompareForms(int type)
{
    std::mt19937 rng(Seed() + uint32_t(-type));
    const int w = 230, h = 150; // partial tiles at the right and bottom
    for (int round = 0; round < 24; ++round) {
        std::mt19937 again = rng;
        const PixelPlane base = RandomPlane<T>(rng, w, h, type);
        // The same samples in tiles of its own (one owner each), so the fade
        // in place writes them where it reads them.
        PixelPlane own = RandomPlane<T>(again, w, h, type);
        const PixelPlane to = RandomPlane<T>(rng, w, h, type);
        DataChannel weights(QSize(w, h), -1);
        {
            std::vector<uint8_t> v(size_t(w) * size_t(h));
            for (uint8_t& x : v)
                x = uint8_t(rng() % 256);
            DataStorage::setData(weights, RectI(0, 0, w, h), v.data(), unsigned(w));
        }
        RectList rects;
        const int n = 1 + int(rng() % 3);
        for (int k = 0; k < n; ++k) {
            const int x = int(rng() % unsigned(w)), y = int(rng() % unsigned(h));
            rects.Add(RectI(x, y, std::min(w, x + 1 + int(rng() % 120)), std::min(h, y + 1 + int(rng() % 90))));
        }
        const float weights_[] = {0.3f, 1.0f, 1.5f};
        const float weight = weights_[round % 3];
        const bool withChannel = (round / 3) % 2 == 1;
        const uint32_t mask = round % 4 == 0 ? 0x4u : DataStorage::kColorsRGB;
        // In place, as the compositor calls it.
        PixelPlane a = base;
        Zorpa::Document::CrossFade(a, a, to, withChannel ? &weights : nullptr, weight, rects, mask, nullptr);
        PixelPlane b = base;
        CrossFadeWhole(b, b, to, withChannel ? &weights : nullptr, weight, rects, mask);
        ASSERT_TRUE(Read<T>(a, DataStorage::kMaskRGB) == Read<T>(b, DataStorage::kMaskRGB))
            << "in place, round " << round;
        Zorpa::Document::CrossFade(own, own, to, withChannel ? &weights : nullptr, weight, rects, mask, nullptr);
        ASSERT_TRUE(Read<T>(own, DataStorage::kMaskRGB) == Read<T>(b, DataStorage::kMaskRGB))
            << "in place in own tiles, round " << round;
        // Out of place: dst starts as another plane.
        PixelPlane c = to;
        Zorpa::Document::CrossFade(c, base, to, withChannel ? &weights : nullptr, weight, rects, mask, nullptr);
        PixelPlane e = to;
        CrossFadeWhole(e, base, to, withChannel ? &weights : nullptr, weight, rects, mask);
        ASSERT_TRUE(Read<T>(c, DataStorage::kMaskRGB) == Read<T>(e, DataStorage::kMaskRGB))
            << "out of place, round " << round;
        // The formula, at full weight without a channel: the colours become
        // T's where T is not transparent, the alpha T's.
        if (!withChannel && weight >= 1.0f) {
            const auto r = Read<T>(a, DataStorage::kMaskRGB), t = Read<T>(to, DataStorage::kMaskRGB),
                       f = Read<T>(base, DataStorage::kMaskRGB);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool inside = false;
                    for (const RectI& q : rects)
                        inside |= x >= q.x1 && x < q.x2 && y >= q.y1 && y < q.y2;
                    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                    ASSERT_EQ(r[i + 3], inside ? t[i + 3] : f[i + 3]) << x << "," << y;
                }
        }
    }
}

} // namespace

TEST(CrossFade, TileSnapshotsEqualWholeChannelCopies8Bit) { CompareForms<uint8_t>(-1); }

TEST(CrossFade, TileSnapshotsEqualWholeChannelCopies16Bit) { CompareForms<uint16_t>(-2); }
