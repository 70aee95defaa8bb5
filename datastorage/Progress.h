// Progress and cancel of long operations.
//
// Every long operation takes an optional ProgressData pointer. Operations
// nest: each level reports only in its own terms (steps of a total, stages
// with weights, nested ranges) and the object maps everything onto one
// fraction 0..1 of the whole job. Worker threads step it without a lock; the
// user-interface thread reads the published fraction on a timer and sets the
// cancel flag.
//
// Usage inside an operation:
//     ProgressRangeGuard range(progress);   // null accepted
//     range.SetStep(0.6);                   // first stage: 60 % of our share
//     if (progress) progress->SetTotal(rows);
//     for (...) { ...; if (progress) { progress->Step(); if (progress->IsCanceled()) return false; } }
#pragma once

#include "datastorage/Rect.h"

#include <QRecursiveMutex>

#include <atomic>
#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {

// Counts steps only.
class BaseProgressData
{
public:
    BaseProgressData() = default;
    virtual ~BaseProgressData();
    BaseProgressData(const BaseProgressData&) = delete;
    BaseProgressData& operator=(const BaseProgressData&) = delete;

    virtual void Step();
    virtual void StepBy(int n);

    int Total() const { return m_total.load(std::memory_order_relaxed); }
    int Done() const { return m_done.load(std::memory_order_relaxed); }

protected:
    // Steps of the current stage (0 or less: none set). Written under m_mutex,
    // read without it by the publishing step (hence atomic).
    std::atomic<int32_t> m_total{0};
    std::atomic<int32_t> m_done{0};
    mutable QRecursiveMutex m_mutex;
};

class ProgressData : public BaseProgressData
{
public:
    ProgressData() = default;
    ~ProgressData() override;

    // Count steps, then publish.
    void Step() override;
    void StepBy(int n) override;

    // Recomputes and publishes the fraction (no lock).
    void Update();
    // total = n, done = 0 (also in flat mode).
    void SetTotal(int n);
    // Closes the current stage and starts one covering share of the current
    // range, cut to what is left of it. Nothing in flat mode.
    void BeginStage(double share);
    // Makes the current stage the new whole (nested range). Nothing in flat mode.
    void PushRange();
    // Closes the innermost range; must pair an earlier PushRange. Nothing in
    // flat mode, nor when no range is open.
    void PopRange();
    // Unless flat: counters, flags, fraction and ranges back to the start.
    void Reset();

    // Null-tolerant forms.
    static void SetStep(ProgressData* p, double share);
    static void PushRange(ProgressData* p);
    static void PopRangeOnExit(ProgressData* p);
    // PushRange, then total = the number of 64 x 64 tiles r touches, done = 0.
    static void PushTileRange(ProgressData* p, const Detail::RectT<int>& r);
    // The tile count PushTileRange uses: per axis the tile columns touched
    // by [a, b), at least 1.
    static int64_t TileCount(const Detail::RectT<int>& r);
    static bool IsCanceled(const ProgressData* p) { return p && p->IsCanceled(); }

    // Cancel and finished flags.
    bool IsCanceled() const { return m_canceled.load(std::memory_order_acquire); }
    void SetCanceled(bool on = true) { m_canceled.exchange(on, std::memory_order_acq_rel); }
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }
    void SetFinished(bool on = true) { m_finished.exchange(on, std::memory_order_acq_rel); }

    // Published fraction of the whole job (flat mode: done / total, unclamped).
    double Fraction() const { return m_fraction.load(std::memory_order_acquire); }

    // Flat mode: stages and ranges are ignored, the fraction is done / total.
    bool IsFlat() const { return m_flat.load(std::memory_order_relaxed); }
    void SetFlat(bool on) { m_flat.store(on, std::memory_order_relaxed); }
    // While busy, a progress bar shows an indeterminate state; saved and
    // restored with each range.
    bool IsBusy() const { return m_busy.load(std::memory_order_relaxed); }
    void SetBusy(bool on) { m_busy.store(on, std::memory_order_relaxed); }

    // The progress bar that shows the object stores its range here.
    int BarMinimum() const { return m_barMinimum.load(std::memory_order_relaxed); }
    int BarSpan() const { return m_barSpan.load(std::memory_order_relaxed); }
    void SetBarRange(int minimum, int span);
    // round-half-away-from-zero(span x fraction) + minimum.
    int BarValue() const;

    // Range state, for inspection.
    double RangeOffset() const { return m_offset.load(std::memory_order_relaxed); }
    double Accumulated() const { return m_accumulated.load(std::memory_order_relaxed); }
    double Weight() const { return m_weight.load(std::memory_order_relaxed); }
    double Scale() const { return m_scale.load(std::memory_order_relaxed); }
    int RangeDepth() const;

private:
    struct SavedRange
    {
        int32_t total;
        double offset;
        double accumulated;
        double weight;
        double scale;
        bool busy;
    };
    // Folds the finished part of the current stage into accumulated (mutex held).
    void Fold();

    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_finished{false};
    std::atomic<double> m_fraction{0.0};
    // Guarded by m_mutex for writing; atomics because Update reads them
    // without the lock (a step racing a push may publish a mixed value,
    // which the next step corrects).
    std::atomic<double> m_offset{0.0};
    std::atomic<double> m_accumulated{0.0};
    std::atomic<double> m_weight{1.0};
    std::atomic<double> m_scale{1.0};
    std::vector<SavedRange> m_ranges;
    std::atomic<int> m_barMinimum{0};
    std::atomic<int> m_barSpan{100};
    std::atomic<bool> m_flat{false};
    std::atomic<bool> m_busy{false};
};

// Opens a nested range for a block and closes it on every way out,
// exceptions included. A null pointer makes it do nothing.
class ProgressRangeGuard
{
public:
    explicit ProgressRangeGuard(ProgressData* p) : m_progress(p) { ProgressData::PushRange(p); }
    // Opens a range whose total is the number of tiles r touches.
    ProgressRangeGuard(ProgressData* p, const Detail::RectT<int>& r) : m_progress(p)
    {
        ProgressData::PushTileRange(p, r);
    }
    ~ProgressRangeGuard() { ProgressData::PopRangeOnExit(m_progress); }
    ProgressRangeGuard(const ProgressRangeGuard&) = delete;
    ProgressRangeGuard& operator=(const ProgressRangeGuard&) = delete;

    void SetStep(double share) { ProgressData::SetStep(m_progress, share); }
    ProgressData* get() const { return m_progress; }

private:
    ProgressData* m_progress;
};

} // namespace Zorpa::DataStorage
