/*
 * Stretches red, green and blue separately so that the two key colours land on the ends of the
 * range. Run settles default keys and equal keys first, then picks the plane to work on:
 * destination itself, or an RGB copy where the colour model needs one. Both keys become raw pixels
 * of that plane's format, so StretchChannel can use them at the same depth as the samples.
 * StretchTiles does the per-sample work on the job pool, and an RGB copy is converted back into
 * destination at the very end.
 */
#include "effects/group2/f24_TwoKeys.h"

#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/ToneMath.h"
#include "effects/support/Painting.h"

#include <cstring>
#include <vector>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

namespace {

// The samples of every tile inside the image, stretched between p and q,
// tiles spread over the job pool (each tile is one job's). 8-bit and 16-bit
// samples go through a table of the exact integer rule.
template <typename T, typename Map>
void StretchTiles(DataChannel& ch, const Map& map)
{
    const int W = ch.width(), H = ch.height();
    Zorpa::JobsPool::ParallelFor(0, uint32_t(ch.tileCount()), [&](uint32_t first, uint32_t last) {
        for (uint32_t t = first; t < last; ++t) {
            const int i = int(t);
            // A uniform tile has one value for all its samples, so mapping that value once does
            // the whole tile and leaves it uniform.
            if (ch.isTileUniform(i)) {
                T v;
                ch.tileValue(i, &v);
                const T n = map(v);
                ch.setTileValue(i, &n);
                continue;
            }
            const DataChannel::Rect r = ch.tileRect(i);
            // Tiles on the right and bottom edges can reach past the image. With W = 100, a
            // 64-wide tile that starts at 64 has only 36 valid columns, though its rows still lie
            // a full tile width apart.
            const int w = std::min(r.x2, W) - r.x1, h = std::min(r.y2, H) - r.y1;
            DataChannel::TileReadWrite cursor(&ch, i);
            T* data = cursor.dataAs<T>();
            for (int y = 0; y < h; ++y) {
                T* row = data + (size_t(y) << DataChannel::kTileShift);
                for (int x = 0; x < w; ++x)
                    row[x] = map(row[x]);
            }
        }
    });
}

bool StretchChannel(DataChannel& ch, int type, const uint8_t* pPixel, const uint8_t* qPixel)
{
    switch (type) {
    case kChannelU8: {
        const int p = *pPixel, q = *qPixel;
        // One entry for each possible sample turns the mapping into a lookup, and the exact rule
        // runs only 256 times however large the channel is.
        uint8_t lut[256];
        for (int v = 0; v < 256; ++v)
            lut[v] = uint8_t(StretchU8(v, p, q));
        StretchTiles<uint8_t>(ch, [&lut](uint8_t v) { return lut[v]; });
        return true;
    }
    case kChannelU16: {
        uint16_t p, q;
        std::memcpy(&p, pPixel, 2);
        std::memcpy(&q, qPixel, 2);
        std::vector<uint16_t> lut(65536);
        for (int v = 0; v < 65536; ++v)
            lut[size_t(v)] = uint16_t(StretchU16(v, p, q));
        const uint16_t* table = lut.data();
        StretchTiles<uint16_t>(ch, [table](uint16_t v) { return table[v]; });
        return true;
    }
    case kChannelFloat: {
        float p, q;
        std::memcpy(&p, pPixel, 4);
        std::memcpy(&q, qPixel, 4);
        StretchTiles<float>(ch, [p, q](float v) { return StretchFloat(v, p, q); });
        return true;
    }
    default: return false;
    }
}

} // namespace

f24_TwoKeys::f24_TwoKeys() { m_table = FilterParamTable::Shared<f24_TwoKeys>(&f24_TwoKeys::FillTable); }

f24_TwoKeys::~f24_TwoKeys() = default;

void f24_TwoKeys::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kBlack].InitColor("twoKeys_Black", QColor(Qt::black));
    t[kWhite].InitColor("twoKeys_White", QColor(Qt::white));
}

bool f24_TwoKeys::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                      const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width(), H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;
    const QColor kb = run.P(kBlack).Color(), kw = run.P(kWhite).Color();
    const DataPyramidLevel& level0 = source.GetLevel(0);
    const IntRect all(0, 0, W, H);

    if (kb == QColor(Qt::black) && kw == QColor(Qt::white)) {
        destination = source;
        return true;
    }
    if (kb == kw) {
        // One colour for the whole image, alpha included.
        PixelPlane filled(level0.GetPixelFormat(kPlaneChannelsMask), QSize(W, H), source.Profile());
        FillPlaneColor(filled, ColorExchange::FromQColor(kb), all, false);
        destination = filled;
        return true;
    }
    destination = source;

    // The lowest colour channel present decides the sample type of both formats below; a mask with
    // none falls back to 8 bits.
    const uint32_t mask = level0.GetChannelMask(kPlaneChannelsMask) & ~(1u << kChannelAlpha);
    int firstId = 0;
    while (firstId < 32 && !(mask & (1u << firstId)))
        ++firstId;
    const int firstType = firstId < 32 ? level0.GetChannelType(firstId) : kChannelU8;
    const PixelFormat image(mask, firstType);
    const PixelFormat work((1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue), firstType);
    const Zorpa::CMM::cProfile::ptr_t& profile = source.Profile();
    const Zorpa::CMM::cProcessing::ptr_t toWork = Zorpa::CMM::CreateCMMProcessing(image, profile, work, profile);
    const Zorpa::CMM::cProcessing::ptr_t fromWork = Zorpa::CMM::CreateCMMProcessing(work, profile, image, profile);

    PixelPlane converted;
    PixelPlane* working = &destination;
    // Both directions must exist, since a converted copy also has to come back. Otherwise the
    // stretch works on destination in place.
    if (toWork && fromWork) {
        converted = PixelPlane(work, QSize(W, H));
        converted.CopyFromPyramid(source, all, QPoint(0, 0));
        working = &converted;
    }

    // Progress counts tiles of 64 by 64, rounded up, once per colour channel. An image 100 wide
    // and 130 high has 3 rows of 2 tiles, so T is 6 and the total 18.
    const int T = ((H + 63) / 64) * ((W + 63) / 64);
    run.SetTotal(T * 3);

    const PixelFormat wf = working->GetPixelFormat(kPlaneChannelsMask);
    alignas(8) uint8_t black[256] = {}, white[256] = {};
    if (wf.PixelSize() > int(sizeof(black)))
        return false;
    ColorExchange::FromQColor(kb).ToPixel(wf, working->Profile(), black, Zorpa::CMM::TransformOptions());
    ColorExchange::FromQColor(kw).ToPixel(wf, working->Profile(), white, Zorpa::CMM::TransformOptions());

    const int type = working->GetCommonType();
    if (type != kChannelU8 && type != kChannelU16 && type != kChannelFloat)
        return false;
    for (int id : {int(kChannelRed), int(kChannelGreen), int(kChannelBlue)}) {
        // The channel's position in the format is needed as well as its id, because the key
        // samples are found through wf.Offset(index).
        int index = -1;
        for (int i = 0; i < wf.Count(); ++i)
            if (wf.Id(i) == id)
                index = i;
        DataChannel* ch = index >= 0 ? working->GetChannelForWrite(id) : nullptr;
        if (ch) {
            const uint8_t* p = black + wf.Offset(index);
            const uint8_t* q = white + wf.Offset(index);
            bool same = std::memcmp(p, q, size_t(ChannelElementSize(type))) == 0;
            // Floats are compared by value: 0.0 and -0.0 differ in their bytes yet are equal, and
            // a stretch between them would have no width.
            if (type == kChannelFloat) {
                float fp, fq;
                std::memcpy(&fp, p, 4);
                std::memcpy(&fq, q, 4);
                same = fp == fq;
            }
            if (same)
                fillRect(*ch, all, p);
            else if (!StretchChannel(*ch, type, p, q))
                return false;
        }
        // Stepped even for a channel the plane lacks, so that three rounds add up to the total.
        run.StepBy(T);
        if (run.Cancelled())
            return false;
    }
    // Only here does the RGB copy reach destination, so on that route a cancelled or failed run
    // leaves destination holding the plain source.
    if (working == &converted)
        destination.CopyRectConverted(converted, all, QPoint(0, 0));
    return true;
}
