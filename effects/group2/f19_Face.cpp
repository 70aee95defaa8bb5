#include "effects/group2/f19_Face.h"

#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Rescale.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/FaceLight.h"
#include "effects/group2/TextureGenerator.h"
#include "effects/support/DataUtils.h"

#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

namespace {

// The class-wide cache. The lock guards the slot only; the texture itself is
// immutable once published and shared with the runs that read it.
struct FaceCacheSlot
{
    std::mutex lock;
    std::shared_ptr<const f19_Face::Laid> laid;
    bool dirty = true;
    uint64_t generation = 0; // bumped whenever the cache is dropped or marked dirty
};

FaceCacheSlot& Slot()
{
    static FaceCacheSlot slot;
    return slot;
}

void DropCache()
{
    std::shared_ptr<const f19_Face::Laid> old;
    {
        std::lock_guard<std::mutex> g(Slot().lock);
        old.swap(Slot().laid);
        Slot().dirty = true;
        ++Slot().generation;
    }
    // old is released here, outside the lock; a run holding it keeps it alive.
}

// Grey of the sample composited over white, cw x ch from (left, top).
std::vector<uint8_t> GreySample(const QImage& image, int left, int top, int cw, int ch)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint8_t> g(size_t(cw) * size_t(ch));
    for (int y = 0; y < ch; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(top + y)) + left;
        for (int x = 0; x < cw; ++x) {
            const QRgb p = row[x];
            int v = (5 * qBlue(p) + 16 * qGreen(p) + 11 * qRed(p)) >> 5;
            const int a = qAlpha(p);
            if (a < 255)
                v = (a * (v - 255) + 65025) / 255;
            g[size_t(y) * size_t(cw) + size_t(x)] = uint8_t(v);
        }
    }
    return g;
}

uintptr_t PageSize()
{
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
    return page;
}

// Gives the memory of the whole pages from released up to end back to the
// system (they read as zeros afterwards) and moves released to the last page
// boundary at or below end.
void ReleasePagesBelow(uintptr_t& released, const uint8_t* end)
{
    const uintptr_t to = reinterpret_cast<uintptr_t>(end) & ~(PageSize() - 1);
    if (to > released) {
        madvise(reinterpret_cast<void*>(released), to - released, MADV_DONTNEED);
        released = to;
    }
}

// ownTexture: the laid texture's rows when this run alone holds them (a run
// on lists that laid it); the pass then gives back the pages of the rows no
// later band reads, so the texture's memory shrinks as the result's grows.
template <typename T>
bool LightPass(PixelPlane& destination, const f19_Face::Laid& laid, uint8_t* ownTexture, const PixelFormat& work,
               const Zorpa::CMM::cProcessing* toWork, const Zorpa::CMM::cProcessing* fromWork, bool hasAlpha,
               const FaceLight::LightValues& v, const FilterRun& run)
{
    const int W = laid.width, H = laid.height;
    const int nc = hasAlpha ? 4 : 3;
    // The source as it was: the margin rows of a band lie in bands already
    // written. The copy shares the tiles; writes give the destination its own.
    const PixelPlane source = destination;
    // Lists may carry negative lengths (a smear the other way): the margin
    // covers either direction.
    const int r = std::max(2, int(std::fabs(v.d) + 1.0f));
    const unsigned stride = unsigned(size_t(W) * size_t(nc) * sizeof(T));
    // Bands of whole tile rows: with a pool, several tile rows a band so that
    // the transfers (parallel over tile rows) and the lighting (parallel over
    // rows) have work for every thread. The bytes do not depend on the band
    // height: every output pixel reads the same texture and source pixels.
    const int band = 64 * std::clamp(Zorpa::JobsPool::IsSerial() ? 1 : Zorpa::JobsPool::ThreadCount(), 1, 8);
    const int maxRows = std::min(H, band + 2 * r);
    std::vector<T> in(size_t(W) * size_t(nc) * size_t(maxRows) + FaceLight::kSourcePadding);
    std::vector<T> out(size_t(W) * size_t(nc) * size_t(std::min(H, band)));
    std::vector<uint8_t> texRows(laid.texture.empty() ? size_t(W) * size_t(maxRows) : 0);
    // From the first page wholly inside the texture: the allocator's own
    // bytes before it stay.
    uintptr_t released = (reinterpret_cast<uintptr_t>(ownTexture) + PageSize() - 1) & ~(PageSize() - 1);
    for (int y0 = 0; y0 < H; y0 += band) {
        const int y1 = std::min(H, y0 + band);
        const int top = std::max(0, y0 - r), bottom = std::min(H, y1 + r);
        const Zorpa::Detail::RectT<int> inRect(0, top, W, bottom);
        if (toWork)
            getPlaneDataConverted(source, inRect, in.data(), stride, *toWork);
        else
            getPlaneData(source, inRect, in.data(), stride, work);
        const size_t rowLen = size_t(W) * size_t(nc);
        std::copy_n(in.data() + size_t(y0 - top) * rowLen, size_t(y1 - y0) * rowLen, out.data());
        const uint8_t* tex = nullptr;
        if (laid.texture.empty()) {
            // Rows laid for this band alone (margins included): each row is
            // the same bytes the whole laid texture has.
            Zorpa::JobsPool::ParallelForParts(uint32_t(top), uint32_t(bottom), [&](uint32_t a, uint32_t b) {
                f19_Face::TileRows(laid.sample.data(), laid.sampleWidth, laid.sampleHeight, laid.mode, W, int(a),
                                   int(b), texRows.data() + size_t(a - uint32_t(top)) * size_t(W));
            });
            tex = texRows.data();
        } else {
            tex = laid.texture.data() + size_t(top) * size_t(W);
        }
        // Every output row is one job's: the bytes do not depend on the pool.
        Zorpa::JobsPool::ParallelForParts(uint32_t(y0), uint32_t(y1), [&](uint32_t a, uint32_t b) {
            FaceLight::Row row;
            row.W = W;
            row.H = H;
            row.bandTop = top;
            row.tex = tex;
            row.nc = nc;
            row.hasAlpha = hasAlpha;
            row.v = v;
            for (uint32_t y = a; y < b; ++y) {
                row.y = int(y);
                FaceLight::LightRow<T>(row, in.data(), out.data() + size_t(int(y) - y0) * rowLen);
            }
        });
        for (int y = y0; y < y1; ++y) {
            run.StepBy(10);
            if (run.Cancelled())
                return false;
        }
        const Zorpa::Detail::RectT<int> outRect(0, y0, W, y1);
        if (fromWork)
            setPlaneDataConverted(destination, outRect, out.data(), stride, *fromWork);
        else
            setPlaneData(destination, outRect, out.data(), stride, work);
        // The next band reads texture rows from y1 - r on.
        if (ownTexture && y1 < H)
            ReleasePagesBelow(released, ownTexture + size_t(std::max(0, y1 - r)) * size_t(W));
    }
    return true;
}

} // namespace

f19_Face::f19_Face() { m_table = FilterParamTable::Shared<f19_Face>(&f19_Face::FillTable); }

f19_Face::~f19_Face()
{
    // The cache lives as long as the class-wide table: the last object drops it.
    if (m_table.use_count() == 1)
        DropCache();
}

void f19_Face::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kTexture].InitImage("faceTexture_2");
    t[kScale].InitFloat("faceTScale_2", 1.0f, 10, 400, 0.1f, 4.0f, true);
    t[kSimple].InitBool("faceTSimple", false);
    t[kMirror].InitBool("faceTMirror", true);
    t[kGenerate].InitBool("faceTGenerate", false);
    t[kLight].InitPoint("facePointS_2", QPointF(-0.55, -0.55));
    t[kBase].InitFloat("faceBase_2", 0.4f, 0, 150, 1.0f, 0.0f, false);
    t[kDiff].InitFloat("faceDiff_2", 0.8f, 0, 150, 0.0f, 1.5f, false);
    t[kDegree].InitFloat("faceDegree_2", 3.0f, 0, 40, 6.0f, 0.0f, false);
    t[kDistortion].InitFloat("faceDistortian_2", 4.0f, 0, 50, 0.0f, 40.0f, false);
}

namespace {

// Lists of the older layout name the generation switch "faceGenTexture_2"
// and have no tiling switches: generation on, or mirrored tiling. True when
// the lists were converted.
bool ConvertOldLayout(QStringList& n, QVariantList& v)
{
    const int old = n.indexOf(QStringLiteral("faceGenTexture_2"));
    if (old < 0 || old >= v.size())
        return false;
    n[old] = QStringLiteral("faceTGenerate");
    n << QStringLiteral("faceTSimple") << QStringLiteral("faceTMirror");
    v << QVariant(false) << QVariant(!v[old].toBool());
    return true;
}

} // namespace

void f19_Face::SetParams(const QStringList& names, const QVariantList& values)
{
    QStringList n = names;
    QVariantList v = values;
    if (ConvertOldLayout(n, v)) {
        // The caller's lists show the converted layout afterwards (the
        // editor and the preset code hand in lists of their own).
        const_cast<QStringList&>(names) = n;
        const_cast<QVariantList&>(values) = v;
    }
    filterBase::SetParams(n, v);
}

void f19_Face::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    if (mode == 2 && sender && sender->objectName() == QLatin1String("faceTexture_2")) {
        std::lock_guard<std::mutex> g(Slot().lock);
        Slot().dirty = true;
        ++Slot().generation;
    }
}

bool f19_Face::Deactivate()
{
    DropCache();
    return true;
}

bool f19_Face::Invalidate()
{
    DropCache();
    return true;
}

std::shared_ptr<const f19_Face::Laid> f19_Face::CachedTexture()
{
    std::lock_guard<std::mutex> g(Slot().lock);
    return Slot().laid;
}

bool f19_Face::CacheDirty()
{
    std::lock_guard<std::mutex> g(Slot().lock);
    return Slot().dirty;
}

void f19_Face::TileRows(const uint8_t* sample, int sw, int sh, int mode, int W, int y0, int y1, uint8_t* out)
{
    for (int y = y0; y < y1; ++y) {
        int yi = y % sh;
        if (mode == 1 && (y / sh) % 2 == 1)
            yi = sh - 1 - yi;
        const uint8_t* srow = sample + size_t(yi) * size_t(sw);
        uint8_t* o = out + size_t(y - y0) * size_t(W);
        // Whole periods of the sample row: copied, or reversed on the odd
        // periods of mirrored tiling.
        for (int x = 0, period = 0; x < W; x += sw, ++period) {
            const int n = std::min(sw, W - x);
            if (mode == 1 && period % 2 == 1)
                std::reverse_copy(srow + (sw - n), srow + sw, o + x);
            else
                std::copy_n(srow, n, o + x);
        }
    }
}

bool f19_Face::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data,
                   bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    // Runs on lists (batch, presets) read older layouts as SetParams does.
    QStringList convertedNames;
    QVariantList convertedValues;
    if (useLists && names && values) {
        convertedNames = *names;
        convertedValues = *values;
        if (ConvertOldLayout(convertedNames, convertedValues)) {
            names = &convertedNames;
            values = &convertedValues;
        }
    }
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width(), H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;

    const QImage T = run.P(kTexture).Image();
    if (T.isNull())
        return run.Fail(FilterMessages::kEmptyTexture);
    QString name = T.text(QStringLiteral("Url"));
    if (name.isEmpty()) {
        run.Message(FilterMessages::kUnnamedTexture);
        name = QStringLiteral("Unnamed_%1x%2_%3")
                   .arg(T.width())
                   .arg(T.height())
                   .arg(QString::number(qulonglong(T.cacheKey()), 16));
    }

    const float s = run.P(kScale).Real();
    const int mode = run.P(kSimple).Bool() ? 0 : (run.P(kMirror).Bool() ? 1 : 2);
    FaceLight::LightValues v;
    const QPointF light = run.P(kLight).Point();
    v.lx = -float(light.x());
    v.ly = -float(light.y());
    v.lz = std::sqrt(std::fabs(1.0f - v.lx * v.lx - v.ly * v.ly));
    v.b = run.P(kBase).Real();
    v.k = run.P(kDiff).Real();
    v.e = run.P(kDegree).Real();
    v.d = run.P(kDistortion).Real();
    if (!std::isfinite(v.d))
        v.d = 0.0f;
    // Lists may carry lengths far beyond the page's 40 pixels; past the
    // image's size they smear no further.
    v.d = std::clamp(v.d, -float(std::max(W, H)), float(std::max(W, H)));

    // A run on the shared table reads and updates the shared cache; a run on
    // lists works on its own copy.
    const bool shared = !run.UsesLists();
    std::shared_ptr<const Laid> laid;
    uint8_t* ownTexture = nullptr; // set when this run lays a texture nothing else keeps
    bool dirty = true;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> g(Slot().lock);
        laid = Slot().laid;
        dirty = Slot().dirty;
        generation = Slot().generation;
    }
    const bool rebuild = dirty || !laid || laid->scale != s || laid->mode != mode || laid->name != name ||
                         laid->width != W || laid->height != H;

    QImage S = T;
    if (rebuild && !name.startsWith(QStringLiteral("Unnamed_"))) {
        std::unique_ptr<DataUtils> own;
        if (!data) {
            own = std::make_unique<DataUtils>();
            data = own.get();
        }
        const QImage loaded = data->LoadTexture(name, false);
        if (!loaded.isNull())
            S = loaded;
    }
    const int tw = S.width(), th = S.height();
    const float scale = (std::isfinite(s) && s > 0.0f) ? s : 1.0f;

    // Scaled size, the sample cut to its centre where it would reach past
    // the image by more than a pixel. A side that would scale to nothing
    // keeps one pixel; scales far outside the page's range (lists) cannot
    // make a side larger than the cut allows.
    auto side = [scale](int t, int image, int& used, int& scaled) {
        double z = std::floor(double(float(t) * scale) + 0.5);
        used = t;
        if (z > double(image) + 1.0) {
            used = int(std::clamp(std::floor(double(float(image) / scale) + 0.5) + 1.0, 1.0, double(t)));
            z = std::floor(double(float(used) * scale) + 0.5);
        }
        scaled = int(std::clamp(z, 1.0, double(image) + 64.0));
    };
    int cw = 0, ch = 0, sw = 0, sh = 0;
    side(tw, W, cw, sw);
    side(th, H, ch, sh);

    int64_t total = 10 * int64_t(H);
    if (rebuild) {
        total += H;
        if (s != 1.0f)
            total += 2 * int64_t(sh);
    }
    run.SetTotal(int(std::min<int64_t>(total, std::numeric_limits<int>::max())));

    if (rebuild) {
        std::vector<uint8_t> G = GreySample(S, (tw - cw) / 2, (th - ch) / 2, cw, ch);
        if (sw != cw || sh != ch) {
            std::vector<uint8_t> scaled(size_t(sw) * size_t(sh));
            rescaleBSpline<uint8_t, 1>(scaled.data(), sw, sh, G.data(), cw, ch, nullptr, false);
            G.swap(scaled);
        }
        if (run.Cancelled())
            return false;
        if (s != 1.0f)
            run.StepBy(2 * sh);

        auto fresh = std::make_shared<Laid>();
        fresh->width = W;
        fresh->height = H;
        if (!shared && mode != 2) {
            // Nothing keeps this run's texture: its rows are laid band by
            // band as the lighting reads them, no W x H texture is held.
            fresh->sample = std::move(G);
            fresh->sampleWidth = sw;
            fresh->sampleHeight = sh;
            run.StepBy(H);
        } else if (mode == 2) {
            fresh->texture.resize(size_t(W) * size_t(H));
            const TextureBlockSizes z = TextureSizesForSample(std::min(sw, sh));
            if (!GenerateTexture(run.Progress(), sw, sh, W, H, z.block, z.block, z.overlap, z.overlap, z.levels,
                                 G.data(), fresh->texture.data()))
                return false;
            if (!shared)
                ownTexture = fresh->texture.data();
        } else {
            fresh->texture.resize(size_t(W) * size_t(H));
            for (int y0 = 0; y0 < H; y0 += 64) {
                const int y1 = std::min(H, y0 + 64);
                uint8_t* rows = fresh->texture.data() + size_t(y0) * size_t(W);
                Zorpa::JobsPool::ParallelForParts(uint32_t(y0), uint32_t(y1), [&](uint32_t a, uint32_t b) {
                    TileRows(G.data(), sw, sh, mode, W, int(a), int(b), rows + size_t(a - uint32_t(y0)) * size_t(W));
                });
                if (run.Cancelled())
                    return false;
                run.StepBy(y1 - y0);
            }
        }
        fresh->scale = s;
        fresh->mode = mode;
        fresh->name = name;
        laid = fresh;
        if (shared) {
            std::lock_guard<std::mutex> g(Slot().lock);
            // A drop that came while this run built keeps the cache dirty.
            if (Slot().generation == generation) {
                Slot().laid = laid;
                Slot().dirty = false;
            }
        }
    }
    if (run.Cancelled())
        return false;

    destination = source;
    const DataPyramidLevel& level0 = source.GetLevel(0);
    const bool hasAlpha = level0.HasChannel(kChannelAlpha);
    const int type = destination.GetCommonType();
    if (type != kChannelU8 && type != kChannelU16 && type != kChannelFloat)
        return true;
    uint32_t workMask = (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue);
    if (hasAlpha)
        workMask |= 1u << kChannelAlpha;
    const PixelFormat work(workMask, type);
    const PixelFormat own = level0.GetPixelFormat(kPlaneChannelsMask);
    const Zorpa::CMM::cProfile::ptr_t& profile = source.Profile();
    const Zorpa::CMM::cProcessing::ptr_t toWork = Zorpa::CMM::CreateCMMProcessing(own, profile, work, profile);
    const Zorpa::CMM::cProcessing::ptr_t fromWork = Zorpa::CMM::CreateCMMProcessing(work, profile, own, profile);
    const bool viaConverters = toWork && fromWork;
    const Zorpa::CMM::cProcessing* to = viaConverters ? toWork.get() : nullptr;
    const Zorpa::CMM::cProcessing* from = viaConverters ? fromWork.get() : nullptr;
    switch (type) {
    case kChannelU8: return LightPass<uint8_t>(destination, *laid, ownTexture, work, to, from, hasAlpha, v, run);
    case kChannelU16: return LightPass<uint16_t>(destination, *laid, ownTexture, work, to, from, hasAlpha, v, run);
    default: return LightPass<float>(destination, *laid, ownTexture, work, to, from, hasAlpha, v, run);
    }
}
