/*
 * Connects the strip-based GlitchGenerate to the effect framework. Run turns the parameter table
 * into GlitchSettings, hands the generator callbacks that read and write strips of the picture,
 * and moves the finished plane into the destination. Instances share one Block: Activate records
 * whose mask applies, Deactivate and Invalidate mark the caches stale, and the next run without
 * lists picks both up. That run takes cacheLock first and stateLock inside it, so code that needs
 * both must keep this order or risk a deadlock.
 */
#include "effects/group2/f32_Glitch.h"

#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/GlitchGenerate.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"

#include <algorithm>
#include <new>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

// The class-wide block beside the table: mask owner and caches.
struct f32_Glitch::Block
{
    std::mutex stateLock; // maskOwner, remakeAll, and the mask's pixels
    // Borrowed pointer: Activate sets it, Deactivate clears it, and nothing here deletes it. The
    // object must stay alive while it is set, because a run reads its mask pyramid.
    DataUtils* maskOwner = nullptr;
    bool remakeAll = true;
    std::mutex cacheLock; // cache, held by a run for its whole length
    GlitchCache cache;
};

namespace {

// Gives every instance the same Block. The static slot is weak and does not keep the Block alive:
// when the last owner goes, the caches are freed and a later call builds a new Block. The mutex
// stops two threads from each finding the slot empty and making separate Blocks.
std::shared_ptr<f32_Glitch::Block> SharedBlock()
{
    static std::mutex mutex;
    static std::weak_ptr<f32_Glitch::Block> slot;
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<f32_Glitch::Block> block = slot.lock();
    if (!block) {
        block = std::make_shared<f32_Glitch::Block>();
        slot = block;
    }
    return block;
}

// A range pair: bound to a dual row, which the widget table sets up.
void InitRangePair(FilterParam& p, const char* key, QPointF def, int iMin, int iMax, float rMin, float rMax)
{
    p.InitPoint(key, def);
    // The integer limits are the real limits scaled up: heights use 1 to 200 for 0.001 to 0.2, a
    // factor of 1000, while widths use 20 to 200 for 2.0 to 20.0, a factor of 10. Change both
    // pairs together.
    p.intMin = iMin;
    p.intMax = iMax;
    p.realMin = rMin;
    p.realMax = rMax;
}

QPointF Ordered(QPointF p) { return p.x() <= p.y() ? p : QPointF(p.y(), p.x()); }

// The mask of the picture rectangle: uniform, or its bytes in picture layout.
// Called with the state lock held.
bool ReadMask(const DataUtils* owner, int W, int H, GlitchMask& mask, std::vector<uint8_t>& bytes)
{
    mask = GlitchMask();
    if (!owner || owner->maskPyramid.NumLevels() == 0)
        return true;
    const DataPyramidLevel& level = owner->maskPyramid.GetLevel(0);
    const uint32_t present = level.GetChannelMask(kAllChannelsMask);
    int id = 0;
    // Picks the lowest-numbered channel present: with bits 2 and 5 set, id stops at 2. If none of
    // the ids 0 to 30 is present, the default mask stands.
    while (id < 31 && !(present & (1u << id)))
        ++id;
    if (id >= 31)
        return true;
    const DataChannel* channel = level.GetChannel(level.Bounds(), id);
    const QSize size = level.Size();
    // The shortcut needs an exact size match, because one value cannot describe a mask that covers
    // only part of the picture; the rest has to read as 0.
    if (channel && channel->type() == kChannelU8 && size == QSize(W, H)) {
        uint8_t v = 0;
        if (channel->isUniform(&v)) {
            mask.uniform = true;
            mask.value = v;
            return true;
        }
    }
    // The zero fill decides the value outside the mask. With a 100 x 80 picture and a 60 x 90
    // mask, 60 x 80 bytes are copied at a stride of 100 and columns 60 to 99 stay 0.
    bytes.assign(size_t(W) * size_t(H), 0);
    const int w = std::min(W, size.width()), h = std::min(H, size.height());
    if (w > 0 && h > 0)
        level.GetData(IntRect(0, 0, w, h), bytes.data(), W, PixelFormat(1u << id, kChannelU8));
    mask.uniform = false;
    // Points into the caller's vector, which must outlive the mask and must not be resized while
    // the mask is in use.
    mask.bytes = bytes.data();
    return true;
}

} // namespace

f32_Glitch::f32_Glitch()
{
    m_table = FilterParamTable::Shared<f32_Glitch>(&f32_Glitch::FillTable);
    m_block = SharedBlock();
}

f32_Glitch::~f32_Glitch() = default;

void f32_Glitch::FillTable(FilterParamTable& t)
{
    // The records must exist before the indexed calls below.
    t.records.resize(kCount);
    t[kInverseImage].InitBool("cbInverseImage", false);
    t[kRedShift].InitFloat("apRed_shift", 0.1f, -100, 100, -1.0f, 1.0f, false);
    t[kGreenShift].InitFloat("apGreen_shift", 0.0f, -100, 100, -1.0f, 1.0f, false);
    t[kBlueShift].InitFloat("apBlue_shift", 0.0f, -100, 100, -1.0f, 1.0f, false);
    InitRangePair(t[kHeight], "apHeight_Glitch", QPointF(0.001, 0.01), 1, 200, 0.001f, 0.2f);
    InitRangePair(t[kWidth], "apWidth_Glitch", QPointF(2.0, 10.0), 20, 200, 2.0f, 20.0f);
    t[kCoefShifts].InitFloat("apCoefShifts", 0.1f, 0, 100, 0.0f, 1.0f, false);
    t[kSeed].InitInt("Seed_Glitch", 0, 0, 1000, 0.0f, 1000.0f, false);
    t[kShiftsDensity].InitInt("apSimpleShifts_Density", 45, 0, 100, 0.0f, 100.0f, false);
    t[kStretchesDensity].InitInt("apSimpleStretches_density", 45, 0, 100, 0.0f, 100.0f, false);
    InitRangePair(t[kStretches], "apStretches_Glitch", QPointF(1.2, 2.0), 12, 20, 1.2f, 2.0f);
    t[kInverseDensity].InitInt("apInverseShifts_density", 45, 0, 100, 0.0f, 100.0f, false);
    t[kNoiseOpacity].InitFloat("apNoise_opacity", 0.2f, 0, 100, 0.0f, 1.0f, false);
    t[kInterlacing].InitChoice("cbInterlacing", 0, QStringList{"Overlay", "Softlight"});
    t[kInterlacingStep].InitFloat("apInterlacing_step", 1.0f, 1, 20, 1.0f, 20.0f, false);
    t[kInterlacingContrast].InitFloat("apInterlacing_contrast", 0.0f, 0, 50, 0.0f, 0.5f, false);
    t[kInterlacingOpacity].InitFloat("apInterlacing_opacity", 0.2f, 0, 100, 0.0f, 1.0f, false);
}

GlitchSettings f32_Glitch::Settings(const FilterParamTable& t)
{
    GlitchSettings s;
    s.transpose = t[kInverseImage].Bool();
    s.redShift = t[kRedShift].Real();
    s.greenShift = t[kGreenShift].Real();
    s.blueShift = t[kBlueShift].Real();
    // A pair with x > y (lists only: the widget keeps them ordered) is the
    // same range read the other way.
    const QPointF h = Ordered(t[kHeight].Point()), w = Ordered(t[kWidth].Point());
    const QPointF st = Ordered(t[kStretches].Point());
    s.heightLo = h.x();
    s.heightHi = h.y();
    s.widthLo = w.x();
    s.widthHi = w.y();
    s.stretchLo = st.x();
    s.stretchHi = st.y();
    s.coefShifts = t[kCoefShifts].Real();
    s.seed = t[kSeed].Int();
    s.shiftDensity = t[kShiftsDensity].Int();
    s.stretchDensity = t[kStretchesDensity].Int();
    s.inverseDensity = t[kInverseDensity].Int();
    s.noiseOpacity = t[kNoiseOpacity].Real();
    s.interlacing = t[kInterlacing].Int();
    s.bandStep = t[kInterlacingStep].Real();
    s.bandContrast = t[kInterlacingContrast].Real();
    s.bandOpacity = t[kInterlacingOpacity].Real();
    return s;
}

std::unique_lock<std::mutex> f32_Glitch::MaskLock()
{
    // The static pointer keeps the Block, and so the mutex inside the returned lock, alive even
    // when no effect instance exists. After the first call the Block lasts until static objects
    // are destroyed.
    static std::shared_ptr<Block> keep = SharedBlock();
    return std::unique_lock<std::mutex>(keep->stateLock);
}

bool f32_Glitch::Activate(PluginUI*, DataUtils* data, Zorpa::DataView::ImageWindow*, Zorpa::DataView::Navigator*)
{
    std::lock_guard<std::mutex> lock(m_block->stateLock);
    m_block->maskOwner = data;
    return false;
}

bool f32_Glitch::Deactivate()
{
    std::lock_guard<std::mutex> lock(m_block->stateLock);
    m_block->maskOwner = nullptr;
    m_block->remakeAll = true;
    return false;
}

bool f32_Glitch::Invalidate()
{
    std::lock_guard<std::mutex> lock(m_block->stateLock);
    m_block->remakeAll = true;
    return false;
}

bool f32_Glitch::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                     const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width(), H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;
    const GlitchSettings settings = Settings(run.Params());

    // The picture is read a strip at a time into 8-bit RGBA (missing alpha
    // opaque) and the result lands in the source's own format in a copy of
    // the source, strips of whole tile rows or columns side by side; the
    // destination takes it at the end, so a cancelled run leaves it as the
    // source.
    run.BeginStage(1.0);
    const PixelFormat rgbaFormat(
        (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue) | (1u << kChannelAlpha), kChannelU8);
    const bool opaque = !source.GetLevel(0).HasChannel(kChannelAlpha);
    destination = source;
    PixelPlane out = destination;
    // y0 and y1 count rows normally and columns when transpose is set. For a picture 300 high, the
    // range 10 to 20 then becomes the rectangle from (10, 0) to (20, 300).
    auto stripRect = [&](int y0, int y1) { return settings.transpose ? IntRect(y0, 0, y1, H) : IntRect(0, y0, W, y1); };
    GlitchStrips io;
    io.read = [&](int y0, int y1, uint8_t* rgba) {
        const IntRect r = stripRect(y0, y1);
        PixelPlane strip(rgbaFormat, QSize(r.Width(), r.Height()));
        strip.CopyFromPyramid(source, r, QPoint(0, 0));
        if (opaque) {
            const uint8_t full = 255;
            if (DataChannel* a = strip.GetChannelForWrite(kChannelAlpha))
                fillRect(*a, a->bounds(), &full);
        }
        // The buffer is in picture layout with no padding between rows: a transposed strip of 10
        // columns has a stride of 40 bytes.
        getPlaneData(strip, strip.Bounds(), rgba, unsigned(r.Width()) * 4u, rgbaFormat);
    };
    io.write = [&](int y0, int y1, const uint8_t* rgba) {
        const IntRect r = stripRect(y0, y1);
        PixelPlane strip(rgbaFormat, QSize(r.Width(), r.Height()));
        setPlaneData(strip, strip.Bounds(), rgba, unsigned(r.Width()) * 4u, rgbaFormat);
        out.CopyRectConverted(strip, strip.Bounds(), QPoint(r.x1, r.y1));
    };
    GlitchProgress hooks;
    hooks.setTotal = [&run](int n) { run.SetTotal(n); };
    hooks.stepBy = [&run](int n) { run.StepBy(n); };
    hooks.cancelled = [&run] { return run.Cancelled(); };
    GlitchResult result;
    if (run.UsesLists()) {
        // Lists: a private cache, no mask; the shared caches stay as they are.
        GlitchCache cache;
        result = GlitchGenerate(settings, cache, W, H, io, nullptr, &hooks);
    } else {
        std::lock_guard<std::mutex> cacheLock(m_block->cacheLock);
        GlitchMask mask;
        std::vector<uint8_t> maskBytes;
        {
            std::lock_guard<std::mutex> lock(m_block->stateLock);
            // The mark is cleared under the same lock that Invalidate takes, so a request arriving
            // after this block sets it again and is served by the next run.
            if (m_block->remakeAll) {
                m_block->cache.MarkDirty();
                m_block->remakeAll = false;
            }
            // The mask is copied out here, so painting can go on once stateLock is released while
            // the generator works from this snapshot.
            ReadMask(m_block->maskOwner, W, H, mask, maskBytes);
        }
        result = GlitchGenerate(settings, m_block->cache, W, H, io, &mask, &hooks);
    }
    if (result == GlitchResult::NoMemory)
        return run.Fail(FilterMessages::kNoMemory);
    if (result != GlitchResult::Done || run.Cancelled())
        return false;

    destination = std::move(out);
    return !run.Cancelled();
}
