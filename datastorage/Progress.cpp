// Progress and cancel: step counting, nested ranges, stages and publishing.
//
// The published fraction of a nested range is
//     offset + scale x min(1, accumulated + weight x done / total)
// where offset/scale place the range within the whole job, accumulated is
// the share of the range finished by completed stages and weight the share
// the current stage covers. Pushing a range makes the current stage the new
// whole; popping counts that stage as complete in the enclosing range.
#include "datastorage/Progress.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zorpa::DataStorage {

BaseProgressData::~BaseProgressData() = default;

void BaseProgressData::Step() { m_done.fetch_add(1, std::memory_order_relaxed); }

void BaseProgressData::StepBy(int n) { m_done.fetch_add(n, std::memory_order_relaxed); }

ProgressData::~ProgressData() = default;

void ProgressData::Step()
{
    m_done.fetch_add(1, std::memory_order_relaxed);
    Update();
}

void ProgressData::StepBy(int n)
{
    m_done.fetch_add(n, std::memory_order_relaxed);
    Update();
}

void ProgressData::Update()
{
    // The value is formed again after every lost race: a publish that lost
    // to another thread's may carry a count that is newer than the winner's,
    // and the last steps of an operation's threads have no later step to
    // make up for it, so the last publish must read the counters after every
    // earlier publish.
    double seen = m_fraction.load(std::memory_order_acquire);
    for (;;) {
        const int total = m_total.load(std::memory_order_relaxed);
        const int done = m_done.load(std::memory_order_relaxed);
        const double s = total > 0 ? double(done) / double(total) : 0.0;
        const double v = m_flat ? s
                                : m_offset.load(std::memory_order_relaxed) +
                                      m_scale.load(std::memory_order_relaxed) *
                                          std::min(1.0, m_accumulated.load(std::memory_order_relaxed) +
                                                            m_weight.load(std::memory_order_relaxed) * s);
        if (m_fraction.compare_exchange_weak(seen, v, std::memory_order_acq_rel, std::memory_order_acquire))
            return;
    }
}

void ProgressData::SetTotal(int n)
{
    QMutexLocker lock(&m_mutex);
    m_total.store(n, std::memory_order_relaxed);
    m_done.store(0, std::memory_order_relaxed);
}

void ProgressData::Fold()
{
    const int done = m_done.load(std::memory_order_relaxed);
    const int total = m_total.load(std::memory_order_relaxed);
    if (done > 0 && total > 0) {
        const double acc = m_accumulated.load(std::memory_order_relaxed) +
                           m_weight.load(std::memory_order_relaxed) * std::min(1.0, double(done) / double(total));
        m_accumulated.store(acc, std::memory_order_relaxed);
        m_done.store(0, std::memory_order_relaxed);
    }
}

void ProgressData::BeginStage(double share)
{
    if (m_flat)
        return;
    QMutexLocker lock(&m_mutex);
    Fold();
    const double acc = m_accumulated.load(std::memory_order_relaxed);
    m_weight.store(acc + share > 1.0 ? 1.0 - acc : share, std::memory_order_relaxed);
}

void ProgressData::PushRange()
{
    if (m_flat)
        return;
    QMutexLocker lock(&m_mutex);
    Fold();
    m_ranges.push_back({m_total.load(std::memory_order_relaxed), m_offset.load(std::memory_order_relaxed),
                        m_accumulated.load(std::memory_order_relaxed), m_weight.load(std::memory_order_relaxed),
                        m_scale.load(std::memory_order_relaxed), m_busy.load(std::memory_order_relaxed)});
    m_scale.store(m_scale.load(std::memory_order_relaxed) * m_weight.load(std::memory_order_relaxed),
                  std::memory_order_relaxed);
    m_done.store(0, std::memory_order_relaxed);
    m_offset.store(m_fraction.load(std::memory_order_acquire), std::memory_order_relaxed);
    m_accumulated.store(0.0, std::memory_order_relaxed);
    m_weight.store(1.0, std::memory_order_relaxed);
}

void ProgressData::PopRange()
{
    if (m_flat)
        return;
    QMutexLocker lock(&m_mutex);
    // An unpaired pop is a caller error; it must not read past the stack.
    if (m_ranges.empty())
        return;
    const SavedRange r = m_ranges.back();
    m_ranges.pop_back();
    m_done.store(0, std::memory_order_relaxed);
    m_total.store(r.total, std::memory_order_relaxed);
    m_offset.store(r.offset, std::memory_order_relaxed);
    m_weight.store(r.weight, std::memory_order_relaxed);
    m_scale.store(r.scale, std::memory_order_relaxed);
    m_busy.store(r.busy, std::memory_order_relaxed);
    double acc = r.accumulated + r.weight;
    // A range opened at the top of an undivided range fills it completely;
    // starting over at 0 lets a second range at that level continue from the
    // fraction the first one reached (PushRange takes offset = fraction).
    if (acc == 1.0 && r.weight == 1.0)
        acc = 0.0;
    m_accumulated.store(acc, std::memory_order_relaxed);
}

void ProgressData::Reset()
{
    if (m_flat)
        return;
    QMutexLocker lock(&m_mutex);
    m_total.store(0, std::memory_order_relaxed);
    m_done.store(0, std::memory_order_relaxed);
    m_canceled.exchange(false, std::memory_order_acq_rel);
    m_finished.exchange(false, std::memory_order_acq_rel);
    m_fraction.exchange(0.0, std::memory_order_acq_rel);
    m_offset.store(0.0, std::memory_order_relaxed);
    m_accumulated.store(0.0, std::memory_order_relaxed);
    m_weight.store(1.0, std::memory_order_relaxed);
    m_scale.store(1.0, std::memory_order_relaxed);
    m_ranges.clear();
}

void ProgressData::SetStep(ProgressData* p, double share)
{
    if (p)
        p->BeginStage(share);
}

void ProgressData::PushRange(ProgressData* p)
{
    if (p)
        p->PushRange();
}

void ProgressData::PopRangeOnExit(ProgressData* p)
{
    if (p)
        p->PopRange();
}

namespace {
// Tile index of the first tile at or after coordinate v (ceil(v / 64)) and of
// the tile holding v (floor(v / 64)), for negative coordinates too.
int64_t FloorTile(int64_t v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }
int64_t CeilTile(int64_t v) { return -FloorTile(-v); }
int64_t AxisTiles(int a, int b)
{
    const int64_t n = CeilTile(b) - FloorTile(a);
    // An empty span still counts one tile, so that the range is never 0/0.
    return n <= 0 ? 1 : n;
}
} // namespace

int64_t ProgressData::TileCount(const Detail::RectT<int>& r) { return AxisTiles(r.x1, r.x2) * AxisTiles(r.y1, r.y2); }

void ProgressData::PushTileRange(ProgressData* p, const Detail::RectT<int>& r)
{
    if (!p)
        return;
    p->PushRange();
    const int64_t n = TileCount(r);
    QMutexLocker lock(&p->m_mutex);
    p->m_total.store(static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max())),
                     std::memory_order_relaxed);
    p->m_done.store(0, std::memory_order_relaxed);
}

void ProgressData::SetBarRange(int minimum, int span)
{
    m_barMinimum.store(minimum, std::memory_order_relaxed);
    m_barSpan.store(span, std::memory_order_relaxed);
}

int ProgressData::BarValue() const
{
    const double v = double(BarSpan()) * Fraction();
    double r = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    // Flat mode publishes unclamped fractions; keep the sum inside int.
    r = std::clamp(r + double(BarMinimum()), double(std::numeric_limits<int>::min()),
                   double(std::numeric_limits<int>::max()));
    return std::isfinite(r) ? static_cast<int>(r) : BarMinimum();
}

int ProgressData::RangeDepth() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_ranges.size());
}

} // namespace Zorpa::DataStorage
